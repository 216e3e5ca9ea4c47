// The course deviation panel of route monitoring (WpPanel): course to steer with the course
// deviation arrow and next course, distance and time to go, cross-track error with its side and
// the cross-track bar, course deviation, the route name or waypoint information line, and the
// ETA waypoint's button, arrival time and distance. Its controls are made in the panel the first
// time it shows values.

#include <QLabel>
#include <QPainter>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/routes/RouteMonitorPictures.h"
#include "mainwindow/routes/RoutePanelCycling.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/CaptionFit.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/Panel.h"
#include "routemonitor/RoutePanelTexts.h"

namespace korvan::mainwindow {

namespace {

constexpr int kRouteMonitorPanelHeight = 152;

using routemonitor::RoutePanelTexts;
using TextOf = const std::string& (*)(const RoutePanelTexts&);

struct LabelPlace {
    const char* name;
    int x, y, w, h, pixelSize;
    bool bold;
    Qt::Alignment align;
    TextOf text;
    bool routeText = false;  // route name or waypoint information: written when the texts are due
};

// The four alternative layouts, each a panel of its own over the panel's upper part, by
// [Options] cur_route_mon_type; the labels below them show whichever is shown.
constexpr int kLayoutHeight = 106;
constexpr const char* kLayoutPanels[] = {"pnWpCts", "pnWpCtsX", "pnWpCtsY", "pnWpCtsZ"};

// Standard: course to steer with the deviation arrow, distance and time to go, cross-track error.
constexpr LabelPlace kStandardLabels[] = {
    {"boxCTS", 6, 2, 90, 18, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.ctsCaption; }},
    {"txCTS", 6, 18, 120, 30, 26, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.cts; }},
    {"txCTS2", 176, 24, 80, 20, 14, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.nextCts; }},
    {"txDTGwp", 6, 50, 80, 20, 14, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.dtg; }},
    {"txTTG", 90, 50, 166, 20, 12, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.ttg; }},
    {"txXTEwp", 6, 72, 70, 20, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.xteSide; }},
    {"txXTE", 76, 72, 60, 20, 14, true, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.xte; }},
    {"txXTEUnit", 140, 72, 30, 20, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.xteUnit; }},
    {"txDev", 180, 72, 76, 20, 12, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.deviation; }},
};
// Turn: the planned rate of turn at the to-waypoint in place of the deviation.
constexpr LabelPlace kTurnLabels[] = {
    {"boxCTSX", 6, 2, 90, 18, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.turn.ctsCaption; }},
    {"txCTSX", 6, 18, 120, 30, 26, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.turn.cts; }},
    {"txCTS2X", 176, 24, 80, 20, 14, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.turn.nextCts; }},
    {"txROT", 6, 50, 80, 20, 14, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.turn.rot; }},
    {"txTTGX", 90, 50, 166, 20, 12, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.turn.ttg; }},
    {"txXTEX", 76, 72, 60, 20, 14, true, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.turn.xte; }},
    {"txXTEXnm", 140, 72, 30, 20, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.turn.xteUnit; }},
};
// Large: the course to steer in large figures under the waypoint's remark.
constexpr LabelPlace kLargeLabels[] = {
    {"lblWpInfoY", 6, 2, 56, 18, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.large.toWaypoint; }},
    {"txWpInfoY", 62, 0, 194, 34, 14, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.large.waypointInfo; }, true},
    {"txCTSY", 6, 34, 130, 44, 40, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.large.cts; }},
    {"txCTS2Y", 176, 44, 80, 26, 20, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.large.nextCts; }},
    {"txDTGY", 6, 80, 80, 24, 18, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.large.dtg; }},
    {"txDTG2Y", 90, 80, 80, 24, 14, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.large.dtgNextLeg; }},
    {"txTTGY", 176, 80, 80, 24, 14, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.large.ttg; }},
};
// Second ETA: the arrival at a second waypoint chosen in the waypoint ETA list.
constexpr LabelPlace kSecondEtaLabels[] = {
    {"boxCTSZ", 6, 2, 90, 18, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.second.ctsCaption; }},
    {"txCTSZ", 6, 18, 120, 30, 26, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.second.cts; }},
    {"txCTS2Z", 176, 24, 80, 20, 14, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.second.nextCts; }},
    {"boxEta2Z", 6, 50, 70, 18, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.second.eta2Caption; }, true},
    {"txETA2Z", 80, 50, 176, 18, 14, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.second.eta2; }},
    {"txETA2TextZ", 6, 68, 250, 18, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.second.eta2Remark; }, true},
    {"txEtaText", 6, 88, 250, 18, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.second.etaRemark; }, true},
};
struct LayoutLabels {
    const LabelPlace* labels;
    std::size_t count;
};
constexpr LayoutLabels kLayouts[] = {{kStandardLabels, std::size(kStandardLabels)},
                                     {kTurnLabels, std::size(kTurnLabels)},
                                     {kLargeLabels, std::size(kLargeLabels)},
                                     {kSecondEtaLabels, std::size(kSecondEtaLabels)}};
