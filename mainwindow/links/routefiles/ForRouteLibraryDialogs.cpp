/*
 * Runs the route library's two windows from the main form: their button, shortcut keys, overlay
 * previews and the offers made during monitoring. RouteLibraryDialogs decides when a window shows,
 * while the windows reach the form, the library and the route monitor through the
 * MainWindowForRouteLibraryDialogsOfForm object they were given. The state they share is the
 * library's current route, the primary route and its alternatives list, whose being non-empty
 * means that the primary route came from the library. A newly chosen alternative reaches the
 * primary route through RecalculateRoute, which copies the library route, then has it checked and
 * monitored again. Functions that drop the route keep the windows, the library and that list in
 * step.
 */
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"

#include <QKeyEvent>
#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "chartmanager/keys/VirtualKeys.h"
#include "chartview/MapView.h"
#include "core/route/RouteHelpers.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "core/state/WaypointMarkers.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/routes/RouteBarButton.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/OverlayFrame.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/Panel.h"
#include "routefiles/dialogs/Dlgmrloptions.h"
#include "routefiles/dialogs/Dlgmrlwpalts.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routemonitor/RouteGeometry.h"
#include "routemonitor/RouteMonitor.h"
#include "routemonitor/RouteMonitorState.h"

namespace korvan::mainwindow {

namespace {

namespace fk = chartmanager::keys;

constexpr int kPickRoute = 2;              // the chart clicks' object pick: a route
constexpr int kKeypadWithDigits = 1;       // enable_keypad: the keypad's keys arrive as digits
// route_lib_f1f2_type: what the route options command does.
enum F1F2Type : int32_t { kShowOptions = 0, kNextAlternative = 1, kNextAlternativeElseOptions = 2 };

bool Shown(const QWidget* w) { return w != nullptr && w->isVisible(); }

// The alternatives list is the link between the primary route and the library. DropLibraryRoute
// empties it, and from then on the route counts as an ordinary stored one.
bool LibraryRouteIsPrimary() { return !core::PrimaryRoute.alternatives.empty(); }

}  // namespace

// ---- what the windows need of the main window ----------------------------------------------

bool MainWindowForRouteLibraryDialogsOfForm::GeoToScreen(const ce::GeoPoint& position, QPoint& pixel) const
{
    const chartview::MapView* view = form_.MapBoxView;
    if (view == nullptr || !view->GeoToScreen(position, pixel)) return false;
    // The view knows nothing of the overlay's pan offset, so it is added here; without it a
    // preview would be drawn beside its place on a panned overlay.
    if (form_.OverlayPainter_) pixel = overlay::ApplyPanOffset(form_.OverlayPainter_->Frame(), pixel);
    return true;
}

bool MainWindowForRouteLibraryDialogsOfForm::RouteButtonDown() const
{
    return addButton_ != nullptr && addButton_->isChecked();
}

void MainWindowForRouteLibraryDialogsOfForm::ReleaseRouteButton()
{
    if (addButton_ != nullptr) addButton_->setChecked(false);
}

void MainWindowForRouteLibraryDialogsOfForm::EndRouteEditing()
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EditToolActive = false;
}

bool MainWindowForRouteLibraryDialogsOfForm::ObjectListExists() const
{
    const MarinerObjects* objects = form_.MarinerObjectStore();
    return objects != nullptr && objects->objectList != nullptr;
}

bool MainWindowForRouteLibraryDialogsOfForm::ObjectListVisible() const
{
    const MarinerObjects* objects = form_.MarinerObjectStore();
    return objects != nullptr && Shown(objects->objectList.get());
}

void MainWindowForRouteLibraryDialogsOfForm::RecalculateRoute()
{
    // A route with fewer than two waypoints has no leg to compute, so the primary route stays
    // untouched.
    if (!library_.Current.Loaded || library_.Current.Route.count < 2) return;
    // The route stays in use as it was: monitored, selected or edited.
    CopyCurrentLibraryRoute(library_, LibraryRouteUse::KeepPrimarys);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.RouteForward = true;  // a library route runs forward
    core::ClearWaypointMarkers();
    if (form_.WpDlg && !form_.WpDlg->isHidden()) form_.WpDlg->UpdateRoute(true);
    loop::RequestFullRedraw();
    // The recalculated route is checked and monitored as it now runs.
    form_.StartRouteCheck();
    form_.RouteMonitoringWork().RequestActivation();
}

