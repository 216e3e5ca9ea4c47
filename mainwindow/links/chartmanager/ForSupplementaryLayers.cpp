/*
 * Passes the questions and switches of the supplementary layers on to the chart views and the tide
 * manager. Each of these may be absent: a query then answers false and a switch does nothing,
 * without keeping the wish for later.
 */
#include "mainwindow/links/chartmanager/ForSupplementaryLayers.h"

#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "tides/TTManager.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {

bool OverlaysOfWindow::AioToolkitPresent() const
{
    // Needs both a component version above 0 and a main view that holds the layer manager; the
    // version is tested first.
    return viewinggroups::AioSdkVersion > 0 && form_.MainView && form_.MainView->holdsAioLayerManager();
}

bool OverlaysOfWindow::MainViewExists() const { return form_.MainView != nullptr; }

bool OverlaysOfWindow::AioShown() const { return form_.MainView && form_.MainView->aioShown(); }

bool OverlaysOfWindow::AioAttached() const { return form_.MainView && form_.MainView->aioAttached(); }

void OverlaysOfWindow::SetAioShown(bool shown)
{
    if (form_.MainView) form_.MainView->SetAioShown(shown);
}

bool OverlaysOfWindow::TideServerPresent() const { return form_.TideManager && form_.TideManager->ServerPresent; }

bool OverlaysOfWindow::TideMapDataActive() const { return form_.TideManager && form_.TideManager->IsMapDataActive(); }

void OverlaysOfWindow::SetTideMapDataActive(bool active)
{
    if (form_.TideManager) form_.TideManager->SetMapDataActive(active);
}

void OverlaysOfWindow::SetPiracyLayerShown(bool shown)
{
    // Unlike the AIO switch, which reaches the main view alone, this one goes to three views,
    // skipping those that do not exist.
    for (chartview::MapView* view : {form_.MainView.get(), form_.OverviewView.get(), form_.ThirdView.get()})
        if (view) view->SetPiracyLayerShown(shown);
}

}  // namespace korvan::mainwindow
