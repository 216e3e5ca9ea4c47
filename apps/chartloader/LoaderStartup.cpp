/*
 * Drives the engine set through its start-up and ties it to the chart loading window. The engine
 * set runs the sequence and calls back into hooks made here, which write to the splash, show
 * certificate problems and clear the old catalogue log before the importer is made. What it
 * reports afterwards decides the rest: a stop result with its box, or links handed to the window
 * and "Ready". An exception on the way is logged and leaves the result as it stood.
 */
#include "apps/chartloader/LoaderStartup.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "chartloading/dialogs/ChartLoaderNames.h"
#include "apps/chartloader/Splash.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/engines/ChartLoadingEngineSet.h"
#include "chartloading/window/SetupOfMedium.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartsupport/ChartSupportHelpers.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartloader {

namespace {

namespace fs = std::filesystem;

void Box(const std::string& text) { vcl::ShowMessageBox(text, chartloading::kBoxCaption, vcl::MB_OK | vcl::MB_SYSTEMMODAL); }

// A path as the registry gives it ("C:\Temp\") on this machine's drive map.
fs::path LocalPath(std::string text)
{
    for (char& c : text)
        if (c == '\\') c = '/';
    // "C:\Temp\V3CatMgr.log" arrives here as "C:/Temp/V3CatMgr.log": the letter picks the folder
    // mapped to C, and relative_path() strips the root from "/Temp/V3CatMgr.log". Joined with its
    // root, the right-hand path would replace the drive's folder instead of extending it.
    if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
        const win::PlatformSettings settings = win::LoadPlatformSettings();
        const auto drive = settings.drives.find(char(std::toupper(static_cast<unsigned char>(text[0]))));
        // An unmapped drive gives the empty path, which names no file, so the caller removes
        // nothing.
        if (drive == settings.drives.end()) return {};
        return drive->second / fs::path(text.substr(2)).relative_path();
    }
    return text;
}

}  // namespace

void RemoveCatalogueLog()
{
    try {
        const std::string folder = chartsupport::ReadHklmString("SOFTWARE\\C-Map", "TempFilesPath");
        if (folder.empty()) return;
        // The name is appended as it stands: the value ends in its separator.
        const fs::path log = LocalPath(folder + "V3CatMgr.log");
        // With an error code a file that is absent or cannot be removed does not throw; the catch
        // is left for the steps before.
        std::error_code error;
        const fs::file_status status = fs::symlink_status(log, error);
        if (!error && (fs::is_regular_file(status) || fs::is_symlink(status))) fs::remove(log, error);
    } catch (const std::exception& e) {
        win::Trace("RemoveCatalogueLog", e.what());
    }
}

LoaderStartupResult LoaderStartup(chartloading::TCIMainWin& window, chartloading::ChartLoadingEngineSet& engines,
                                  TfrmSplash* splash)
{
    LoaderStartupResult result;
    const auto line = [splash](const std::string& text) {
        if (splash != nullptr) splash->SplashAddLine(text, false);
    };
    try {
        chartloading::EngineStartupSteps steps;
        steps.status = line;
        steps.stopOnFailure = true;
        // The hooks hold references to `line` and `result`, locals of this call, so they must not
        // be called after it returns.
        steps.beforeSenc = [&] {
            if (viewinggroups::AioSdkVersion > 0) line("Initializing Navtor components...");
        };
        steps.afterManager = [&] {
            const sorna::NavtorS63Manager* facade = sorna::TheNavtorS63Manager;
            if (facade == nullptr || !facade->m_bAvailable) line("WARNING: Navtor components not installed, AIO loading is unavailable.");
        };
        steps.beforeImporter = [&](const chartimport::ChartImportStartup& sofar) {
            // Certificate trouble does not stop the sequence. The flag stays set even when a later
            // step fails, so it can stand beside `stopped`.
            if (!sofar.certificateProblem.empty()) {
                Box(sofar.certificateProblem);
                result.showCertificates = true;
            }
            RemoveCatalogueLog();
        };
        const bool made = engines.Initialize(steps);
        const chartimport::ChartImportStartup& startup = engines.Startup();
        // Two kinds of stop: a component that could not be made, where ManagerMade() tells which
        // of the two, and a start-up that ran but failed with a text of its own.
        if (!made) {
            Box(!engines.ManagerMade() ? "Startup Error: Unable to create S-63 components!"
                                       : "Startup Error: Unable to create S-57 components!");
            result.stopped = true;
            return result;
        }
        if (startup.failed) {
            Box(startup.failure);
            result.stopped = true;
            return result;
        }

        chartloading::ChartLoadingEngines links;
        // These are pointers into the engine set, so it has to outlive the window's use of them.
        links.manager = engines.Manager();
        links.importer = engines.Importer();
        links.progress = &engines.Progress();
        links.jobs = engines.ChartJobs();
        const sorna::NavtorS63Manager* facade = engines.Senc().Facade();
        links.toolkitAvailable = facade != nullptr && facade->m_bAvailable;
        links.sencWorker = engines.Senc().Worker();
        // The boxes are shown: the window's own start-up message stays empty.
        chartimport::ChartImportStartup shown = startup;
        shown.message.clear();
        window.ProgramName = chartloading::kProgramName;
        // It holds nothing of its own: it reads the program's set-up while that exists.
        static chartloading::SetupOfMedium mediumSetup;
        // Being static, the adapter keeps its address after this function returns; without a
        // set-up the window gets null.
        window.SetDatabaseSetup(engines.Setup() != nullptr ? &mediumSetup : nullptr);
        window.InitializeChartLoading(links, shown);
        engines.ConnectChartLoadingWindow(&window);
        line("Ready");
        if (splash != nullptr && !splash->KeepOpen()) splash->hide();
    } catch (const std::exception& e) {
        // The sequence ends at the failing step; the program goes on with what was set up.
        win::LogError("LoaderStartup", e.what());
    }
    return result;
}

}  // namespace korvan::chartloader
