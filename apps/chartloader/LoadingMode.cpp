/*
 * Settles the mode from two facts, the wish in the settings file and the toolkit version found on
 * the machine. The order matters: installation, then detection, then the comparison that reads the
 * detected version.
 */
#include "apps/chartloader/LoadingMode.h"

#include <exception>
#include <string>

#include "outside/chartengine/store/EngineInstall.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartloader {

ChartLoadingMode SelectChartLoadingMode()
{
    // The engine's version is read from its installation, made here at a first start.
    if (const ce::HRESULT hr = ce::EngineInstall::ensureInstalled(); hr < 0)
        win::LogError("SelectChartLoadingMode", "the chart engine could not be installed: " + std::to_string(hr));
    // Fills AioSdkVersion, which is read below. It runs even when the installation above failed,
    // since that is only logged.
    viewinggroups::DetectComponentVersions(viewinggroups::InstalledComponentSources());
    bool navtorWanted = false;
    try {
        navtorWanted = win::IniFile(win::ProgramPath("Brisline.ini")).ReadBool("Setup", "use_navtor_sdk", false);
    } catch (const std::exception& e) {
        win::LogError("SelectChartLoadingMode", e.what());
        return ChartLoadingMode::CMap;
    }
    // Version 0 means no toolkit: use_navtor_sdk=1 then gives the box and CMap, while
    // use_navtor_sdk=0 gives CMap without a box.
    if (navtorWanted && viewinggroups::AioSdkVersion == 0) {
        vcl::ShowMessageBox("Configured Navtor chart loading mode is not available\nReverting to C-Map chart loading mode.",
                            "KORVAN", vcl::MB_OK | vcl::MB_SYSTEMMODAL);
        return ChartLoadingMode::CMap;
    }
    return navtorWanted ? ChartLoadingMode::Navtor : ChartLoadingMode::CMap;
}

}  // namespace korvan::chartloader
