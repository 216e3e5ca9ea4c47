// The panels that stand over the chart: placed around the chart area by LayoutPanels, and the
// message panel with its notice, buttons and count-down.

#include "mainwindow/TForm1.h"
#include "mainwindow/sidepanel/ClockLabels.h"
#include "mainwindow/frame/FloatingWindowLayout.h"
#include "mainwindow/chartarea/PublicationPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>

#include "chartloading/window/TCIMainWin.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/Splash.h"
#include "chartview/MapView.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/iocomp/AngularGauge.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "reports/pip/VidorraManager.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

namespace {

constexpr int kChartTimerWidth = 70;
constexpr int kChartTimerHeight = 40;
constexpr int kChartTimerFigures = 24;

constexpr int kMessageButtonWidth = 91;
constexpr int kMessageButtonLeft = 400;
constexpr int kMessagePanelWidth = 500;
constexpr int kMessageTwoRows = 73;
constexpr int kMessageOneRow = 41;
constexpr int kMainLoopTimer = 1;
constexpr int kScrollHalf = 65;  // half the scroll pad's size
constexpr int kFootPanelGap = 2;  // between the waypoint panel and the panels below it

bool Shown(const QWidget* w) { return !w->isHidden(); }

// The side panel's foot: the alert indicator (the notice) at the bottom across the panel, then
// stacked upwards from it the TimeZero switch and the track-control panel while shown, then the
// waypoint panel.
void PlaceSidePanelFoot(const QWidget& side, QWidget& notice, std::initializer_list<QWidget*> stacked,
                        QWidget& waypoint)
{
    if (notice.parentWidget() == &side)
        notice.setGeometry(0, side.height() - notice.height(), side.width(), notice.height());
    const bool noticeInSide = Shown(&notice) && notice.parentWidget() == &side;
    int y = noticeInSide ? notice.y() : side.height();
    for (QWidget* w : stacked) {
        if (!Shown(w)) continue;
        y -= w->height();
        w->move(w->x(), y);
    }
    waypoint.move(waypoint.x(), y - waypoint.height() - kFootPanelGap);
}

}  // namespace

void TForm1::CreatePanelShells()
{
    const struct {
        vcl::Panel*& panel;
        const char* name;
        int width, height;
    } shells[] = {
        {ClockPanel, "ClockPanel", 185, 50},   {SecSyncPanel, "SecSyncPanel", 185, 120},
        {OffsetPanel, "OffsetPanel", 185, 70}, {pnDR, "pnDR", 185, 70},
        {EtaPanel, "EtaPanel", 104, 24},       {CpaPanel, "CpaPanel", 104, 24},
        {pnChkWp, "pnChkWp", 185, 90},         {AdpPanel, "AdpPanel", 185, 150},
        {pnTTWin, "pnTTWin", 185, 120},        {CEBLPanel, "CEBLPanel", 185, 110},
        {BVPanel, "BVPanel", 185, 110},        {F1Panel, "F1Panel", 300, 200},
        {pnBrgHint, "pnBrgHint", 220, 24},     {pnEBL1, "pnEBL1", 160, 60},
        {pnEBL2, "pnEBL2", 160, 60},           {pnVRM1, "pnVRM1", 160, 60},
        {pnVRM2, "pnVRM2", 160, 60},           {AlarmOffPanel, "AlarmOffPanel", 160, 30},
        {WpErrPanel, "WpErrPanel", 160, 30},
        {txAlarms, "txAlarms", 30, 20},        {txCautions, "txCautions", 30, 20},
        {txMessages, "txMessages", 30, 20},
    };
    for (const auto& s : shells) {
        s.panel = new vcl::Panel(this);
        s.panel->setObjectName(QString::fromLatin1(s.name));
        s.panel->resize(s.width, s.height);
        s.panel->hide();
    }
    ShowAlertCounterColours();
    CreatePublicationButtons(*this);
    connect(ClockPanel, &vcl::Panel::Click, this, [this] { ClockClick(ClockPanel); });
    CreateClockLabels(*GpsPanel, *ClockPanel, [this] { ClockClick(ClockPanel); });
    // The seconds the chart engine has not answered a chart move.
    auto* chartTimer = new vcl::Panel(this);
    chartTimer->setObjectName(QStringLiteral("pnChartTimer"));
    chartTimer->resize(kChartTimerWidth, kChartTimerHeight);
    QFont figures = chartTimer->font();
    figures.setPixelSize(kChartTimerFigures);
    figures.setBold(true);
    chartTimer->setFont(figures);
    chartTimer->hide();
}

