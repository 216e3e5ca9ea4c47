/*
 * Feeds the waypoint ETA list from the monitored route, the settings block and the form, and
 * carries the list's clicks back to them. MainWindowForEtaListOfForm does this reading and
 * writing, WaypointEtaList owns the list window and ties its modes to the settings registry, and
 * RoutePanelEtaButtons runs the two buttons on the route panel. The speed basis lives in
 * SettingsBlock.wp_eta_curr: btnWpSpdClick turns it over and UseActualSpeed reads it. Attach must
 * supply the chart clicks before check waypoints can be picked.
 */
#include "mainwindow/links/navtools/ForEtaList.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>

#include "chartmanager/clicks/CheckRange.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsRegistry.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "core/route/RouteHelpers.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "routemonitor/RouteMonitor.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kPlannedSpeedFallback = "planned spd.";
constexpr const char* kCurrentSpeedFallback = "current spd.";
// The speed basis button stands right of the route name line of the route monitor panel.
constexpr QRect kSpeedButtonPlace{186, 108, 70, 20};
constexpr int kSpeedButtonFontPixels = 12;

// The list's three modes in [Options], as the settings load and save find them.
struct ModeKey {
    const char* key;
    // Plain function pointers suffice because the table's lambdas capture nothing; the list is
    // passed in at each call.
    int32_t (*get)(const navtools::TEtaList&);
    void (*set)(navtools::TEtaList&, int32_t);
};
// The constructor registers these rows and the destructor erases them, so a mode added here needs
// no change in either. Loaded numbers go through the EtaClockOf, EtaRowsOf and EtaValueOf
// conversions, not a bare cast to the enum.
constexpr ModeKey kModeKeys[] = {
    {"Options/eta_cur_tz_selection", [](const navtools::TEtaList& l) { return int32_t(l.EtaTimeBase); },
     [](navtools::TEtaList& l, int32_t v) { l.EtaTimeBase = navtools::EtaClockOf(v); }},
    {"Options/eta_cur_wp_selection", [](const navtools::TEtaList& l) { return int32_t(l.EtaRowFilter); },
     [](navtools::TEtaList& l, int32_t v) { l.EtaRowFilter = navtools::EtaRowsOf(v); }},
    {"Options/eta_cur_val_selection", [](const navtools::TEtaList& l) { return int32_t(l.EtaValueKind); },
     [](navtools::TEtaList& l, int32_t v) { l.EtaValueKind = navtools::EtaValueOf(v); }},
};

// isHidden looks at the widget's own state, so a widget still counts as shown while its parent is
// hidden; isVisible would say no. Null counts as not shown.
bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

QColor SchemeColour(int element) { return core::ToQColor(core::CurrentColours().Sys(element)); }

QLabel* EtaButton(const TForm1& form)
{
    // Looked up by name at each use; null when the panel or the label does not exist, which
    // callers must check.
    return form.WpPanel != nullptr ? form.WpPanel->findChild<QLabel*>(QStringLiteral("btnWpEta")) : nullptr;
}

routemonitor::RouteMonitor& Monitor(TForm1& form) { return form.RouteMonitoringWork().Monitor(); }

}  // namespace

// ---- What the list reads ----------------------------------------------------------------------

const core::R_typ& MainWindowForEtaListOfForm::PrimaryRoute() const { return core::PrimaryRoute; }

navtools::EtaRouteProgress MainWindowForEtaListOfForm::RouteProgress() const
{
    const routemonitor::RouteMonitor& monitor = Monitor(form_);
    // The current waypoint comes from the core route state, the rest from the monitor;
    // selectedWaypoint is the field that SelectWaypoint writes.
    return {.monitoringOn = monitor.State().RouteMonitoringOn,
            .currentWaypoint = core::CurrentWaypointIndex,
            .distanceToCurrentNm = monitor.Outputs().DtgNm,
            .selectedWaypoint = monitor.State().EtaWaypoint};
}

uint32_t MainWindowForEtaListOfForm::WaypointChartScale(int32_t waypoint) const
{
    // Bounds the index by the array's capacity, not by the length of the route; outside it the
    // scale is 0.
    if (waypoint < 0 || waypoint >= core::kRouteMaxWaypoints) return 0;
    return uint32_t(core::ChartScaleOfRemarks(core::PrimaryRoute.waypoints[waypoint].remarks));
}

