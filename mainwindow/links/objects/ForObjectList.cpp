#include "mainwindow/links/objects/ForObjectList.h"

#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "core/state/WaypointMarkers.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/keys/OperatorKeys.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"
#include "routefiles/dialogs/Dlgmrloptions.h"
#include "routefiles/library/MultiRouteLibrary.h"

namespace korvan::mainwindow {

namespace {
// Ticks of the ten-second timer before an imported route goes to the partner station.
constexpr int kImportedRouteTicks = 30;
}  // namespace

routefiles::MultiRouteLibrary* MainWindowForObjectListOfForm::OfferedRouteLibrary()
{
    return library_.Enabled && core::ActiveRoute == &core::PrimaryRoute ? &library_ : nullptr;
}

// The route taken is checked as it now runs, with no waypoint marked.
bool MainWindowForObjectListOfForm::TakeLibraryRoute(const std::string& libraryKey)
{
    if (!form_.RouteMonitoringWork().TakeLibraryRoute(libraryKey)) return false;
    core::ClearWaypointMarkers();
    form_.StartRouteCheck();
    return true;
}

// The listed routes' distances are taken from the main view's centre, as the position windows
// take it.
ce::GeoPoint MainWindowForObjectListOfForm::ChartCentre() const
{
    if (MarinerObjects* objects = form_.MarinerObjectStore()) return MainWindowForPositionWindowOfForm(form_, *objects).ChartCentre();
    return ChartViewCentre();
}

objects::RouteLoadOptions MainWindowForObjectListOfForm::RouteLoadChoices() const
{
    objects::RouteLoadOptions options = objects::StationRouteLoadOptions();
    options.toScreen = [this](core::WP_typ& wp) {
        QPoint at;
        if (form_.MainView && form_.MainView->GeoToScreen({wp.lon, wp.lat}, at)) {
            wp.screenX = at.x();
            wp.screenY = at.y();
        }
    };
    return options;
}

uint32_t MainWindowForObjectListOfForm::Now() const { return static_cast<uint32_t>(std::time(nullptr)); }

int MainWindowForObjectListOfForm::EditToolState() const
{
    return form_.ChartClicks != nullptr ? form_.ChartClicks->State.ObjectDeleteMode : 0;
}

// Back to idle the track delete notice goes too.
void MainWindowForObjectListOfForm::SetEditToolState(int state)
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.ObjectDeleteMode = state;
    if (state == 0)
        if (MarinerObjects* mariners = form_.MarinerObjectStore()) mariners->store.links.TrackDeleteNotice = false;
}

void MainWindowForObjectListOfForm::ReleaseRouteToolButtons()
{
    for (const char* name : {"btnPickRt", "btnAddRt", "btnDelRt"})
        if (auto* button = form_.findChild<QToolButton*>(name)) button->setChecked(false);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EditToolActive = false;
}

bool MainWindowForObjectListOfForm::RouteReplicationActive() const { return form_.ReplicationActive; }

void MainWindowForObjectListOfForm::SetRouteForward(bool forward)
{
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.RouteForward = forward;
}

void MainWindowForObjectListOfForm::RouteTaken()
{
    // A route imported while routes are replicated is stored marked for the partner station
    // (27), which it reaches at the end of the countdown.
    objects::IdRecord taken;
    if (form_.ReplicationActive && core::ActiveRoute->routeId != 0 &&
        userData_.data.Store().ReadHeader(objects::kKindRoute, core::ActiveRoute->routeId, taken) == rec::kNoError &&
        taken.type == objects::kReplicatedRouteType)
        userData_.window.SetReplicationCountdown(kImportedRouteTicks);
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_)) library->FollowTakenRoute();
    if (form_.WpDlg) {
        form_.WpDlg->Table().NoteRouteTaken();  // sent to the other stations as a route taken
        form_.WpDlg->UpdateRoute(true);
    }
    loop::RequestOverlayRepaint();
}

void MainWindowForObjectListOfForm::ConfirmRoute() { form_.RtOkExecute(nullptr); }

void MainWindowForObjectListOfForm::UpdateDataCopyOptions() { form_.UpdateDataCopyOptions(); }

void MainWindowForObjectListOfForm::LayoutPanels() { form_.LayoutPanels(); }

void MainWindowForObjectListOfForm::SetHighlightedRoute(int32_t routeId, const std::string& libraryKey)
{
    highlightRouteId = routeId;
    highlightLibraryKey = libraryKey;
    loop::RequestOverlayRepaint();
}

void MainWindowForObjectListOfForm::ShowTrack(int32_t id)
{
    if (MarinerObjects* mariners = form_.MarinerObjectStore()) mariners->store.AddToShownList(id);
    loop::RequestOverlayRepaint();
}

// The first route of the file is stored (beside a twin already in the store) and becomes the
// route in the editor; the operator is told which route came in, or that none did.
bool MainWindowForObjectListOfForm::ImportLstRoute(const std::string& path)
{
    objects::CopySelection selection;
    selection.kinds.routes = true;
    userData_.data.BeginRun();
    const objects::CopyOutcome outcome = userData_.copy.Import(path, selection, true, {});
    core::R_typ& route = *core::ActiveRoute;
    if (outcome.firstRouteId != 0) TakeStoredRoute(form_, route, outcome.firstRouteId);
    ShowRouteFileImport(path, outcome.firstRouteId, std::string(route.name, strnlen(route.name, sizeof route.name)),
                        outcome.error);
    return outcome.firstRouteId != 0;
}

// The text window keeps the route format last used; without it nothing can be exported.
void MainWindowForObjectListOfForm::ExportActiveRoute()
{
    if (objects::TDlgFileEdit* text = TextWindowOf(form_)) text->ExportActiveRoute();
    else win::LogError("TDbObj::btnExportClick", "no text window to export the route through");
}

bool MainWindowForObjectListOfForm::OperatorKeyPressed(int key) { return mainwindow::OperatorKeyPressed(form_, key); }

void MainWindowForObjectListOfForm::ShowRouteOptions()
{
    RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_);
    if (library == nullptr || core::ActiveRoute->alternatives.empty()) return;
    form_.LayoutPanels();
    library->Options->show();
}

}  // namespace korvan::mainwindow
