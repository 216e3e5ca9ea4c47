#include "mainwindow/root/ProgramLinks.h"

#include "mainwindow/TForm1.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::mainwindow {

void ProgramLinks::ConnectForWeatherDownload()
{
    std::vector<std::string_view> missing;
    if (form_.WeatherDownload) {
        form_.WeatherDownload->Connect({.window = &weatherWindowForDownload_, .overlay = &weatherOverlayForDownload_});
        missing = form_.WeatherDownload->Needs().Missing();
    } else {
        missing.push_back("the weather download manager");
    }
    // The weather window (made with the program's windows) finds the main window through this;
    // its layer draws the selected forecast's area and the weather at the cursor.
    weather::ConnectWeatherWindow({.mainWindow = &weatherWindow_});
    for (std::string_view name : weather::WeatherWindowConnections().Missing()) missing.push_back(name);
    overlayLayers_.Set(overlay::OverlayLayer::WeatherValues, weatherValues_);
    // The weather routing window (made with the program's windows) reaches the main window's
    // message panel, routing button and layout through this.
    weatherrouting::ConnectRoutingWindow({.mainWindow = &routingWindow_});
    for (std::string_view name : weatherrouting::RoutingWindowConnections().Missing()) missing.push_back(name);
    RequireConnected("weather download", missing);
}

}  // namespace korvan::mainwindow