navtools::EtaCheckPanel MainWindowForEtaListOfForm::CheckPanel() const
{
    const RouteCheckPanel* panel = form_.ChkWp;
    // A missing or hidden panel gives a default-made record, so stale ends and speeds of a closed
    // panel do not reach the list.
    if (panel == nullptr || !Shown(form_.pnChkWp)) return {};
    return {.visible = true,
            .etaPageVisible = panel->VisiblePage() == RouteCheckPanel::Page::Eta,
            .etaSpeedTenths = panel->EtaSpeedTenths(),
            .waypointA = panel->FromPoint,
            .waypointB = panel->ToPoint};
}

bool MainWindowForEtaListOfForm::UseActualSpeed() const { return core::SettingsBlock.wp_eta_curr != 0; }

double MainWindowForEtaListOfForm::SpeedOverGroundKnots() const { return form_.MainLoopWork().ownShip.State().speedKnots; }

double MainWindowForEtaListOfForm::PcClockNow() const { return core::PcClockNow(); }

double MainWindowForEtaListOfForm::ProgramUtcNow() const { return core::NowWithOffset(); }

int32_t MainWindowForEtaListOfForm::ZoneDescription() const { return core::SettingsBlock.wp_t_eta; }

std::string MainWindowForEtaListOfForm::SpeedBasisText(bool actualSpeed) const
{
    return actualSpeed ? form::LanguageText(form::kTextCurrentSpeed, kCurrentSpeedFallback)
                       : form::LanguageText(form::kTextPlannedSpeed, kPlannedSpeedFallback);
}

// ---- Where it stands ---------------------------------------------------------------------------

QRect MainWindowForEtaListOfForm::MainWindowRect() const { return form_.frameGeometry(); }

int MainWindowForEtaListOfForm::TopToolBarHeight() const
{
    const QWidget* bar = form_.ToolBar1;
    // In vertical tool bar mode the bar takes no height from the top, so 0 is returned even while
    // it shows.
    return !form_.VerticalToolBarMode() && Shown(bar) ? bar->height() : 0;
}

int MainWindowForEtaListOfForm::RouteEditorHeight() const
{
    return Shown(form_.WpDlg.get()) ? form_.WpDlg->frameGeometry().height() : 0;
}

int MainWindowForEtaListOfForm::BottomPanelsHeight() const
{
    // Hidden parts add nothing: an editor 200 high with a shown CEBL panel of 40 gives 240, and
    // with both hidden the result is 0.
    return RouteEditorHeight() + (Shown(form_.CEBLPanel) ? form_.CEBLPanel->height() : 0);
}

int MainWindowForEtaListOfForm::MainPanelLeft() const
{
    // QRect::right() is the last pixel inside, so 1 is added to get the first one beyond the
    // window: left 0 and width 1000 give 999, then 1000.
    if (form_.MainPanel == nullptr) return form_.frameGeometry().right() + 1;
    return form_.MainPanel->mapToGlobal(QPoint(0, 0)).x();
}

// ---- The operator's clicks ---------------------------------------------------------------------

void MainWindowForEtaListOfForm::SelectWaypoint(int32_t waypoint)
{
    routemonitor::RouteMonitorState& state = Monitor(form_).MutableState();
    state.EtaWaypoint = waypoint;
    state.ShownEtaWaypoint = -1;  // the route texts follow at the next pass
    loop::RequestOverlayRepaint();
    if (objects::TWpDlg* editor = form_.WpDlg.get(); Shown(editor) && editor->Grid != nullptr) {
        vcl::StringGrid& grid = *editor->Grid;
        // Grid row 0 is the heading, so waypoint n stands in row n + 1. The operator's column is
        // kept.
        grid.FocusCell(grid.Col(), waypoint + 1);
        const int visible = grid.VisibleRowCount();
        // Scrolls the chosen row to the bottom of the view. With 5 visible rows, waypoint 11 is
        // row 12 and the top row becomes 8, showing rows 8 to 12; waypoint 2 would give -1, which
        // max raises to 1, the first row under the heading.
        if (grid.RowCount() - grid.FixedRows() > visible) grid.SetTopRow(std::max(waypoint + 1 - visible + 1, 1));
    }
    if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form_)) tide->RefreshSafePage();
}

