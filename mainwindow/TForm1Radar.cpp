// The radar overlay button.

#include <QToolButton>

#include "mainwindow/ForRadarOverlay.h"
#include "mainwindow/TForm1.h"
#include "targets/radar/RadarManager3.h"

namespace korvan::mainwindow {

// The twin is in step before this runs. Down: the echoes are laid over the main chart view as
// soon as the radar transmits; up: they go.
void TForm1::RadarExecute(QObject*)
{
    if (!RadarManager || !RadarOverlay_) return;
    if (RadarBtn && RadarBtn->isChecked()) RadarManager->Start(RadarOverlay_.get(), "");
    else {
        RadarManager->Stop();
        if (RadarDlg) RadarDlg->hide();
    }
}

}  // namespace korvan::mainwindow
