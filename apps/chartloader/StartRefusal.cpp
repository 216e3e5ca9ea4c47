/*
 * Looks on the bus for two windows of one class that differ in title, the running loader first and
 * then the main program, and stops at the first one found with its box.
 */
#include "apps/chartloader/StartRefusal.h"

#include <cstdio>

#include "chartloading/dialogs/ChartLoaderNames.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/RuntimeFolder.h"

namespace korvan::chartloader {

bool StartRefused()
{
    if (const win::HWND running = win::FindWindow(kApplicationClass, chartloading::kProgramName); running != 0) {
        // The bits above the low eight of the handle are the process: 315905 >> 8 is 1234.
        std::fprintf(stderr, "Chartivo: another instance runs (process %lld, on the bus %s); this one ends.\n",
                     static_cast<long long>(running >> 8), win::RuntimeFolder().string().c_str());
        vcl::ShowMessageBox(kLoaderRunsText, chartloading::kBoxCaption, vcl::MB_OK | vcl::MB_SYSTEMMODAL);
        return true;
    }
    if (win::FindWindow(kApplicationClass, kMainProgramTitle) != 0) {
        vcl::ShowMessageBox(kMainProgramRunsText, chartloading::kBoxCaption, vcl::MB_OK | vcl::MB_SYSTEMMODAL);
        return true;
    }
    return false;
}

}  // namespace korvan::chartloader
