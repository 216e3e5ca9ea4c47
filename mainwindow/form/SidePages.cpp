/*
 * Builds the controls of the side panel's tool pages from one constant table. SidePageControls
 * hands the table out, and BuildSidePageControls walks it row by row: it finds the page and the
 * enclosing group by objectName, lets Make create the widget for the row's kind, then names and
 * places it. The table's order matters, because a group can be found only after its own row has
 * been built. Values behind the list items are kept apart, in SidePagesChoices, and are matched by
 * item position alone.
 */
#include "mainwindow/form/SidePages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <stdexcept>

#include "mainwindow/form/SidePagesRadioGroup.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow::form {

namespace {

using K = SideKind;

// Shared by cmbAisRange and cmbClassBRange. Item n stands for the distance SleepingRangeNm(n)
// returns, so an item added, dropped or moved here needs the same change in that table: item 3,
// "12 NM", is 12.0 there.
constexpr const char* kRangeItems = "1 NM|3 NM|6 NM|12 NM|20 NM|30 NM|40 NM|50 NM";

// Rows left to right, top to bottom; a page is about 250 x 390 pixels.
constexpr SideControl kControls[] = {
    // AIS page
    {"TabAis", nullptr, K::Label, "txAisRange", "Sleeping range", 8, 8, 120, 22},
    {"TabAis", nullptr, K::Combo, "cmbAisRange", kRangeItems, 130, 6, 112, 24},
    {"TabAis", nullptr, K::Check, "ckHideSleepAis", "Hide sleeping AIS", 8, 32, 234, 22},
    {"TabAis", nullptr, K::Label, "txClassBRange", "Class B range", 8, 60, 120, 22},
    {"TabAis", nullptr, K::Combo, "cmbClassBRange", kRangeItems, 130, 58, 112, 24},
    {"TabAis", nullptr, K::Check, "ckAisClassB", "Hide sleeping class B", 8, 84, 234, 22},
    {"TabAis", nullptr, K::Label, "txAisActive", "Activation range", 8, 112, 120, 22},
    {"TabAis", nullptr, K::Combo, "cmbAisActive", "off|1 NM|2 NM|3 NM|6 NM|10 NM|15 NM|20 NM|no limit", 130, 110, 112, 24},
    {"TabAis", nullptr, K::Label, "txAisDist", "Lost range", 8, 140, 120, 22},
    {"TabAis", nullptr, K::Combo, "cmbAisLost", "1 NM|2 NM|3 NM|5 NM|10 NM|15 NM", 130, 138, 112, 24},
    {"TabAis", nullptr, K::Label, "txAisTrack", "Target track", 8, 168, 120, 22},
    {"TabAis", nullptr, K::Combo, "cmbAisTrack",
     "off|3 min.|6 min.|12 min.|20 min.|30 min.|45 min.|1 h.  (1m)|1.5 h.(1m)|2 h.  (1m)|4 h.  (2m)|6 h.  (3m)|"
     "12 h.(6m)|24 h.(12m)",
     130, 166, 112, 24},
    {"TabAis", nullptr, K::Check, "ckLostAlarm", "Lost AIS AtoN, loc.dev", 8, 194, 234, 22},
    {"TabAis", nullptr, K::Label, "txCpaPos", "CPA position", 8, 222, 120, 22},
    {"TabAis", nullptr, K::Combo, "cmbCpaPos", "Manual|Dangers|All active", 130, 220, 112, 24},
    {"TabAis", nullptr, K::Check, "ckAssRadarShow", "Show associated as AIS", 8, 248, 234, 22},
    {"TabAis", nullptr, K::Check, "ckTargetNames", "Active target names", 8, 274, 234, 22},
    {"TabAis", nullptr, K::Check, "ckAisRelCrs", "Relative COG vectors", 8, 300, 234, 22},

    // Safety page: one frame round the safety contour and the safety depth, each named on its
    // row (the language gives both frames the caption "Safety contour / depth"; the depth's own
    // frame holds its row without a caption of its own).
    {"TabSafety", nullptr, K::Group, "gbSafeContour", "Safety contour / depth", 4, 4, 248, 80},
    {"TabSafety", "gbSafeContour", K::Label, "lbSafeContour", "Safety contour", 8, 22, 118, 25},
    {"TabSafety", "gbSafeContour", K::Edit, "edSafetyContour", "", 128, 22, 84, 25},
    {"TabSafety", "gbSafeContour", K::UpDown, "udSafetyContour", "", 212, 22, 18, 25, 0, 1000},
    {"TabSafety", "gbSafeContour", K::Frame, "gbSafeDepth", "Safety contour / depth", 0, 48, 248, 30},
    {"TabSafety", "gbSafeDepth", K::Label, "lbSafeDepth", "Safety depth", 8, 2, 118, 25},
    {"TabSafety", "gbSafeDepth", K::Edit, "edSafetyDepth", "", 128, 2, 84, 25},
    {"TabSafety", "gbSafeDepth", K::UpDown, "udSafetyDepth", "", 212, 2, 18, 25, 0, 1000},
    {"TabSafety", nullptr, K::Group, "gbAntiGrounding", "Anti-grounding", 4, 88, 248, 84},
    {"TabSafety", "gbAntiGrounding", K::Combo, "cbFwd",
     " 0.1 sec.| 10 sec.| 20 sec.| 30 sec.| 1 min.| 2 min.| 3 min.| 4 min.| 5 min.| 6 min.| 10 min.| 15 min.| "
     "20 min.| 30 min.| 60 min.",
     8, 22, 112, 24},
    {"TabSafety", "gbAntiGrounding", K::Combo, "cbSector",
     "\u00B1 1 m|\u00B1 5 m|\u00B1 10 m|\u00B1 20 m|\u00B1 50 m|\u00B1 100 m|\u00B1 150 m|\u00B1 0.1 NM|"
     "\u00B1 0.2 NM|\u00B1 0.3 NM|\u00B1 0.5 NM|\u00B1 1.0 NM",
     126, 22, 114, 24},
    {"TabSafety", "gbAntiGrounding", K::Check, "ckSafeHazards", "Auto danger display", 8, 54, 232, 22},
    {"TabSafety", nullptr, K::Check, "ckAlarmWp", "New WP / CTS alarm", 8, 180, 234, 22},
    {"TabSafety", nullptr, K::Check, "ckWorldCheck", "Check non-ENC bases", 8, 206, 234, 22},
    {"TabSafety", nullptr, K::Check, "ckNoAlarm", "Standby Mode", 8, 232, 234, 22},
    {"TabSafety", nullptr, K::Check, "ckCamera", "Camera control", 8, 258, 234, 22},

    // Own ship page
    {"TabBoat", nullptr, K::Label, "txBoatOff", "Offset", 8, 10, 100, 22},
    {"TabBoat", nullptr, K::Slider, "tbBoatOff", "", 110, 6, 132, 30, 0, 10},
    {"TabBoat", nullptr, K::Label, "txBoatSens", "Sensitivity", 8, 44, 100, 22},
    {"TabBoat", nullptr, K::Slider, "tbBoatSens", "", 110, 40, 132, 30, 0, 10},
    {"TabBoat", nullptr, K::Group, "gbBoatVector", "Vector", 4, 76, 248, 56},
    {"TabBoat", "gbBoatVector", K::Label, "txBoatVector", "Time", 8, 24, 96, 22},
    {"TabBoat", "gbBoatVector", K::Combo, "cbBoatVector",
     " 1 min.| 2 min.| 3 min.| 4 min.| 5 min.| 6 min.| 10 min.| 12 min.| 15 min.| 18 min.| 20 min.| 24 min.| 30 min.| "
     "60 min.",
     106, 22, 112, 24},
    {"TabBoat", nullptr, K::Check, "ckShipsign", "Show double circle", 8, 140, 234, 22},
    {"TabBoat", nullptr, K::Check, "ckShipoutline", "Show ship outline", 8, 166, 234, 22},
    {"TabBoat", nullptr, K::Check, "ckCurvedVector", "ROT Curved ", 8, 192, 234, 22},
    {"TabBoat", nullptr, K::Check, "ckLongHeadLine", "Long heading line", 8, 218, 234, 22},
    {"TabBoat", nullptr, K::Check, "ckRouteActivate", "Auto route activate", 8, 244, 234, 22},
    {"TabBoat", nullptr, K::Label, "txWheelover", "Wheel-over", 8, 274, 100, 22},
    {"TabBoat", nullptr, K::Edit, "edWheelover", "", 110, 272, 90, 25},
    {"TabBoat", nullptr, K::UpDown, "udWheelover", "", 200, 272, 18, 25, -1, 1000},

    // Setup page (the draught entry stands at its top)
    // (the setup and auxiliary function menus stand below the language list, at y 100)
    {"TabSetup", nullptr, K::Label, "txTimeZone", "Time zone", 8, 42, 90, 22},
    {"TabSetup", nullptr, K::Edit, "edTimeZone", "", 100, 40, 80, 25},
    {"TabSetup", nullptr, K::UpDown, "udTimeZone", "", 180, 40, 18, 25, -71, 71},
    {"TabSetup", nullptr, K::Combo, "cmbLanguage", "", 8, 70, 190, 24},
    {"TabSetup", nullptr, K::Check, "ckHints", "Show help hints", 8, 128, 234, 22},
    {"TabSetup", nullptr, K::Label, "txAlarmVolume", "Alarm volume", 8, 158, 100, 22},
    {"TabSetup", nullptr, K::Slider, "tbAlarmVolume", "", 110, 154, 132, 30, 0, 4},
    {"TabSetup", nullptr, K::Check, "ckScrollWheel", "Scrol lWheel zoom", 8, 186, 234, 22},
    {"TabSetup", nullptr, K::Check, "ckAdp", "ADP", 8, 210, 234, 22},

    // Data page
    {"TabData", nullptr, K::RadioGroup, "rgDataData", "to file|from file|Delete", 4, 0, 248, 90},
    {"TabData", nullptr, K::Group, "gbDataSelection", "Selection", 4, 98, 248, 100},
    {"TabData", "gbDataSelection", K::Radio, "rbDataAll", "All", 8, 22, 232, 22},
    {"TabData", "gbDataSelection", K::Radio, "rbDataShown", "Display selection", 8, 46, 232, 22},
    {"TabData", "gbDataSelection", K::Check, "ckDataArea", "Limited area", 8, 70, 232, 22},
    {"TabData", nullptr, K::Date, "dtCopyFrom", "'from 'dd.MMM.yy", 8, 206, 160, 25},
};

// Splits a row's text at '|'. Empty parts are dropped, so an empty text gives an empty list and
// not one blank item. Blanks inside an item are kept, as in " 10 sec.".
QStringList Items(const char* text) { return QString::fromUtf8(text).split('|', Qt::SkipEmptyParts); }

// A group that holds its controls without painting a frame or its caption.
class UnpaintedGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // Nothing is drawn for the group itself. The controls inside still show, since each child
    // widget gets its own paint event.
    void paintEvent(QPaintEvent*) override {}
};

