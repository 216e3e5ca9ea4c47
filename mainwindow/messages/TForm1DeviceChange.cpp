// Volumes that arrive or leave: the service-mode markers are looked for again, the chart and
// overlay load folders follow an arriving volume, and a removal redraws the chart.

#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/messages/VolumeArrival.h"
#include "mainwindow/loop/MainLoopState.h"

namespace korvan::mainwindow {

win::LRESULT TForm1::OnDeviceChange(const win::WindowMessage& message)
{
    const uint32_t unitMask = uint32_t(message.lParam);
    if (message.wParam == kDeviceArrival) {
        CheckServiceMode();
        const std::string drive = VolumeDriveText(unitMask);
        const std::string charts = RetargetToDrive(core::IniGlobals.latest_chart_load_path, drive);
        const std::string overlay = RetargetToDrive(core::IniGlobals.latest_aio_load_path, drive);
        StartChartUpdateMonitor(charts, overlay);
    } else if (message.wParam == kDeviceRemoveComplete) {
        CheckServiceMode();
        loop::RequestViewChanged();
        loop::RequestFullRedraw();
    }
    return 1;
}

}  // namespace korvan::mainwindow
