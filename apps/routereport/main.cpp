// SrnReportRoute, the route report generator: a program without windows that the chart program
// starts for each route report job (see RouteReportRun.h).

#include "apps/routereport/RouteReportRun.h"
#include "platform/print/WindowlessRun.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: SrnReportRoute screen [<text> <back> <header>] | print | pdf <file>\n"
    "The route report generator: reads Temp/Route/route.rpd below the program folder (the folder of\n"
    "the program, or $KORVAN_HOME when set), then writes the screen pages, prints the report or\n"
    "writes it as a PDF file. The verb in any letter case; colours 0x00BBGGRR as decimal numbers.\n"
    "Exit code 0 after a success, -1 after a failure (its reason in SrnReportRoute_error.txt).\n";

}  // namespace

int main(int argc, char** argv)
{
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    return korvan::print::RunWithoutWindows(argc, argv, "SrnReportRoute", -2, korvan::routereport::RunRouteReport);
}
