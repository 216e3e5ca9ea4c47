// The camera box: camera control on or off, through the camera unit of the control-unit driver
// or, without it, with the camera's point put ahead of own ship for a camera on a serial port.

#include <QCheckBox>

#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

void TForm1::ckCameraClick(QObject*)
{
    if (!CameraLink_) return;
    CameraLink_->SwitchCameraControl(ckCamera->isChecked());
}

}  // namespace korvan::mainwindow
