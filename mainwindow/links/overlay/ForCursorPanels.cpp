/*
 * Builds the read-outs and unit buttons of the side panels and carries values between them and the
 * cursor panels. Attach stores the panels object, makes the widgets and hooks the chart box; after
 * that a mouse move is converted to a position, kept in cursor_ and passed on. CursorInputs
 * collects own ship, tool, panel and unit state into one struct, and SetReadout brings the
 * resulting texts back to the widgets. The arrays indexed by read-out and by distance kind tie
 * these paths together, so the widget pointers in them are valid only after Attach.
 */
#include "mainwindow/links/overlay/ForCursorPanels.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <ctime>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForChartLayer.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "navtools/marcalc/LopTable.h"
#include "platform/vcl/Panel.h"
#include "overlay/OverlayNeeds.h"
#include "overlay/OverlayPainter.h"

namespace korvan::mainwindow {

namespace {

using overlay::BearingDistanceKind;
using overlay::CursorReadout;

// Row spacing depends on this height: the position row at y 24 ends at 40, two pixels above the
// bearing row at 42.
constexpr int kRowHeight = 16;
// UnitButton derives both sides from this value: 22 + 8 = 30 pixels wide and 22 - 5 = 17 high.
constexpr int kUnitButtonSize = 22;

// The parent panel owns the label, as with the other widgets made here, so the lists that hold it
// are plain pointers and nothing in this class deletes it.
QLabel* Readout(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, kRowHeight);
    label->show();  // made after the window is shown: a new child of a shown panel stays hidden otherwise
    return label;
}

QToolButton* UnitButton(QWidget* parent, const char* name, int x, int y)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // The starting caption agrees with metres_, whose entries all start false.
    button->setText("NM");
    // Without a focus policy a click leaves the keyboard where it was; ToggleMetres then moves it
    // on purpose.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, y, kUnitButtonSize + 8, kUnitButtonSize - 5);
    button->show();
    return button;
}

// An edit box of the compact bearing panel that the read-outs fill while no one types in it.
QLineEdit* EditReadout(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, w, kRowHeight + 4);
    edit->show();
    return edit;
}

// Accepts either kind of read-out and ignores a null pointer or another widget type, because both
// casts then give null. Equal text is skipped, which spares a repaint and, in an edit box, keeps
// the caret and selection that setText would reset.
void SetText(QWidget* readout, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(readout)) {
        if (label->text() != text) label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(readout)) {
        if (edit->text() != text) edit->setText(text);
    }
}

// The read-outs that each unit choice resets.
constexpr CursorReadout kKindReadouts[3][3] = {
    {CursorReadout::CursorDistance, CursorReadout::CursorDistance, CursorReadout::CursorDistance},
    {CursorReadout::ToolRange, CursorReadout::EditedVrm, CursorReadout::ToolRange},
    {CursorReadout::RouteDistance, CursorReadout::RouteDistance, CursorReadout::RouteDistance}};

// The read-out's enum value is used directly as the position in readouts_, so that array must have
// room for the highest value.
size_t Index(CursorReadout r) { return size_t(r); }
// The kinds count from 1 while the arrays count from 0: Cursor (1) gives 0, BearingTool (2) gives
// 1 and RouteLeg (3) gives 2. ToggleMetres adds the 1 back when it needs the kind again.
size_t Index(BearingDistanceKind k) { return size_t(k) - 1; }

}  // namespace

// Keeps references to the form, the overlay window and the cross panel, so all three must outlive
// this object. No widget is made until Attach.
MainWindowForCursorPanels::MainWindowForCursorPanels(TForm1& form, const overlay::WindowForOverlay& overlayWindow,
                                                     CrossBearingPanel& crossPanel)
    : form_(form), overlayWindow_(overlayWindow), crossPanel_(crossPanel)
{
}