void TForm1::LayoutPanels()
{
    if (!iTimers1->Enabled(kMainLoopTimer)) return;
    const int W = ScreenW();
    const int H = ScreenH();
    const bool vertical = VerticalToolBarMode();
    const auto top = [](QWidget* w, int y) { w->move(w->x(), y); };
    const auto left = [](QWidget* w, int x) { w->move(x, w->y()); };
    // Top of the next panel below `w`: under it when shown, else at its own top.
    const auto below = [](const QWidget* w) { return Shown(w) ? w->y() + w->height() : w->y(); };

    // 1. Top row.
    const int c = Shown(ToolBar1) && !vertical ? ToolBar1->height() : 0;
    for (QWidget* w : std::initializer_list<QWidget*>{RouteBar, SymbBar, LineBar, MainPanel, SlavePanel, F1Panel, pnBrill})
        top(w, c);
    if (QWidget* chartTimer = findChild<QWidget*>(QStringLiteral("pnChartTimer"))) top(chartTimer, c);
    top(pnBrgHint, c + 22);
    MainPanel->resize(MainPanel->width(), H - c);
    PlaceSidePanelFoot(*MainPanel, *Notice, {TZPanel, ApPanel}, *WpPanel);
    OverviewResizePending = true;
    const int r = Shown(MainPanel) ? MainPanel->x() : W;

    // 2. Right column, top to bottom.
    top(ClockPanel, c);
    const int e = c + (Shown(ClockPanel) ? ClockPanel->height() : 0) + (Shown(SlavePanel) ? SlavePanel->height() : 0);
    top(SecSyncPanel, e);
    top(OffsetPanel, below(SecSyncPanel));
    top(pnDR, below(OffsetPanel));
    top(EtaPanel, below(pnDR));
    top(CpaPanel, below(pnDR));
    if (Shown(AdpPanel)) {
        top(AdpPanel, EtaPanel->y());
        top(pnChkWp, below(AdpPanel));
    } else {
        top(pnChkWp, EtaPanel->y());
    }
    if (Shown(pnTTWin)) top(pnTTWin, below(pnChkWp));
    const int underChecks = Shown(pnTTWin) ? below(pnTTWin) : Shown(pnChkWp) ? below(pnChkWp) : EtaPanel->y();
    for (QWidget* w : {CEBLPanel, BVPanel})
        if (Shown(w)) top(w, underChecks);

    // 3, 4. Left column.
    const int h = vertical && Shown(ToolBar2) ? ToolBar2->width() : 0;
    for (QWidget* bar : {RouteBar, SymbBar, LineBar}) left(bar, h);
    const bool editBar = Shown(RouteBar) || Shown(SymbBar) || Shown(LineBar);
    PlaceDockingDisplay(*this, h, Shown(RouteBar) ? RouteBar : Shown(SymbBar) ? SymbBar : Shown(LineBar) ? LineBar : nullptr);
    const int l = h + (editBar ? RouteBar->width() : 0);
    for (QWidget* w : std::initializer_list<QWidget*>{F1Panel, pnBrill, SymbSelection}) left(w, l);
    if (QWidget* chartTimer = findChild<QWidget*>(QStringLiteral("pnChartTimer"))) left(chartTimer, l);
    top(SymbSelection, c);
    left(pnBrgHint, l + 85);

    // 5. Beside the left column, right of the docking display while it stands there.
    const int m = h + DockingDisplayShift(*this);
    for (QWidget* w : {pnEBL1, pnEBL2, pnRadar}) left(w, m);
    left(pnRadarMsg, m + (Shown(pnRadar) ? pnRadar->width() : 0));

    // 6. Right-aligned to the side panel (or the screen's edge).
    for (QWidget* w : {SecSyncPanel, OffsetPanel, pnDR, EtaPanel, CpaPanel, AdpPanel, pnChkWp, pnTTWin, CEBLPanel, BVPanel, ClockPanel})
        left(w, r - w->width());
    const int shift = Shown(AdpPanel) ? AdpPanel->width() : Shown(pnChkWp) ? pnChkWp->width() : 0;
    for (QWidget* w : {EtaPanel, CpaPanel}) left(w, w->x() - shift);

    // 7. Beside the autopilot panel.
    const int a = PlaceAutopilotPanel(*this, r);
    for (QWidget* w : {pnVRM1, pnVRM2}) left(w, a - w->width());

    // 5, 8. The windows docked at the bottom, between the left column and the autopilot panel.
    PlaceBottomWindows(*this, m, a - h - DockingDisplayShift(*this));

    // 1, 4, 6, 9. The floating windows, and the bottom line the docked windows leave.
    const FloatingWindowEdges edges{c, l, r, H};
    const int y0 = FloatingBottomLine(edges);
    const int bottomRight = PlaceFloatingWindows(*this, edges, y0);

    // 10. Bottom stacks, upward from the bottom line.
    if (Shown(PanelMessage)) top(PanelMessage, y0 - PanelMessage->height());
    int y = PlaceTideWindow(*this, m, y0);
    for (QWidget* w : {pnEBL2, pnEBL1}) {
        if (!Shown(w)) continue;
        y -= w->height();
        top(w, y);
    }
    top(pnRadar, y - pnRadar->height());
    top(pnRadarMsg, y - pnRadarMsg->height());
    // 11. Above the alert list or the alarm window.
    int z = bottomRight;
    for (QWidget* w : {pnVRM2, pnVRM1, AlarmOffPanel, WpErrPanel, ServiceModePanel}) {
        if (!Shown(w)) continue;
        z -= w->height();
        top(w, z);
    }
    for (QWidget* w : {AlarmOffPanel, WpErrPanel, ServiceModePanel}) left(w, r - w->width());

    // 12. The scroll pad in the middle of the window.
    pnScroll->move((width() + 1) / 2 - kScrollHalf, (height() + 1) / 2 - kScrollHalf);
    sDrift->SetLabelMargins(0, 0);

    // 13. The video window and the publication programs may stand in the chart's part of the
    // screen, once the chart view is ready and the splash has gone.
    const bool splashGone = core::frmSplash == nullptr || core::frmSplash->isHidden();
    const bool chartReady = MainView && MainView->initialized() && splashGone;
    if (reports::pip::VidorraManager* video = CompositionRoot::VideoLinkOf(*this);
        video && core::IniGlobals.vidorra_enabled && chartReady)
        video->SendAllowedArea({h, c, r, H});
    if (chartReady) {
        TheADPManager.SetAllowedArea(h, c, r, H);
        TheADPManager.SetFirstPlacement(h, H);
    }
}