void MainWindowForEtaListOfForm::PickCheckWaypoint(int32_t waypoint)
{
    // Until Attach has been called there is no check range to change, so the pick is ignored.
    if (chartClicks_ == nullptr) return;
    const int32_t next = chartClicks_->MonitorNextWaypoint();
    // The check panel's new ends refill the tide window's safe-window page.
    chartClicks_->SetCheckRange(chartmanager::clicks::PickCheckRangeEnd(chartClicks_->CheckRange(), waypoint, next,
                                                                        chartClicks_->MonitorToWaypoint()));
}

// The check panel's arrival times and its ETA label follow the new time base.
void MainWindowForEtaListOfForm::TimeBaseChanged()
{
    // The panel is worked out again only while it shows; the label call below runs either way.
    if (Shown(form_.pnChkWp)) form_.UpdateRouteCheckPanel(-1, -1);
    form_.txWpEtaClick(false);
}

// The chosen waypoint stays as it is; -1 only makes the route texts count as out of date, as in
// SelectWaypoint.
void MainWindowForEtaListOfForm::RowFilterChanged() { Monitor(form_).MutableState().ShownEtaWaypoint = -1; }

void MainWindowForEtaListOfForm::ShownChanged(bool shown)
{
    // The label looks pressed while the list is open. setFrameStyle replaces shape and shadow
    // together, so Panel has to be given each time.
    if (QLabel* button = EtaButton(form_)) button->setFrameStyle(QFrame::Panel | (shown ? QFrame::Sunken : QFrame::Raised));
}

// ---- The window --------------------------------------------------------------------------------

WaypointEtaList::WaypointEtaList(TForm1& form, core::SettingsRegistry& registry)
    : window(form), list(std::make_unique<navtools::TEtaList>(window, &form)), registry_(registry)
{
    // The registry's lambdas hold this raw pointer, so the entries must not outlive the list. The
    // window member is declared before the list because the list is built on it.
    navtools::TEtaList* shown = list.get();
    for (const ModeKey& mode : kModeKeys) {
        registry_.values[mode.key] = {[shown, get = mode.get] { return core::IniValue{int64_t(get(*shown))}; },
                                      [shown, set = mode.set](const core::IniValue& value) {
                                          // A stored value of another type than integer is ignored
                                          // and the mode keeps what it had.
                                          if (const auto* v = std::get_if<int64_t>(&value)) set(*shown, int32_t(*v));
                                      }};
    }
}

WaypointEtaList::~WaypointEtaList()
{
    // Runs before the members are destroyed, so no getter or setter is left in the registry
    // pointing at a deleted list.
    for (const ModeKey& mode : kModeKeys) registry_.values.erase(mode.key);
}

void WaypointEtaList::FollowRouteEditor(QWidget& editor)
{
    // Kept only to compare with the watched object in eventFilter; the editor is not owned here.
    routeEditor_ = &editor;
    editor.installEventFilter(this);
}

bool WaypointEtaList::eventFilter(QObject* watched, QEvent* event)
{
    const bool showing = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    // Qt changes the editor's hidden flag before it sends these events, so the height read while
    // placing the list already fits the new state. A hidden list is left alone.
    if (watched == routeEditor_ && showing && list && !list->isHidden()) {
        list->Update();
        list->PlaceAboveBottomPanels();
    }
    // The event is only observed; returning true would keep it from the editor.
    return false;
}

navtools::TEtaList* EtaListOf(const TForm1& form)
{
    // Only direct children are searched, by object name. Null means there is no list, which the
    // functions below treat as not shown.
    return form.findChild<navtools::TEtaList*>(QStringLiteral("EtaList"), Qt::FindDirectChildrenOnly);
}

bool EtaListShown(const TForm1& form) { return Shown(EtaListOf(form)); }

void RefreshEtaListWhenShown(const TForm1& form)
{
    if (navtools::TEtaList* list = EtaListOf(form); Shown(list)) list->Update();
}