static_assert(std::size(kLayouts) == std::size(kLayoutPanels));

// Below the layouts, always shown: the route name or remark line and the ETA row. The four
// layouts share one height here, the large one too, so the ETA row (boxETA) stands at one place
// under all of them rather than moving down under the large layout.
constexpr LabelPlace kLabels[] = {
    {"pnRouteName", 6, 108, 176, 20, 12, false, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.routeName; }, true},
    {"btnWpEta", 6, 130, 60, 20, 12, false, Qt::AlignHCenter, [](const RoutePanelTexts& t) -> const std::string& { return t.etaButton; }},
    {"txETA", 70, 130, 110, 20, 14, true, Qt::AlignLeft, [](const RoutePanelTexts& t) -> const std::string& { return t.eta; }},
    {"txDTGend", 184, 130, 72, 20, 12, false, Qt::AlignRight, [](const RoutePanelTexts& t) -> const std::string& { return t.dtgEnd; }},
};
constexpr QRect kArrowBox{128, 4, kCourseDeviationArrowSize, kCourseDeviationArrowSize};
constexpr QRect kBarBox{6, 94, 250, 10};

QWidget* LayoutPanel(QWidget& panel, const char* name)
{
    if (auto* layout = panel.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) return layout;
    auto* layout = new QWidget(&panel);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setGeometry(0, 0, panel.width(), kLayoutHeight);
    layout->hide();
    return layout;
}

// Shows the layout of [Options] cur_route_mon_type and hides the others.
void ShowChosenLayout(QWidget& panel)
{
    const auto shown = std::size_t(routemonitor::RoutePanelLayoutOf(core::IniGlobals.cur_route_mon_type));
    for (std::size_t i = 0; i < std::size(kLayoutPanels); ++i)
        LayoutPanel(panel, kLayoutPanels[i])->setVisible(i == shown);
}

QLabel* RouteLabel(QWidget& panel, const LabelPlace& place)
{
    if (auto* label = panel.findChild<QLabel*>(QString::fromLatin1(place.name))) return label;
    auto* label = new QLabel(&panel);
    label->setObjectName(QString::fromLatin1(place.name));
    label->setGeometry(place.x, place.y, place.w, place.h);
    QFont font = label->font();
    font.setPixelSize(place.pixelSize);
    font.setBold(place.bold);
    label->setFont(font);
    label->setAlignment(place.align | Qt::AlignVCenter);
    label->show();
    return label;
}

// Made when missing; its text written unless it is a route text that is not due this pass.
void WriteLabel(QWidget& parent, const LabelPlace& place, const RoutePanelTexts& texts)
{
    QLabel* label = RouteLabel(parent, place);
    if (!place.routeText || texts.routeTextsDue) label->setText(QString::fromStdString(place.text(texts)));
}

// The face that goes with freshly written route texts.
void ShowRouteTextFace(QWidget& panel, const RoutePanelTexts& texts)
{
    // The large layout's remark: on two lines in a plain bold face, on one in a narrow one.
    QLabel* info = panel.findChild<QLabel*>(QStringLiteral("txWpInfoY"));
    const QString face = texts.large.twoLines ? QStringLiteral("MS Sans Serif") : QStringLiteral("Haettenschweiler");
    if (info->font().family() != face) {
        QFont font = info->font();
        font.setFamily(face);
        font.setBold(texts.large.twoLines);
        info->setFont(font);
    }
}