void TForm1::CreateMessagePanel()
{
    PanelMessage = new vcl::Panel(this);
    PanelMessage->setObjectName("PanelMessage");
    PanelMessage->resize(kMessagePanelWidth, kMessageOneRow);
    PanelMessageLine1 = new QLabel(PanelMessage);
    PanelMessageLine1->setObjectName("PanelMessageLine1");
    PanelMessageLine2 = new QLabel(PanelMessage);
    PanelMessageLine2->setObjectName("PanelMessageLine2");
    for (QLabel* line : {PanelMessageLine1, PanelMessageLine2}) line->setGeometry(8, 0, kMessageButtonLeft - 12, 24);
    PanelMessageButton1 = new QPushButton(PanelMessage);
    PanelMessageButton1->setObjectName("PanelMessageButton1");
    PanelMessageButton2 = new QPushButton(PanelMessage);
    PanelMessageButton2->setObjectName("PanelMessageButton2");
    PanelMessage->hide();
    connect(PanelMessageButton1, &QPushButton::clicked, this, [this] { PanelMessageButton1Click(PanelMessageButton1); });
    connect(PanelMessageButton2, &QPushButton::clicked, this, [this] { PanelMessageButton2Click(PanelMessageButton2); });
}

void TForm1::ShowMessagePanel(const QString& line1, const QString& line2, const QString& button1,
                              const QString& button2, int level, bool centred, int countdownSeconds, int kind)
{
    if (PanelMessage == nullptr) return;
    MessagePanelKind = kind;
    SetMessagePanelLevel(level);
    MessagePanelCountdown = countdownSeconds;
    for (QPushButton* b : {PanelMessageButton1, PanelMessageButton2})
        b->setGeometry(kMessageButtonLeft, b->y(), kMessageButtonWidth, 26);
    PanelMessageLine1->setText(line1);
    PanelMessageLine2->setText(line2);
    PanelMessageButton1->setText(button1);
    PanelMessageButton2->setText(button2);
    PanelMessageButton1->setVisible(!button1.isEmpty());
    PanelMessageButton2->setVisible(!button2.isEmpty());
    PanelMessageLine2->setVisible(!line2.isEmpty());
    const Qt::Alignment align = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    PanelMessageLine1->setAlignment(align);
    PanelMessageLine2->setAlignment(align);

    const bool twoRows = Shown(PanelMessageLine2) || Shown(PanelMessageButton2);
    const struct {
        int height, line1, line2, button1, button2;
    } rows = twoRows ? decltype(rows){kMessageTwoRows, 12, 38, 8, 40} : decltype(rows){kMessageOneRow, 9, 46, 8, 56};
    PanelMessage->resize(PanelMessage->width(), rows.height);
    PanelMessageLine1->move(PanelMessageLine1->x(), rows.line1 - 4);
    PanelMessageLine2->move(PanelMessageLine2->x(), rows.line2 - 4);
    PanelMessageButton1->move(PanelMessageButton1->x(), rows.button1);
    PanelMessageButton2->move(PanelMessageButton2->x(), rows.button2);

    // Centred on the chart area: left of the side panel, right of the vertical tool bar.
    const int x = MainPanel->x() - (Shown(ToolBar2) ? ToolBar2->width() : 0);
    const int left = x / 2 - PanelMessage->width() / 2 + (Shown(ToolBar2) ? ToolBar2->width() : 0);
    PanelMessage->move(left, height() - PanelMessage->height());
    PanelMessage->show();
    PanelMessage->raise();
    LayoutPanels();
}

