#pragma once
// The two report generator programs the report viewer runs, and everything in which their jobs
// differ: the program's file, its error file, the folder of its screen pages and the texts its
// failures are told with.
//
// Both follow one contract. Command line: "screen <text> <back> <header>" (colours as signed
// decimal numbers), "print", or "pdf <file>", each given as an argument vector. Exit code 0 is
// success; on failure the program may leave its error file in the program folder, whose first
// line is the reason. A screen job leaves its pages as page0001.emf, page0002.emf ... (SVG
// documents) in its screen page folder.

#include <string>

namespace korvan::reports {

// What a job asks of the generator.
enum ReportCommand : int { kCommandNone = 0, kCommandScreen = 1, kCommandPrint = 2, kCommandPdf = 3 };
// How the last job ended, as the viewer takes it.
enum ReportEvent : int { kEventNone = 0, kEventPagesReady = 1, kEventPrinted = 2, kEventPdfSaved = 3, kEventFailed = 4 };

struct ReportGenerator {
    const char* program;       // beside the main program's file
    const char* errorFile;     // in the program folder
    const char* dataFolder;    // below the program folder: Temp/Charts, Temp/Route
    const char* managerName;   // "charts", "route": in the manager's own texts
    const char* generatorName; // "charts", "route": in the worker's texts
    const char* reportName;    // "chart", "route": "Exception when generating chart report."
};

inline constexpr ReportGenerator kChartsGenerator{"Repolin", "Repolin_error.txt", "Temp/Charts", "charts", "charts", "chart"};
inline constexpr ReportGenerator kRouteGenerator{"SrnReportRoute", "SrnReportRoute_error.txt", "Temp/Route", "route", "route", "route"};

// The longest reason taken from an error file, in bytes.
inline constexpr std::size_t kErrorReasonLimit = 500;

}  // namespace korvan::reports
