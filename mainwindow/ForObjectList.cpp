/*
 * Connects the object list to the main form: it answers the list's questions about chart, clock
 * and route loading, and carries its requests on to the form, the route dialogs and the object
 * store. Taking a route, highlighting one or showing a track ends in an overlay repaint request
 * instead of drawing here. The highlighted route is held as an id and a library key, which are set
 * together.
 */
#include "mainwindow/ForObjectList.h"

#include <QToolButton>

#include <ctime>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/ForRouteEditor.h"
#include "mainwindow/ForRouteLibraryDialogs.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "routefiles/dialogs/Dlgmrloptions.h"
#include "routefiles/library/MultiRouteLibrary.h"

namespace korvan::mainwindow {

routefiles::MultiRouteLibrary* MainWindowForObjectListOfForm::OfferedRouteLibrary()
{
    // Offered only while the library is enabled and the active route is the primary one, compared
    // by address; otherwise the caller gets null.
    return library_.Enabled && core::ActiveRoute == &core::PrimaryRoute ? &library_ : nullptr;
}

ce::GeoPoint MainWindowForObjectListOfForm::ChartCentre() const { return ChartViewCentre(); }

objects::RouteLoadOptions MainWindowForObjectListOfForm::RouteLoadChoices() const
{
    objects::RouteLoadOptions options;
    options.safetyContourM = core::SettingsBlock.safety;
    // The callback captures this object, so the options must not outlive it. When there is no
    // chart view or the conversion fails, the waypoint keeps the screen coordinates it had.
    options.toScreen = [this](core::WP_typ& wp) {
        QPoint at;
        if (form_.MainView && form_.MainView->GeoToScreen({wp.lon, wp.lat}, at)) {
            wp.screenX = at.x();
            wp.screenY = at.y();
        }
    };
    return options;
}

// Seconds since 1970 in 32 unsigned bits, which suffices until 2106.
uint32_t MainWindowForObjectListOfForm::Now() const { return static_cast<uint32_t>(std::time(nullptr)); }

void MainWindowForObjectListOfForm::ReleaseRouteToolButtons()
{
    // Buttons are looked up by object name and a missing one is skipped. setChecked emits toggled
    // but not clicked.
    for (const char* name : {"btnPickRt", "btnAddRt", "btnDelRt"})
        if (auto* button = form_.findChild<QToolButton*>(name)) button->setChecked(false);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EditToolActive = false;
}

void MainWindowForObjectListOfForm::RouteTaken()
{
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_)) library->FollowTakenRoute();
    if (form_.WpDlg) form_.WpDlg->UpdateRoute(true);
    loop::RequestOverlayRepaint();
}

void MainWindowForObjectListOfForm::ConfirmRoute() { form_.RtOkExecute(nullptr); }

void MainWindowForObjectListOfForm::LayoutPanels() { form_.LayoutPanels(); }

void MainWindowForObjectListOfForm::SetHighlightedRoute(int32_t routeId, const std::string& libraryKey)
{
    highlightRouteId = routeId;
    highlightLibraryKey = libraryKey;
    loop::RequestOverlayRepaint();
}

void MainWindowForObjectListOfForm::ShowTrack(int32_t id)
{
    // Without an object store the id is dropped, yet the repaint is still requested.
    if (MarinerObjects* mariners = form_.MarinerObjectStore()) mariners->store.AddToShownList(id);
    loop::RequestOverlayRepaint();
}

bool MainWindowForObjectListOfForm::ImportLstRoute(const std::string&)
{
    notBuilt_.Note("LST route import");
    return false;
}

void MainWindowForObjectListOfForm::ExportActiveRoute() { notBuilt_.Note("route export"); }

void MainWindowForObjectListOfForm::ShowRouteOptions()
{
    RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_);
    // There is nothing to choose from when the active route has no alternatives, so the window
    // stays closed.
    if (library == nullptr || core::ActiveRoute->alternatives.empty()) return;
    form_.LayoutPanels();
    library->Options->show();
}

}  // namespace korvan::mainwindow
