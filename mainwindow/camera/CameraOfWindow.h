#pragma once
// The main window's side of the camera link: the camera box, the camera error box, own ship
// and the main chart view.

#include "mainwindow/camera/CameraLink.h"

namespace korvan::mainwindow {

class TForm1;

class CameraOfWindow final : public camera::CameraWindow {
public:
    explicit CameraOfWindow(TForm1& form) : form_(form) {}
    void UncheckCameraBox() override;
    void ShowCameraError(int32_t code) override;
    ce::GeoPoint Sensor1Point() const override;
    ce::GeoPoint OwnShipPoint() const override;
    double OwnHeadingDeg() const override;
    double DisplayCourseDeg() const override;
    float PixelsPerNm() const override;
    int SmallerScreenSidePx() const override;
    QPoint ScreenPointOf(const ce::GeoPoint& point) const override;
    std::optional<ce::GeoPoint> TargetPosition(int32_t slot) const override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