// Creates the widget for one row as a child of `parent`, which then owns it. Name, geometry and
// focus policy are left to the caller. What the row's text means depends on the kind: a caption, a
// list of items or a date format; edits, sliders and up-downs ignore it.
QWidget* Make(const SideControl& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case K::Label: return new QLabel(text, parent);
    case K::Check: return new QCheckBox(text, parent);
    case K::Radio: return new QRadioButton(text, parent);
    case K::Group: return new QGroupBox(text, parent);
    case K::Frame: return new UnpaintedGroup(text, parent);
    case K::Edit: return new QLineEdit(parent);
    case K::Combo: {
        auto* combo = new QComboBox(parent);
        combo->addItems(Items(c.text));
        // Lets the list drop down at full length without scrolling: cmbAisTrack has 14 items, more
        // than Qt's default of 10. A combo without items in the table, such as cmbLanguage, gets
        // room for 8.
        combo->setMaxVisibleItems(combo->count() > 0 ? combo->count() : 8);
        return combo;
    }
    case K::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(c.min, c.max);
        // Qt's default page step of 10 would carry tbBoatOff, which runs from 0 to 10, from one
        // end to the other in a single page move.
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        return slider;
    }
    case K::UpDown: {
        auto* upDown = new vcl::UpDown(parent);
        upDown->SetMin(c.min);
        upDown->SetMax(c.max);
        return upDown;
    }
    case K::RadioGroup: {
        auto* group = new RadioGroup(parent);
        // The row's text is taken up by the items, so the caption is set here. The three items of
        // rgDataData are those DataFunctionItems returns when no station address is usable.
        group->setTitle(QStringLiteral(" Function "));
        group->SetItems(Items(c.text));
        return group;
    }
    case K::Date: {
        auto* date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        // The row's text serves as the format; its quoted part is shown literally, so the field
        // reads "from " before the day, month and two-digit year.
        date->setDisplayFormat(text);
        return date;
    }
    }
    // Reached only by a value outside SideKind, as each case above returns. A new kind needs its
    // own case, or building the pages ends here.
    throw std::logic_error("side page control of an unknown kind");
}

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and
// callers may keep it.
std::span<const SideControl> SidePageControls() { return kControls; }

