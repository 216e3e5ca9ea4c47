#include "mainwindow/root/ProgramLinks.h"

#include "mainwindow/TForm1.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::mainwindow {

void ProgramLinks::ConnectForWeatherDownload()
{
    std::vector<std::string_view> missing;
    if (form_.WeatherDownload) {
        form_.WeatherDownload->Connect({.window = &noWeatherWindow_, .overlay = &noWeatherOverlay_});
        missing = form_.WeatherDownload->Needs().Missing();
    } else {
        missing.push_back("the weather download manager");
    }
    RequireConnected("weather download", missing);
}

}  // namespace korvan::mainwindow
