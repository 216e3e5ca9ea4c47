// The route bar's weather routing button and the weather routing window it opens.

#include <QSignalBlocker>
#include <QToolButton>

#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/weatherrouting/ForRoutingWindow.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

// A visible window is hidden. A hidden one opens on its table when the manager has route data and
// on its request page otherwise. If the window or the manager is missing, nothing opens.
void TForm1::btnSWRoutingClick(QObject*)
{
    weatherrouting::TSWRoutingDlg* window = weatherrouting::SWRoutingDlg();
    weatherrouting::SWRoutingManager* manager = weatherrouting::SWRoutingManagerInstance;
    if (window && manager) {
        if (window->isVisible()) window->hide();
        else if (manager->HasRouteData(0)) window->ShowTable();
        else window->ShowRequestPage();
    }
    // The button shows whether the window does, whatever the click made of it.
    const QSignalBlocker quiet(btnSWRouting);
    // A missing window leaves the button up. The blocker keeps this correction from emitting a
    // toggle signal of its own.
    btnSWRouting->setChecked(window && window->isVisible());
}

void TForm1::RefreshRoutingButton()
{
    const weatherrouting::TSWRoutingDlg* window = weatherrouting::SWRoutingDlg();
    const bool enabled = window && window->IsRoutingEnabled();
    // Equality means a mismatch here: a button that is hidden (true) while routing is enabled
    // (true) gets shown. The test uses the button's own hidden flag, so a hidden parent bar does
    // not disturb it.
    if (btnSWRouting->isHidden() == enabled) btnSWRouting->setHidden(!enabled);
    if (btnSWRouting->isEnabled() != enabled) btnSWRouting->setEnabled(enabled);
    const weatherrouting::SWRoutingManager* manager = weatherrouting::SWRoutingManagerInstance;
    const bool routeData = enabled && manager && manager->HasRouteData(1);
    // The last picture state is remembered, so the route bar's pictures are redrawn only when it
    // changes.
    if (routeData == RoutingDataPictureShown) return;
    RoutingDataPictureShown = routeData;
    ShowRouteBarPictures();
}

void TForm1::LoadRouteRoutingData()
{
    if (RoutingWindowOfMainWindow* routing = CompositionRoot::RoutingWindowOf(*this)) routing->LoadRouteRoutingData();
}

}  // namespace korvan::mainwindow
