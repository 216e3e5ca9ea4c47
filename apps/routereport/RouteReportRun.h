#pragma once
// The route report generator's run:
//   SrnReportRoute screen [<text> <back> <header>] | print | pdf <file>
// (the verb in any letter case; colours 0x00BBGGRR as decimal numbers). It reads
// Temp/Route/route.rpd below the program folder, then writes the screen pages
// Temp/Route/Screen/page0001.emf ... (SVG documents; the folder emptied of other files first),
// prints on the default printer, or writes the PDF through the converter. Exit code 0 after a
// success (an old error file removed); -1 after a failure, its reason in
// SrnReportRoute_error.txt in the program folder ("SrnReportRoute: " and the reason).

#include <string>
#include <vector>

namespace korvan::routereport {

inline constexpr int kRunFailed = -1;

// The run for the arguments after the program's name; the exit code.
int RunRouteReport(const std::vector<std::string>& arguments);

}  // namespace korvan::routereport