// The QPointer reads null if the hook has already been destroyed, for example together with the
// chart box, and deleting null does nothing.
MainWindowForCursorPanels::~MainWindowForCursorPanels() { delete mouseHook_.data(); }

// To be called once: another call would make a second set of widgets and append to the cursor
// lists. The mouse hook comes last, so the read-outs exist before a move can fill them.
void MainWindowForCursorPanels::Attach(overlay::CursorPanels& panels)
{
    panels_ = &panels;
    MakeReadouts();
    mouseHook_ = new form::EventHook(form_.MapBox, QEvent::MouseMove,
                        [this](QEvent* e) { ChartMouseMove(static_cast<QMouseEvent*>(e)->position().toPoint()); });
}

void MainWindowForCursorPanels::MakeReadouts()
{
    // The cursor panel of each layout: position on the row under the title, bearing, distance,
    // and unit on the last row; the large layouts show bearing and distance only.
    constexpr int kPositionRow = 24, kBearingRow = 42;
    auto& r = readouts_;
    r[Index(CursorReadout::Latitude)].main = {Readout(form_.CursPanel, "txCursLat", 6, kPositionRow, 125),
                                              Readout(form_.CursPanelB, "txCursLatB", 6, kPositionRow, 125)};
    r[Index(CursorReadout::Longitude)].main = {Readout(form_.CursPanel, "txCursLon", 131, kPositionRow, 130),
                                               Readout(form_.CursPanelB, "txCursLonB", 131, kPositionRow, 130)};
    // These four arrays are read with the same index, so a panel and its three widget names must
    // stay at the same position in each.
    const std::array<QWidget*, 4> cursorPanels{form_.CursPanel, form_.CursPanelB, form_.CursPanelX, form_.CursPanelY};
    const char* bearingNames[] = {"txCursBrg", "txCursBrgB", "txCursBrgX", "txCursBrgY"};
    const char* distanceNames[] = {"txCursDst", "txCursDstB", "txCursDstX", "txCursDstY"};
    const char* unitNames[] = {"btnBrgNm", "btnBrgNmB", "btnBrgNmX", "btnBrgNmY"};
    for (size_t i = 0; i < cursorPanels.size(); ++i) {
        // Appending in panel order makes the CursPanel widgets the first of each list, which is
        // what UnitCaption relies on when it reads the front button.
        r[Index(CursorReadout::CursorBearing)].main.push_back(Readout(cursorPanels[i], bearingNames[i], 6, kBearingRow, 60));
        r[Index(CursorReadout::CursorDistance)].main.push_back(Readout(cursorPanels[i], distanceNames[i], 70, kBearingRow, 60));
        unitButtons_[Index(BearingDistanceKind::Cursor)].push_back(UnitButton(cursorPanels[i], unitNames[i], 132, kBearingRow - 1));
    }
    // Arrival or closest approach for the cursor position: the window's two panels over the
    // chart's right column, which the bearing tool shows and hides.
    etaPanel_ = form_.EtaPanel;
    r[Index(CursorReadout::Eta)].main = {Readout(etaPanel_, "txEtaEta", 4, 4, 96)};
    cpaPanel_ = form_.CpaPanel;
    r[Index(CursorReadout::Cpa)].main = {Readout(cpaPanel_, "txCpaCpa", 4, 4, 48)};
    // Starts where the CPA label ends, 4 + 48 = 52, so the two share the row without overlapping.
    r[Index(CursorReadout::Tcpa)].main = {Readout(cpaPanel_, "txCpaTcpa", 52, 4, 48)};
    // A click on either read-out switches to the other.
    QWidget* eta = r[Index(CursorReadout::Eta)].main.front();
    QWidget* cpa = r[Index(CursorReadout::Cpa)].main.front();
    // The label is passed along as the sender of the form's click handler, the way the form's own
    // events call it.
    new form::EventHook(eta, QEvent::MouseButtonPress, [this, eta](QEvent*) { form_.txEtaEtaClick(eta); });
    new form::EventHook(cpa, QEvent::MouseButtonPress, [this, cpa](QEvent*) { form_.txCpaCpaClick(cpa); });

    // The slave panel while the main panel is hidden.
    r[Index(CursorReadout::Latitude)].slave = Readout(form_.SlavePanel, "txCursLat2", 6, 2, 120);
    r[Index(CursorReadout::Longitude)].slave = Readout(form_.SlavePanel, "txCursLon2", 130, 2, 120);
    r[Index(CursorReadout::CursorBearing)].slave = Readout(form_.SlavePanel, "txCursEBL2", 6, 22, 60);
    r[Index(CursorReadout::CursorDistance)].slave = Readout(form_.SlavePanel, "txCursVRM2", 70, 22, 60);
    // The slave button joins the same list as the four cursor buttons, so a click on any of the
    // five changes the caption of all. Its distance label, by contrast, is held apart in the slave
    // field.
    unitButtons_[Index(BearingDistanceKind::Cursor)].push_back(UnitButton(form_.SlavePanel, "btnBearNm2", 132, 20));

    // The bearing tool's EBL and VRM read-outs.
    r[Index(CursorReadout::ToolBearing)].main = {Readout(form_.BrgPanel, "txEbl", 6, 20, 60),
                                                 Readout(form_.BrgPanelX, "txEblX", 6, 20, 60)};
    r[Index(CursorReadout::ToolRange)].main = {Readout(form_.BrgPanel, "txVrm", 70, 20, 60),
                                               Readout(form_.BrgPanelX, "txVrmX", 70, 20, 60)};
    unitButtons_[Index(BearingDistanceKind::BearingTool)] = {UnitButton(form_.BrgPanel, "btnEblNm", 132, 18),
                                                             UnitButton(form_.BrgPanelX, "btnEblNmX", 132, 18)};
    r[Index(CursorReadout::EditedEbl)].main = {EditReadout(form_.BrgPanelY, "edEBL", 6, 20, 58)};
    r[Index(CursorReadout::EditedVrm)].main = {EditReadout(form_.BrgPanelY, "edVRM", 82, 20, 54)};
    // Not entered in unitButtons_: its caption goes through SetEditedVrmUnit and its hint through
    // ApplyUnitHints, and both find it by object name. Renaming it here means changing the name
    // there too.
    QToolButton* editedVrmUnit = UnitButton(form_.BrgPanelY, "btnEblNmY", 154, 18);

    // The route read-outs of a leg being drawn.
    r[Index(CursorReadout::RouteCourse)].main = {Readout(form_.RoutePanel, "txRouteCrs", 6, 20, 60)};
    r[Index(CursorReadout::RouteDistance)].main = {Readout(form_.RoutePanel, "txRouteDst", 70, 20, 60)};
    unitButtons_[Index(BearingDistanceKind::RouteLeg)] = {UnitButton(form_.RoutePanel, "btnRouteNm", 132, 18)};

    // A unit button switches its kind between nautical miles and metres on all its buttons; the
    // read-outs show "---" until the next pass fills them, and the keyboard goes back to the
    // scale panel.
    const struct {
        BearingDistanceKind kind;
        void (MainWindowForCursorPanels::*handler)();
    } handlers[] = {{BearingDistanceKind::Cursor, &MainWindowForCursorPanels::btnBrgNmXClick},
                    {BearingDistanceKind::BearingTool, &MainWindowForCursorPanels::btnEblNmXClick},
                    {BearingDistanceKind::RouteLeg, &MainWindowForCursorPanels::btnRouteNmClick}};
    for (const auto& h : handlers) {
        // A copy, so that adding the edited VRM button for the connections leaves unitButtons_ as
        // it was.
        std::vector<QToolButton*> buttons = unitButtons_[Index(h.kind)];
        if (h.kind == BearingDistanceKind::BearingTool) buttons.push_back(editedVrmUnit);
        // The lambda copies h, since the handlers array is gone once this method returns.
        for (QToolButton* button : buttons)
            QObject::connect(button, &QToolButton::clicked, button, [this, h] { (this->*h.handler)(); });
    }
    ApplyUnitHints();
}