int32_t MainWindowForRouteLibraryDialogsOfForm::ShortcutCommand(routefiles::FunctionKey key) const
{
    // A key other than F1 reads the setting of F2.
    return key == routefiles::FunctionKey::F1 ? core::SettingsBlock.F1_sel : core::SettingsBlock.F2_sel;
}

void MainWindowForRouteLibraryDialogsOfForm::ExecuteShortcutCommand(int32_t command)
{
    // A negative value stands for no command and must be stopped before the cast, which would turn
    // -1 into a huge unsigned number.
    if (command >= 0) form_.MainLoopWork().keyCommands.ExecuteShortcutCommand(unsigned(command));
}

int32_t MainWindowForRouteLibraryDialogsOfForm::KeypadSetting() const { return core::IniGlobals.enable_keypad; }

void MainWindowForRouteLibraryDialogsOfForm::FormKeyDown(QKeyEvent& key)
{
    if (fk::MainKeyCommands* keys = form_.Keys())
        keys->FormKeyDown(true, fk::VirtualKeyFromQt(key.key(), key.modifiers()), fk::ShiftFromQt(key.modifiers()));
}

void MainWindowForRouteLibraryDialogsOfForm::FormKeyUp(QKeyEvent& key)
{
    if (fk::MainKeyCommands* keys = form_.Keys())
        keys->FormKeyUp(fk::VirtualKeyFromQt(key.key(), key.modifiers()), fk::ShiftFromQt(key.modifiers()));
}

int32_t MainWindowForRouteLibraryDialogsOfForm::WaypointAhead() const
{
    const routemonitor::RouteMonitorState& s = form_.RouteMonitoringWork().Monitor().State();
    // Without monitoring the result is -1, even if ToWaypoint still holds an index.
    return s.RouteMonitoringOn ? s.ToWaypoint : -1;
}

bool MainWindowForRouteLibraryDialogsOfForm::RouteOptionsVisible() const { return Shown(options_); }

void MainWindowForRouteLibraryDialogsOfForm::RefillRouteOptions()
{
    if (options_ != nullptr) options_->FillAlternatives();
}

// ---- the overlay previews ------------------------------------------------------------------

template <class Dialog>
void LibraryPreviewLayer<Dialog>::Paint(overlay::OverlayCanvas& on, bool)
{
    if (!dialog_.isVisible()) return;
    dialog_.DrawPreview(on.canvas);
    const int width = on.bitmap.width();
    // The chart below the tool bar strip, as the mariner objects' highlight marks it.
    overlay::AddOverlayDirtyRect(0, 30, width - 5, width - 5);
}

// The body of Paint is in this source file, so each dialog type used with the template has to be
// instantiated here.
template class LibraryPreviewLayer<routefiles::TMrlOptionsDlg>;
template class LibraryPreviewLayer<routefiles::TMrlWpAltsDlg>;

// ---- the windows ---------------------------------------------------------------------------

