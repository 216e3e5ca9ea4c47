// Repolin, the chart report printer: a program without windows that the chart program starts
// for each chart update status report (see TMainWin.h). Exit code 0 after a success, -1 after
// a failure (its reason in Repolin_error.txt), -2 when the program could not start.

#include <QGuiApplication>

#include <cstdlib>
#include <exception>
#include <memory>

#include "apps/repolin/TMainWin.h"
#include "apps/repolin/TReportCharts.h"
#include "platform/print/ReportFonts.h"
#include "platform/win/ProgramUsage.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/Trace.h"

namespace {

constexpr const char* kUsage =
    "Usage: Repolin screen [<text colour> <background colour> <header background colour>] | print | pdf <file>\n"
    "The chart report printer, which the main program starts for each chart update status report: it\n"
    "reads the report's exchange files in the program folder (the folder of the program, or\n"
    "$KORVAN_HOME when set), then writes the screen pages, prints the report or writes it as a PDF\n"
    "file. The verb in any letter case; colours 0x00BBGGRR as decimal numbers. Exit code 0 after a\n"
    "success, -1 after a failure (its reason in Repolin_error.txt).\n";

}  // namespace

int main(int argc, char** argv)
{
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    // It shows nothing: without a display it paints offscreen.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        QGuiApplication app(argc, argv);
        korvan::print::UseReportFonts();
        korvan::win::QuitOnTerminationSignals();
        std::vector<std::string> arguments(argv + 1, argv + argc);
        auto report = std::make_unique<korvan::repolin::TReportCharts>();
        korvan::repolin::TMainWin work(std::move(arguments), report.get());
        if (korvan::win::TerminationRequested()) return -1;
        QGuiApplication::exec();
        return work.Succeeded() ? 0 : -1;
    } catch (const std::exception& e) {
        korvan::win::LogError("Repolin", e.what());
        return -2;
    } catch (...) {
        return -2;
    }
}