void MainWindowForCursorPanels::btnBrgNmXClick() { ToggleMetres(Index(BearingDistanceKind::Cursor)); }
void MainWindowForCursorPanels::btnEblNmXClick() { ToggleMetres(Index(BearingDistanceKind::BearingTool)); }
void MainWindowForCursorPanels::btnRouteNmClick() { ToggleMetres(Index(BearingDistanceKind::RouteLeg)); }

// Takes the 0-based index, not the enum value. For kind 1 with metres off, metres_[1] becomes
// true, the bearing tool's buttons show "m", the compact panel's button follows, and ToolRange and
// EditedVrm show "---". The flag must flip before ApplyUnitHints, which reads it.
void MainWindowForCursorPanels::ToggleMetres(size_t kind)
{
    metres_[kind] = !metres_[kind];
    const auto k = BearingDistanceKind(kind + 1);
    const QString caption = metres_[kind] ? "m" : "NM";
    for (QToolButton* button : unitButtons_[kind]) button->setText(caption);
    ApplyUnitHints();
    if (k == BearingDistanceKind::BearingTool) SetEditedVrmUnit(caption);
    ClearReadouts(k);
    FocusScalePanel(form_);
}

void MainWindowForCursorPanels::ApplyUnitHints()
{
    for (BearingDistanceKind kind : {BearingDistanceKind::Cursor, BearingDistanceKind::BearingTool, BearingDistanceKind::RouteLeg})
        for (QToolButton* button : unitButtons_[Index(kind)]) button->setToolTip(DistanceUnitHint(metres_[Index(kind)]));
    // The compact bearing panel's VRM unit follows the bearing tool's.
    if (auto* editedVrmUnit = form_.BrgPanelY->findChild<QToolButton*>("btnEblNmY"))
        editedVrmUnit->setToolTip(DistanceUnitHint(metres_[Index(BearingDistanceKind::BearingTool)]));
}

