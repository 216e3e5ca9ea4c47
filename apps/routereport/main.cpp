// SrnReportRoute, the route report generator: a program without windows that the chart program
// starts for each route report job (see RouteReportRun.h).

#include "apps/routereport/RouteReportRun.h"
#include "platform/print/WindowlessRun.h"

int main(int argc, char** argv)
{
    return korvan::print::RunWithoutWindows(argc, argv, "SrnReportRoute", -2, korvan::routereport::RunRouteReport);
}