void BuildSidePageControls(QWidget& root, std::span<const SideControl> controls)
{
    // Rows are built strictly in order. When a row throws, the controls of the rows before it stay
    // on their pages, owned by their parents.
    for (const SideControl& c : controls) {
        QWidget* page = root.findChild<QWidget*>(QString::fromLatin1(c.page));
        // The group is searched for below the page only, at any depth: gbSafeDepth is found
        // although it lies inside gbSafeContour. A missing page leaves `parent` null too, so the
        // one test below covers both failures.
        QWidget* parent = page != nullptr && c.parent != nullptr ? page->findChild<QWidget*>(QString::fromLatin1(c.parent)) : page;
        if (parent == nullptr) throw std::logic_error(std::string("side page control without its place: ") + c.name);
        QWidget* w = Make(c, parent);
        // The name must be set before the next row is handled, because later rows find this widget
        // by it when it is their group.
        w->setObjectName(QString::fromLatin1(c.name));
        // Positions count from the parent's corner, not the page's. edSafetyDepth at y 2 lies in
        // gbSafeDepth at 48, which lies in gbSafeContour at 4, so it appears at y 54 on the page.
        w->setGeometry(c.x, c.y, c.w, c.h);
        // Only the fields that are typed into can take the keyboard focus. Using a check box,
        // combo or slider leaves the focus where it was. The buttons inside a RadioGroup are
        // separate widgets, for which SetItems does the same.
        if (c.kind != K::Edit && c.kind != K::Date) w->setFocusPolicy(Qt::NoFocus);
    }
}

}  // namespace korvan::mainwindow::form