bool MainWindowForCursorPanels::Metres(BearingDistanceKind kind) const { return metres_[Index(kind)]; }
bool MainWindowForCursorPanels::Relative(BearingDistanceKind kind) const { return relative_[Index(kind)]; }
void MainWindowForCursorPanels::SetRelative(BearingDistanceKind kind, bool relative) { relative_[Index(kind)] = relative; }

void MainWindowForCursorPanels::ClearReadouts(BearingDistanceKind kind)
{
    // The table repeats entries to fill rows of three; the repeat costs nothing because SetText
    // skips equal text. EditedEbl is not in it, as a bearing does not depend on the distance unit.
    for (CursorReadout readout : kKindReadouts[Index(kind)])
        for (QWidget* label : readouts_[Index(readout)].main) SetText(label, "---");
    // SetReadout writes the slave label only while the main panel is hidden, so it is cleared
    // separately here, whichever panel is showing.
    if (kind == BearingDistanceKind::Cursor)
        if (QLabel* slave = readouts_[Index(CursorReadout::CursorDistance)].slave) slave->setText("---");
}

// The tests run in order and the first failure ends the move: before Attach panels_ is null, and
// the view must exist before it converts. The position lands in a local first, so a failed
// conversion leaves cursor_ at the last good place.
bool MainWindowForCursorPanels::ChartMouseMove(QPoint pixel)
{
    const chartview::MapView* view = overlayWindow_.MainView();
    ce::GeoPoint at{};
    if (!panels_ || !view || !form_.PointerMoveCounts(pixel) || !view->ScreenToGeo(pixel, at)) return false;
    // Stored before the panels are told, because CursorInputs hands cursor_ out as the position to
    // measure to.
    cursor_ = at;
    if (form_.OverlayPainter_) {
        // Pixel and position are set together so that the painter's frame does not pair a new
        // pixel with an old position.
        form_.OverlayPainter_->Frame().cursor = pixel;
        form_.OverlayPainter_->Frame().cursorGeo = at;
    }
    panels_->ShowCursorPosition(at.lon, at.lat);
    panels_->UpdateCursorBearingDistance(true);
    return true;
}

