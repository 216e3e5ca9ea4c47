// The main window's routing tool button and the weather routing window it opens.

#include <QSignalBlocker>
#include <QToolButton>

#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/weatherrouting/ForRoutingWindow.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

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
    const bool shown = window && window->isVisible();
    for (QToolButton* button : {btnSWRouting, btnSWRouting2}) {
        const QSignalBlocker quiet(button);
        button->setChecked(shown);
    }
}

void TForm1::RefreshRoutingButton()
{
    const weatherrouting::TSWRoutingDlg* window = weatherrouting::SWRoutingDlg();
    const bool enabled = window && window->IsRoutingEnabled();
    for (QToolButton* button : {btnSWRouting, btnSWRouting2}) {
        if (button->isHidden() == enabled) button->setHidden(!enabled);
        if (button->isEnabled() != enabled) button->setEnabled(enabled);
    }
    const weatherrouting::SWRoutingManager* manager = weatherrouting::SWRoutingManagerInstance;
    const bool routeData = enabled && manager && manager->HasRouteData(1);
    if (routeData == RoutingDataPictureShown) return;
    RoutingDataPictureShown = routeData;
    ShowToolBarPictures();
}

void TForm1::LoadRouteRoutingData()
{
    if (RoutingWindowOfMainWindow* routing = CompositionRoot::RoutingWindowOf(*this)) routing->LoadRouteRoutingData();
}

}  // namespace korvan::mainwindow
