/*
 * Gathers a fresh snapshot for the navigation tool painters on each call: marker values from the
 * main window, tool visibility from its four panels, and own ship through the overlay's reading,
 * so both work from the same position rule.
 */
#include "mainwindow/links/overlay/ForNavigationTools.h"

#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

// A panel that does not exist counts as hidden.
bool Shown(const QWidget* panel) { return panel != nullptr && panel->isVisible(); }

}  // namespace

overlay::NavigationToolsForOverlay MainWindowForNavigationTools::NavigationTools() const
{
    const overlay::OwnShipForOverlay own = overlay_.OwnShip();
    return {.markers = form_.BearingRangeMarkers_,
            .eblShown = {Shown(form_.pnEBL1), Shown(form_.pnEBL2)},
            .vrmShown = {Shown(form_.pnVRM1), Shown(form_.pnVRM2)},
            .ownPosition = own.position,
            .ownPositionValid = own.positionValid};
}

}  // namespace korvan::mainwindow