// Gathers a fresh snapshot at each call and changes nothing. Where the chart clicks do not exist,
// the tool's fields keep the struct's defaults.
overlay::CursorPanelInputs MainWindowForCursorPanels::CursorInputs() const
{
    const overlay::OwnShipForOverlay own = overlayWindow_.OwnShip();
    overlay::CursorPanelInputs in;
    in.ownShip = own.position;
    in.courseOverGround = own.courseOverGround;
    in.speedOverGround = own.speedOverGround;
    in.heading = own.heading;
    in.cursor = cursor_;
    // The bearing tool's measurement, as the chart clicks keep it.
    in.bearingToolDown = form_.BearingBtn->isChecked();
    if (const chartmanager::clicks::ChartClicks* clicks = form_.ChartClicks) {
        in.toolOrigin = clicks->State.FirstPointGeo;
        in.originIsChartPoint = clicks->State.MeasureActive;
        in.twoPoint = clicks->State.BearingFixed;
        in.toolEnd = clicks->State.SecondPointGeo;
    }
    in.crossPanelVisible = crossPanel_.Visible();
    in.crossText = crossPanel_.Text();
    // isHidden() looks at the panel's own state, whereas the isVisible() used for the compact
    // bearing panel also needs its parents to be shown.
    in.mainPanelVisible = !form_.MainPanel->isHidden();
    in.cursorMetres = metres_[Index(BearingDistanceKind::Cursor)];
    in.toolMetres = metres_[Index(BearingDistanceKind::BearingTool)];
    in.routeMetres = metres_[Index(BearingDistanceKind::RouteLeg)];
    in.cursorRelative = relative_[Index(BearingDistanceKind::Cursor)];
    in.toolRelative = relative_[Index(BearingDistanceKind::BearingTool)];
    // The compact bearing panel's edit boxes: the EBL and VRM the chart clicks and the bearing
    // controls keep, not overwritten while the operator types.
    in.compactBearingPanelVisible = form_.BrgPanelY->isVisible();
    if (const chartmanager::clicks::ChartClicks* clicks = form_.ChartClicks) {
        in.editedEblBearing = clicks->State.EblBearing;
        in.editedVrmRange = clicks->State.VrmDistance;
    }
    // Typing in an edit of the window or of a dialog holds the panels' edits off.
    in.typingCountdown = std::max(form_.TypingHoldOff(), form_.NumericEditSettled() ? 0 : 1);
    in.routePanelVisible = !form_.RoutePanel->isHidden();
    in.cpaPanelVisible = cpaPanel_ && !cpaPanel_->isHidden();
    in.etaPanelVisible = etaPanel_ && !etaPanel_->isHidden();
    in.now = int64_t(std::time(nullptr));
    // The calculations window's placing state: while a LOP awaits its second click, the tool's
    // read-out is the LOP's value and a number typed in the cross panel a bearing or a range.
    in.calcValueSlot = CalcValueSlot();
    return in;
}

// LopPickMode is shared by the whole program and may keep a value while the window is closed,
// hence the visibility test before it is used.
int MainWindowForCursorPanels::CalcValueSlot() const
{
    const MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    return calc != nullptr && calc->Window().isVisible() ? navtools::LopPickMode : -1;
}

