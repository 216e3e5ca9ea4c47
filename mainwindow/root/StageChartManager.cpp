/*
 * Connects the chart manager, chart windows and route editor to the link objects held by
 * ProgramLinks, then reads the connections back. Each link that did not take adds a name to one
 * list, and RequireConnected receives that list at the end. A null chart manager therefore skips
 * its connecting steps but still shows up in the list.
 */
#include "mainwindow/root/ProgramLinks.h"



#include "aio/AioNeeds.h"
#include "mainwindow/TForm1.h"
#include "objects/windows/TWpDlg.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {

void ProgramLinks::ConnectForChartManager()
{
    // Holds views, not copies, so each name must outlive the RequireConnected call; string
    // literals do.
    std::vector<std::string_view> missing;
    // Before the chart views: the main view's AIO layer manager takes the portrayal manager.
    navtor::Connect({&chartForAio_});
    for (std::string_view name : navtor::ConnectedNeeds().Missing()) missing.push_back(name);
    if (form_.ChartManager) form_.ChartManager->ConnectSupplementaryLayers(overlaysForSupplementary_, win::ProgramFolder());
    if (!form_.ChartManager || !form_.ChartManager->SupplementaryLayersConnected())
        missing.push_back("chart manager: supplementary layers");
    if (form_.ChartManager) form_.ChartManager->SetWeatherLayer(&weather_);
    if (!form_.ChartManager || !form_.ChartManager->WeatherLayerConnected()) missing.push_back("chart manager: weather layer");
    // With no chart manager this block is skipped, and the three checks around it add three names:
    // supplementary layers, weather layer and route generation engine.
    if (form_.ChartManager) {
        // Only the exact value "off" selects noRouteEngine_; an absent key reads as "on".
        const bool engineOff = win::LoadPlatformSettings().Outside("croutes", "on") == "off";
        // The cast gives both branches the common base type, which the conditional needs to yield
        // one reference.
        form_.ChartManager->RoutesManager().ConnectEngineInstall(engineOff ? static_cast<croutes::RouteEngineInstall&>(noRouteEngine_)
                                                                           : chartRouteEngine_);
        form_.ChartManager->RoutesManager().ConnectEngineVersion(viewinggroups::CMapEngineVersion);
    }
    if (!form_.ChartManager || !form_.ChartManager->RoutesManager().EngineInstallConnected())
        missing.push_back("chart manager: route generation engine");
    form_.ConnectDisplaySettings(&windowForDisplay_);
    form_.ConnectBlinkTimer(&windowForBlinkTimer_);
    form_.CreateChartWindows(windowForChartWindows_, windowForChartWindows_);
    if (!form_.DisplaySettingsConnected()) missing.push_back("main window: display settings");
    if (!form_.BlinkTimerConnected()) missing.push_back("main window: blink timer");
    if (!form_.CM93Inspector) missing.push_back("main window: object inspector");
    if (!form_.Cm93Update) missing.push_back("main window: update panel");
    form_.CreateRouteEditor(programForRouteEditor_, windowForRouteEditor_);  // Route editor
    // etaList_ comes from ConnectForMainWindow; without it this step is skipped unreported here,
    // and ConnectForSettings lists it.
    if (etaList_) etaList_->FollowRouteEditor(*form_.WpDlg);  // the ETA list stands above it
    if (!form_.WpDlg) missing.push_back("main window: route editor");
    RequireConnected("chart manager", missing);
}

}  // namespace korvan::mainwindow