RouteLibraryDialogs::RouteLibraryDialogs(TForm1& form, routefiles::MultiRouteLibrary& library,
                                         overlay::OverlayLayerTable& layers)
    : QObject(&form), form_(form), library_(library), window_(form, library)
{
    // RouteLibraryDialogsOf finds this object by exactly this name among the form's direct
    // children. If the two differ, the free functions below act as if the windows did not exist.
    setObjectName("RouteLibraryDialogs");
    Options = new routefiles::TMrlOptionsDlg(&window_, &form);
    WpAlts = new routefiles::TMrlWpAltsDlg(&window_, &form);
    Options->hide();
    WpAlts->hide();
    optionsPreview_ = std::make_unique<LibraryPreviewLayer<routefiles::TMrlOptionsDlg>>(*Options);
    wpAltsPreview_ = std::make_unique<LibraryPreviewLayer<routefiles::TMrlWpAltsDlg>>(*WpAlts);
    layers.Set(overlay::OverlayLayer::RouteLibraryPreview, *optionsPreview_);
    layers.Set(overlay::OverlayLayer::WaypointAlternatives, *wpAltsPreview_);
    // Route bar: the library's route options (its hint comes from the language file).
    btnAddRt = AddRouteBarButton(form, "btnAddRt", "Options", "Route library options");
    // Without the button, the windows and previews exist, but window_ is never attached:
    // RouteOptionsVisible then stays false, RefillRouteOptions does nothing and Connected reports
    // false.
    if (btnAddRt == nullptr) return;
    if (form.btnDrawRt != nullptr) {  // after the route pick, before "New"
        btnAddRt->stackUnder(form.btnDrawRt);
        form.RouteBar->Arrange();
    }
    window_.Attach(*Options, *btnAddRt);
    connect(btnAddRt, &QToolButton::clicked, this, [this] { RtAddExecute(btnAddRt); });
}

RouteLibraryDialogs::~RouteLibraryDialogs()
{
    // Hidden while the main window and the library still stand, then destroyed.
    WpAlts->hide();
    Options->hide();
    // Both windows were given a pointer to window_, a member that is destroyed only after this
    // body ends, so they are deleted here while it still exists.
    delete WpAlts;
    delete Options;
}

void RouteLibraryDialogs::ShowOptions()
{
    if (btnAddRt != nullptr) btnAddRt->setChecked(true);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EditToolActive = true;
    Options->show();
    form_.LayoutPanels();
    // Showing the window can take the keyboard focus; the main form is made active again so that
    // keys keep arriving there.
    form_.activateWindow();
}

void RouteLibraryDialogs::HideOptions()
{
    // Hiding releases the route button and ends the route editing (TMrlOptionsDlg::FormHide).
    if (Options->isVisible()) Options->hide();
}

void RouteLibraryDialogs::CloseOptions()
{
    // HideOptions does nothing for a window that is already hidden, so the button and the edit
    // flag are reset here in either case.
    HideOptions();
    if (btnAddRt != nullptr) btnAddRt->setChecked(false);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EditToolActive = false;
}

// The cases are tested in order: shown options are closed, a library route gets its options shown,
// a pick already under way is confirmed, and otherwise a new pick begins.
void RouteLibraryDialogs::RtAddExecute(QObject* sender)
{
    if (form_.ChartClicks == nullptr) return;
    auto& s = form_.ChartClicks->State;
    if (Options->isVisible()) {
        CloseOptions();
        return;
    }
    if (LibraryRouteIsPrimary()) {
        ShowOptions();
        return;
    }
    // The pick started below sets ObjectSelectKind, so a second click on the button ends up here
    // and confirms it. A call with a null sender skips this and starts the pick afresh.
    if (sender != nullptr && s.ObjectSelectKind == kPickRoute) {
        form_.RtOkExecute(nullptr);
        return;
    }
    // A stored route is picked into the primary route; it keeps its waypoints until then.
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->objectList) {
        // With no list to pick from, the button is released before the route or the click state
        // has been changed.
        btnAddRt->setChecked(false);
        return;
    }
    s.EditToolActive = true;
    DropLibraryRoute();
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 0;
    route.state = chartmanager::clicks::kRouteIdle;
    if (form_.MapBoxView != nullptr) form_.MapBoxView->ClearRouteCheckResults(0);
    form_.LoadRouteRoutingData();  // the route without id has no routing results
    s.ObjectSelectKind = kPickRoute;
    objects->ShowObjectList(objects::kListRoutes);
    s.MovedWaypoint = -1;
    btnAddRt->setChecked(true);
    form_.PaintOverlay(false);
}

