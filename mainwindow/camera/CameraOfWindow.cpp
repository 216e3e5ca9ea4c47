/*
 * Answers the camera link's questions from the form, the own-ship state and the global sensor and
 * target tables, and carries its box and error actions back to the window. Apart from the box and
 * its switch it stores nothing, so each call returns the values of that moment.
 */
#include "mainwindow/camera/CameraOfWindow.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <string>

#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

void CameraOfWindow::UncheckCameraBox()
{
    form_.ckCamera->setChecked(false);
    // The link's switch is cleared along with the box, so the two agree; no off command is sent
    // from here.
    form_.CameraLink_->State().controlOn = false;
}

void CameraOfWindow::ShowCameraError(int32_t code)
{
    vcl::ShowMessageBox("Errorcode: " + std::to_string(code), "Camera control error!",
                        vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
}

ce::GeoPoint CameraOfWindow::Sensor1Point() const { return sentences::PositionSensors[0].position; }

ce::GeoPoint CameraOfWindow::OwnShipPoint() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    // Longitude goes first.
    return ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
}

double CameraOfWindow::OwnHeadingDeg() const { return sentences::OwnShipSensors.headingForCalculations; }

double CameraOfWindow::DisplayCourseDeg() const { return form_.MainLoopWork().ownShip.State().displayCourseDeg; }

float CameraOfWindow::PixelsPerNm() const { return form_.PixelsPerNm; }

int CameraOfWindow::SmallerScreenSidePx() const
{
    const QScreen* screen = form_.screen() != nullptr ? form_.screen() : QGuiApplication::primaryScreen();
    // Without any screen the side is 0, and with a known chart scale the link then puts the view
    // point at distance 0.
    return screen != nullptr ? std::min(screen->geometry().width(), screen->geometry().height()) : 0;
}

QPoint CameraOfWindow::ScreenPointOf(const ce::GeoPoint& point) const
{
    // Stays (-1, -1), the link's mark for no screen point, while there is no main view.
    QPoint screen(-1, -1);
    if (form_.MainView) form_.MainView->GeoToScreen(point, screen);
    return screen;
}

std::optional<ce::GeoPoint> CameraOfWindow::TargetPosition(int32_t slot) const
{
    // Checked before the index is used, since a negative slot cast to size_t would become a huge
    // one.
    if (!sentences::IsUsedTargetSlot(slot)) return std::nullopt;
    return sentences::TargetTable[size_t(slot)].Pos;
}

}  // namespace korvan::mainwindow