void RefreshEtaViewsWhenShown(TForm1& form)
{
    RefreshEtaListWhenShown(form);
    if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form); tide != nullptr)
        tide->UpdateWaypointTideWindow();
}

void btnWpEtaClick(TForm1& form)
{
    navtools::TEtaList* list = EtaListOf(form);
    if (list == nullptr) return;
    if (list->isHidden())
        list->show();
    else
        list->hide();
}

void btnWpSpdClick(TForm1& form, QObject* sender)
{
    // A reference into the settings, so the change is in force at once for UseActualSpeed. The
    // sender serves only to tell a click from a redraw: without one the basis stays and just the
    // looks and the list are renewed.
    uint8_t& actual = core::SettingsBlock.wp_eta_curr;
    if (sender != nullptr) actual = actual != 0 ? 0 : 1;
    const auto* buttons = form.findChild<RoutePanelEtaButtons*>(QString(), Qt::FindDirectChildrenOnly);
    if (vcl::Panel* button = buttons != nullptr ? buttons->btnWpSpd : nullptr) {
        const std::string text = actual != 0 ? form::LanguageText(form::kTextCurrentSpeed, kCurrentSpeedFallback)
                                             : form::LanguageText(form::kTextPlannedSpeed, kPlannedSpeedFallback);
        // Language texts may break lines with CR LF, while the caption needs a bare LF:
        // "current\r\nspd." becomes "current\nspd.".
        button->SetCaption(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        button->SetColor(SchemeColour(actual != 0 ? core::COLOR_HIGHLIGHT : core::COLOR_BTNFACE));
        button->SetFontColor(SchemeColour(actual != 0 ? core::COLOR_HIGHLIGHTTEXT : core::COLOR_WINDOWTEXT));
    }
    // The operator's click changes the speed the ETAs are worked out with.
    if (sender != nullptr) RefreshEtaViewsWhenShown(form);
    else RefreshEtaListWhenShown(form);
}

// ---- The route monitor panel's buttons --------------------------------------------------------

RoutePanelEtaButtons::RoutePanelEtaButtons(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName("RoutePanelEtaButtons");
    btnWpSpd = new vcl::Panel(form.WpPanel);
    btnWpSpd->setObjectName("btnWpSpd");
    btnWpSpd->setGeometry(kSpeedButtonPlace);
    btnWpSpd->SetBevelOuter(vcl::Bevel::Raised);
    QFont font = btnWpSpd->font();
    font.setPixelSize(kSpeedButtonFontPixels);
    btnWpSpd->setFont(font);
    // Passing the button as sender is what makes this count as a click; null would only redraw it.
    connect(btnWpSpd, &vcl::Panel::Click, this, [this] { btnWpSpdClick(form_, btnWpSpd); });
    // The "wp" button is a label of the panel: its clicks reach the panel, which would otherwise
    // take them for a change of its layout.
    form.WpPanel->installEventFilter(this);
    // The colours are set by hand from the scheme, so they must be set again when it changes; null
    // keeps the basis from turning over.
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) { btnWpSpdClick(form_, nullptr); });
    // This works inside the constructor because the object is already a child of the form and
    // btnWpSpd is set, so the lookup in btnWpSpdClick finds both. It has to stay after those
    // steps.
    btnWpSpdClick(form_, nullptr);
}

// The listener captures this and must not be called once the object is gone.
RoutePanelEtaButtons::~RoutePanelEtaButtons() { core::RemoveColourSchemeListener(colourListener_); }

bool RoutePanelEtaButtons::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched != form_.WpPanel || (!press && event->type() != QEvent::MouseButtonRelease)) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QLabel* button = EtaButton(form_);
    // Only events over the label are taken; elsewhere on the panel they go on to the panel's own
    // handling.
    if (button == nullptr || form_.WpPanel->childAt(mouse->position().toPoint()) != button) return false;
    // The list toggles on the left button's release. The press is swallowed too, as are other
    // mouse buttons over the label, so the panel does not see half a click.
    if (!press && mouse->button() == Qt::LeftButton) btnWpEtaClick(form_);
    return true;
}

}  // namespace korvan::mainwindow