// The waypoint's remark stands out in the route name panel's colours, those of the scheme now;
// the route name keeps the panel's own. Which of the two the line holds is kept with it.
void ShowRouteNameColours(QWidget& panel, const RoutePanelTexts& texts)
{
    QLabel* name = panel.findChild<QLabel*>(QStringLiteral("pnRouteName"));
    if (texts.routeTextsDue) name->setProperty("waypointInfo", texts.waypointInfo);
    const bool waypointInfo = name->property("waypointInfo").toBool();
    name->setAutoFillBackground(waypointInfo);
    if (waypointInfo) {
        QPalette palette = name->palette();
        palette.setColor(QPalette::Window, core::ToQColor(core::CurrentColours().RouteNameFace));
        palette.setColor(QPalette::WindowText, core::ToQColor(core::CurrentColours().RouteNameText));
        name->setPalette(palette);
    } else {
        name->setPalette(QPalette());
    }
}

QColor SchemeColour(int element) { return core::ToQColor(core::CurrentColours().Sys(element)); }

// A picture of the panel; it keeps the values of the last pass as properties of its box.
form::PaintBox* PictureBox(QWidget& panel, const char* name, QRect place)
{
    if (auto* box = panel.findChild<form::PaintBox*>(QString::fromLatin1(name))) return box;
    auto* box = new form::PaintBox(&panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->show();
    return box;
}

}  // namespace

void TForm1::ShowRouteMonitorValues(const routemonitor::RoutePanelTexts& texts)
{
    if (WpPanel == nullptr) return;
    if (WpPanel->height() != kRouteMonitorPanelHeight) {
        WpPanel->resize(WpPanel->width(), kRouteMonitorPanelHeight);
        LayoutPanels();  // it stands on the side panel's foot
    }
    ShowChosenLayout(*WpPanel);
    for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
        QWidget* layout = LayoutPanel(*WpPanel, kLayoutPanels[i]);
        for (std::size_t k = 0; k < kLayouts[i].count; ++k) WriteLabel(*layout, kLayouts[i].labels[k], texts);
    }
    for (const LabelPlace& place : kLabels) WriteLabel(*WpPanel, place, texts);
    if (texts.routeTextsDue) ShowRouteTextFace(*WpPanel, texts);
    ShowRouteNameColours(*WpPanel, texts);

    // A planned arrival's speed to go stands out in the scheme's highlight colour.
    QLabel* eta = WpPanel->findChild<QLabel*>(QStringLiteral("txETA"));
    if (texts.etaIsStg) {
        QPalette palette = eta->palette();
        palette.setColor(QPalette::WindowText, SchemeColour(core::COLOR_HOTLIGHT));
        eta->setPalette(palette);
    } else {
        eta->setPalette(QPalette());
    }

    QLabel* button = WpPanel->findChild<QLabel*>(QStringLiteral("btnWpEta"));
    button->setFrameStyle(QFrame::Panel | (EtaListShown(*this) ? QFrame::Sunken : QFrame::Raised));
    form::FitLabelText(*button);  // the language's word for the final waypoint may be long

    QWidget* standard = LayoutPanel(*WpPanel, kLayoutPanels[0]);
    form::PaintBox* arrow = PictureBox(*standard, "PaintCrs", kArrowBox);
    form::PaintBox* bar = PictureBox(*standard, "paintXTE", kBarBox);
    if (!arrow->OnPaint) {
        arrow->OnPaint = [arrow](QPainter& canvas) {
            PaintCourseDeviationArrow(canvas, arrow->property("deviationDeg").toFloat(),
                                      SchemeColour(core::COLOR_BTNFACE), SchemeColour(core::COLOR_WINDOWTEXT));
        };
        bar->OnPaint = [bar](QPainter& canvas) {
            // The bar takes the blue of the route name panel's text, which follows the scheme.
            PaintCrossTrackBar(canvas, bar->size(), bar->property("xteNm").toDouble(),
                               bar->property("xteLimitNm").toFloat(), SchemeColour(core::COLOR_BTNFACE),
                               core::ToQColor(core::CurrentColours().RouteNameText), SchemeColour(core::COLOR_WINDOWTEXT));
        };
    }
    arrow->setProperty("deviationDeg", texts.deviationDeg);
    bar->setProperty("xteNm", texts.xteNm);
    bar->setProperty("xteLimitNm", texts.xteLimitNm);
    arrow->update();
    bar->update();
}

void WpPanelClick(TForm1& form)
{
    core::IniGlobals.cur_route_mon_type = NextRoutePanelLayout(core::IniGlobals.cur_route_mon_type);
    if (form.WpPanel != nullptr) ShowChosenLayout(*form.WpPanel);
}

}  // namespace korvan::mainwindow
