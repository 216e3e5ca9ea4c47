/*
 * Prepares the environment, then builds the application and runs the callback inside one try
 * block.
 */
#include "platform/print/WindowlessRun.h"

#include <QGuiApplication>

#include <cstdlib>
#include <exception>

#include "platform/print/ReportFonts.h"
#include "platform/win/Trace.h"

namespace korvan::print {

int RunWithoutWindows(int argc, char** argv, const char* program, int failedCode,
                      const std::function<int(const std::vector<std::string>&)>& work)
{
    // Comes before QGuiApplication, which reads the variable as it starts.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        QGuiApplication app(argc, argv);
        UseReportFonts();
        // `app` outlives this call, so the work can use fonts and painters throughout.
        return work(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        win::LogError(program, e.what());
        return failedCode;
    }
}

}  // namespace korvan::print
