/*
 * Copies the camera link's state, own ship's position validity and the window colour into one
 * record for the camera layer, read afresh at each call.
 */
#include "mainwindow/links/overlay/ForCamera.h"

#include <QPalette>

#include "mainwindow/TForm1.h"
#include "mainwindow/camera/CameraLink.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "outside/chartengine/draw/ColourTable.h"

namespace korvan::mainwindow {

overlay::CameraForOverlay MainWindowForCamera::Camera() const
{
    overlay::CameraForOverlay camera;
    // Without a camera link the layer gets the record's defaults, and neither own ship nor the
    // palette is asked.
    if (form_.CameraLink_ == nullptr) return camera;
    const camera::CameraLinkState& link = form_.CameraLink_->State();
    camera.controlOn = link.controlOn;
    camera.mode = link.status;
    camera.targetSet = link.viewPointSet;
    camera.target = link.viewPoint;
    // The unit's pan is the bearing it looks along, as the view point is placed.
    camera.directionDeg = link.panDeg;
    camera.fieldOfViewDeg = link.fieldOfViewDeg;
    camera.ownPositionValid = overlay_.OwnShip().positionValid;
    camera.windowColour = ce::toColorRef(form_.palette().color(QPalette::Base));
    return camera;
}

}  // namespace korvan::mainwindow