// Fills either the main labels or the slave label, not both. A read-out without a slave label,
// such as the bearing tool's, goes to its main labels even while the main panel is hidden.
void MainWindowForCursorPanels::SetReadout(CursorReadout readout, const QString& text, bool highlighted)
{
    const Labels& labels = readouts_[Index(readout)];
    const bool main = !form_.MainPanel->isHidden();
    const QColor& colour = form_.palette().color(highlighted ? QPalette::Highlight : QPalette::WindowText);
    // Text and colour are set only when they change: a new palette is made for every one set.
    auto write = [&](QWidget* label) {
        SetText(label, text);
        if (label->palette().color(QPalette::WindowText) == colour) return;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    };
    if (main || !labels.slave) {
        for (QWidget* label : labels.main) write(label);
    } else {
        write(labels.slave);
    }
}

// The first button speaks for the whole kind, since captions are set on all of them together.
// Gives an empty string before the buttons are made.
QString MainWindowForCursorPanels::UnitCaption(BearingDistanceKind kind) const
{
    const auto& buttons = unitButtons_[Index(kind)];
    return buttons.empty() ? QString() : buttons.front()->text();
}

// Changes captions only; metres_ and the hints stay as they are, so this does not switch the unit
// choice.
void MainWindowForCursorPanels::SetUnitCaption(BearingDistanceKind kind, const QString& caption)
{
    for (QToolButton* button : unitButtons_[Index(kind)]) button->setText(caption);
}

void MainWindowForCursorPanels::SetEditedVrmUnit(const QString& caption)
{
    // The lookup gives null until MakeReadouts has made the button, and the caption is then
    // dropped.
    if (auto* button = form_.BrgPanelY->findChild<QToolButton*>("btnEblNmY")) button->setText(caption);
}

// The shift is relative and adds up: from x 131, a dx of 5 gives 136 and a second one 141. The
// caller has to undo a step with the opposite dx.
void MainWindowForCursorPanels::MoveLongitudeLabel(int dx)
{
    // Only the main cursor panel's longitude (txCursLon) steps aside for the minus sign.
    const std::vector<QWidget*>& labels = readouts_[Index(CursorReadout::Longitude)].main;
    if (labels.empty()) return;
    QWidget* label = labels.front();
    label->move(label->x() + dx, label->y());
}

void MainWindowForCursorPanels::ClearCrossBearing() { crossPanel_.Clear(); }

void MainWindowForCursorPanels::SetToolEnd(const ce::GeoPoint& end)
{
    // CursorInputs reads this same field as toolEnd, so the next snapshot already measures to the
    // new end.
    if (chartmanager::clicks::ChartClicks* clicks = form_.ChartClicks) clicks->State.SecondPointGeo = end;
}

void MainWindowForCursorPanels::SetCalcValue(int slot, const QString& text)
{
    if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_)) calc->Window().ShowAwaitedValue(slot, text);
}

// Uses the panel pointers that MakeReadouts sets, so it must follow Attach. Raising puts the panel
// above its siblings in the same column.
void MainWindowForCursorPanels::ShowEtaInsteadOfCpa()
{
    cpaPanel_->hide();
    etaPanel_->show();
    etaPanel_->raise();
}

bool MainWindowForCursorPanels::LocalHourMinute(int64_t time, int& hour, int& minute) const
{
    return LocalHourMinuteOf(time, hour, minute);
}

}  // namespace korvan::mainwindow

namespace korvan::mainwindow {

QString DistanceUnitHint(bool metres)
{
    return QString::fromStdString(metres ? form::LanguageText(form::kTextDistanceInMetresHint, "Distances in metres")
                                         : form::LanguageText(form::kTextDistanceInMilesHint, "Distances in nautical miles"));
}

void FocusScalePanel(TForm1& form)
{
    // ZoomPanel2 is the fallback both when the tool bar does not exist and when it is not visible.
    QWidget* panel = form.ToolBar1 != nullptr && form.ToolBar1->isVisible() ? form.ZoomPanel : form.ZoomPanel2;
    if (panel != nullptr) panel->setFocus();
}

}  // namespace korvan::mainwindow