bool RouteLibraryDialogs::FinishShownOptions()
{
    // Both conditions are needed: the button is also down during a route pick, when no options are
    // shown and Finish must do its ordinary work.
    if (btnAddRt == nullptr || !btnAddRt->isChecked() || !Options->isVisible()) return false;
    HideOptions();
    return true;
}

// True means that the waypoint ahead has alternatives, not that the route changed: it is also
// returned when the library selects nothing new. The index is checked against the primary route
// first, so with 5 waypoints only 0 to 4 reach the library.
bool RouteLibraryDialogs::SteppedToNextAlternative()
{
    const routemonitor::RouteMonitorState& s = form_.RouteMonitoringWork().Monitor().State();
    const int32_t to = s.ToWaypoint;
    if (!s.RouteMonitoringOn || to < 0 || to >= core::PrimaryRoute.count || !library_.WPHasAlternatives(to)) return false;
    if (library_.SelectNextWPAlternative(to) && window_.ObjectListExists()) window_.RecalculateRoute();
    return true;
}

void RouteLibraryDialogs::RouteOptionsCommand()
{
    // A route of the store has no library options: the command leaves it as it is.
    if (!library_.Enabled || !LibraryRouteIsPrimary()) return;
    if (Options->isVisible()) {
        CloseOptions();
        return;
    }
    if (WpAlts->isVisible()) WpAlts->close();
    // Type 1 does nothing more when there is no alternative to step to, while type 2 then shows
    // the options. An unknown type has only closed the alternatives window above.
    switch (library_.F1F2Type) {
    case kShowOptions: ShowOptions(); break;
    case kNextAlternative: SteppedToNextAlternative(); break;
    case kNextAlternativeElseOptions:
        if (!SteppedToNextAlternative()) ShowOptions();
        break;
    default: break;
    }
}

bool RouteLibraryDialogs::ShiftF3Done()
{
    if (!library_.Enabled || !library_.HasAlternatives()) {
        form_.btnActivateClick(nullptr);
        return true;
    }
    // False passes the key on to the caller: the library has alternatives and the options are
    // hidden.
    if (!Options->isVisible()) return false;
    CloseOptions();
    return true;
}

void RouteLibraryDialogs::ToggleRouteOptions()
{
    if (ShiftF3Done()) return;
    if (WpAlts->isVisible()) WpAlts->close();
    ShowOptions();
}

void RouteLibraryDialogs::ToggleRouteAlternatives()
{
    if (ShiftF3Done()) return;
    // The window offering the alternatives goes; the waypoint ahead steps on to its next one.
    if (WpAlts->isVisible()) WpAlts->close();
    // The result is not needed: without monitoring, or without alternatives at the waypoint ahead,
    // the key only closes the window.
    SteppedToNextAlternative();
}

void RouteLibraryDialogs::ApplyPendingSelection()
{
    if (Options->PendingSelect) Options->ApplyPendingSelection();
}

void RouteLibraryDialogs::OfferWaypointAlternatives(const routemonitor::RouteMonitorState& state,
                                                    const routemonitor::RouteMonitorOutputs& outputs, double sogKnots)
{
    // With the library or its waypoint alternatives switched off, nothing is offered and a shown
    // window is left to the officer.
    if (!library_.Enabled || !library_.WPAltEnabled) return;
    if (state.WheelOverPassed) {
        if (WpAlts->isVisible()) WpAlts->hide();
        return;
    }
    const int32_t to = state.ToWaypoint;
    // An index equal to the waypoint ahead stops a repeated offer, whether or not the window is
    // still visible. FollowTakenRoute and ClearLibraryRoute set it to -1, which allows the next
    // offer.
    if (!LibraryRouteIsPrimary() || !Shown(form_.WpPanel) || to < 0 || WpAlts->WaypointIndex == to ||
        !library_.WPHasAlternatives(to))
        return;
    // A setting of zero or less turns its own test off, and with both off every distance counts as
    // near. At 2 NM and 10 knots the time to go is 2 / 10 * 60 = 12, so a time setting of 13 is
    // near and 12 is not. At zero speed the time test fails before the division.
    const double dtg = outputs.DtgNm;
    const double distance = library_.WPAltDistance;
    const int32_t seconds = library_.WPAltSeconds;
    // The time test compares the setting with the time to go in minutes, as the setting was
    // always read.
    const bool near = (distance <= 0.0 && seconds <= 0) || (distance > 0.0 && dtg < distance) ||
                      (seconds > 0 && sogKnots > 0.0 && seconds > dtg / sogKnots * 60.0);
    if (!near) return;
    if (WpAlts->isVisible()) {
        // A window still open for an earlier waypoint is refilled in place, without a new layout.
        WpAlts->FillOptions(to);
    } else {
        form_.LayoutPanels();  // places the window at the top of the chart area
        WpAlts->show();  // filled for the waypoint ahead
    }
    form_.activateWindow();
}