void TForm1::SetMessagePanelLevel(int level)
{
    if (level >= 0) MessagePanelLevel = std::clamp(level, 0, 2);
    const core::DerivedColours& colours = core::CurrentColours();
    switch (MessagePanelLevel) {
    case 1:
        PanelMessage->SetColor(core::ToQColor(colours.CautionCounterFace));
        PanelMessage->SetFontColor(core::ToQColor(colours.CautionCounterText));
        break;
    case 2:
        PanelMessage->SetColor(core::ToQColor(colours.AlarmCounterFace));
        PanelMessage->SetFontColor(core::ToQColor(colours.AlarmCounterText));
        break;
    default:
        PanelMessage->SetParentColor();
        PanelMessage->SetParentFontColor();
        break;
    }
    QPalette text = PanelMessage->palette();
    if (MessagePanelLevel == 0) text = palette();
    else text.setColor(QPalette::WindowText, MessagePanelLevel == 1 ? core::ToQColor(colours.CautionCounterText)
                                                                    : core::ToQColor(colours.AlarmCounterText));
    PanelMessageLine1->setPalette(text);
    PanelMessageLine2->setPalette(text);
}

void TForm1::HideMessagePanel()
{
    MessagePanelCountdown = -1;
    PanelMessage->hide();
}

bool TForm1::IsMessagePanelShown() const { return Shown(PanelMessage); }

void TForm1::MessagePanelTick()
{
    if (MessagePanelCountdown <= 0) return;
    if (--MessagePanelCountdown > 0) return;
    HideMessagePanel();
    MessagePanelTimeout();
}

void TForm1::MessagePanelTimeout()
{
    // An unanswered chart load offer is put off as "Later" would; other offers are dropped.
    constexpr int kChartLoadOffer = 3;
    if (MessagePanelKind == kChartLoadOffer) PanelMessageButton2Click(nullptr);
}

void TForm1::PanelMessageButton1Click(QObject*)
{
    HideMessagePanel();
    // The routing window's question whether a received route is to be used.
    constexpr int kRoutingQuestion = static_cast<int>(weatherrouting::RoutingMessageKind::RouteQuestion);
    if (MessagePanelKind == kRoutingQuestion) {
        if (weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg()) routing->ActivateImportedRoute();
        return;
    }
    constexpr int kChartLoadOffer = 3;
    if (MessagePanelKind != kChartLoadOffer) return;
    // The chart loading window opens on the notice's folders and loads unattended.
    chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(*this);
    std::error_code error;
    const bool found = std::filesystem::is_directory(MessagePanelChartFolders[0], error) ||
                       std::filesystem::is_directory(MessagePanelChartFolders[1], error);
    if (loading == nullptr || !found) return;
    loading->LoadChartsFrom(MessagePanelChartFolders[0], MessagePanelChartFolders[1]);
    // A mark left by the window's own load button would make this load count as a manual one.
    loading->AIOLoadPending = false;
}

void TForm1::PanelMessageButton2Click(QObject*) { HideMessagePanel(); }

}  // namespace korvan::mainwindow
