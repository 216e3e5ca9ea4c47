// SrnReportRoute, the route report generator: a program without windows that the chart program
// starts for each route report job (see RouteReportRun.h).

#include <QGuiApplication>

#include <cstdlib>
#include <exception>

#include "apps/routereport/RouteReportRun.h"
#include "platform/print/ReportFonts.h"
#include "platform/win/Trace.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        QGuiApplication app(argc, argv);
        korvan::print::UseReportFonts();
        return korvan::routereport::RunRouteReport(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        korvan::win::LogError("SrnReportRoute", e.what());
        return -2;
    }
}