bool RouteLibraryDialogs::IsShortCut(QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: break;
    case Qt::Key_Home:
    case Qt::Key_1:
    case Qt::Key_3:
        // With another keypad setting these keys are not taken as shortcuts, and false leaves them
        // to their usual handling.
        if (core::IniGlobals.enable_keypad != kKeypadWithDigits) return false;
        break;
    default: return false;
    }
    // The first visible window decides alone: if it refuses the key, the windows after it are not
    // asked.
    if (WpAlts->isVisible()) return WpAlts->IsShortCut(key);
    if (Options->isVisible()) return Options->IsShortCut(key);
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects != nullptr && Shown(objects->objectList.get())) return objects->objectList->IsShortCut(key.key());
    return false;
}

void RouteLibraryDialogs::FollowTakenRoute()
{
    if (WpAlts->isVisible()) WpAlts->hide();
    // Indexes are counted per route. If waypoint 3 of the old route had been offered, waypoint 3
    // of the new one would be passed over without this reset.
    WpAlts->WaypointIndex = -1;
    if (!Options->isVisible()) return;
    // The options can be refilled only from a loaded library route that the primary route follows;
    // otherwise they would list alternatives of a route no longer in use.
    if (LibraryRouteIsPrimary() && library_.Current.Loaded) Options->FillAlternatives();
    else HideOptions();
}

void RouteLibraryDialogs::DropLibraryRoute()
{
    if (!LibraryRouteIsPrimary()) return;
    // The list is emptied as well as the library, because the test above reads the list: a second
    // call then returns at once.
    ClearLibraryRoute();
    core::PrimaryRoute.alternatives.clear();
}

void RouteLibraryDialogs::ClearLibraryRoute()
{
    if (WpAlts->isVisible()) WpAlts->hide();
    // Forgets the last offer, so that a library route taken later can have the same waypoint index
    // offered.
    WpAlts->WaypointIndex = -1;
    HideOptions();
    library_.ClearRoute();
}

RouteLibraryDialogs* RouteLibraryDialogsOf(const TForm1& form)
{
    return form.findChild<RouteLibraryDialogs*>(QStringLiteral("RouteLibraryDialogs"), Qt::FindDirectChildrenOnly);
}

void DropLibraryRoute(TForm1& form)
{
    if (RouteLibraryDialogs* dialogs = RouteLibraryDialogsOf(form)) {
        dialogs->DropLibraryRoute();
        return;
    }
    // Without the windows, the library and the link are still cleared together, directly and under
    // the same condition.
    if (!LibraryRouteIsPrimary()) return;
    form.RouteMonitoringWork().Library().ClearRoute();
    core::PrimaryRoute.alternatives.clear();
}

void DropUnfollowedLibraryRoute(TForm1& form)
{
    // The reverse of the test in DropLibraryRoute: a primary route that follows the library keeps
    // it. Past this point the link is already empty, so only the library and its windows are left
    // to clear.
    if (LibraryRouteIsPrimary()) return;
    if (RouteLibraryDialogs* dialogs = RouteLibraryDialogsOf(form)) {
        dialogs->ClearLibraryRoute();
        return;
    }
    form.RouteMonitoringWork().Library().ClearRoute();
}

}  // namespace korvan::mainwindow
