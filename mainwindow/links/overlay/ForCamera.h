#pragma once
// What the camera layer reads: the camera link's switch, status and view, and own ship.

#include "overlay/navtools/CameraLayer.h"

namespace korvan::mainwindow {

class TForm1;
class MainWindowForOverlay;

class MainWindowForCamera final : public overlay::ProgramForCamera {
public:
    MainWindowForCamera(const TForm1& form, const MainWindowForOverlay& overlay) : form_(form), overlay_(overlay) {}
    overlay::CameraForOverlay Camera() const override;

private:
    const TForm1& form_;
    const MainWindowForOverlay& overlay_;
};

}  // namespace korvan::mainwindow
