/*
 * Makes sure the chart engine is installed before the component versions are read, in that order.
 * A failed installation is logged and the detection still runs.
 */
#include "mainwindow/links/core/ForChartSupport.h"

#include <cstdio>

#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Trace.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {

void InstalledChartSupport::DetectComponentVersions()
{
    if (const ce::HRESULT hr = ce::EngineInstall::ensureInstalled(); hr < 0) {
        // The 16 characters hold "0x", eight hex digits and the ending zero; the unsigned cast
        // prints -2147467259 as 0x80004005.
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
        win::LogError("InstalledChartSupport::DetectComponentVersions",
                      std::string("the chart engine could not be installed: ") + code);
    }
    viewinggroups::DetectComponentVersions(viewinggroups::InstalledComponentSources());
}

}  // namespace korvan::mainwindow
