// Tintwerk: converts the display maker's calibration profile in the Color folder into the
// main program's monitor configuration and palette files, shows the message of a failure and
// ends with the result as its exit code.

#include <QApplication>

#include <cstdio>

#include "apps/tintwerk/ProfileConversion.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: Tintwerk\n"
    "Converts the display maker's calibration profile in the Color folder of the program folder (the\n"
    "folder of the program, or $KORVAN_HOME when set) into the monitor configuration and palette files,\n"
    "shows the message of a failure and ends with the result as its exit code. It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan;
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    const int result = tintwerk::ConvertDisplayProfile(tintwerk::DefaultProfilePath(), /*waiveCardMatch=*/true);
    if (const char* message = tintwerk::ConversionMessage(result)) {
        // A window system is needed only for the message box of a failure; run where there
        // is none (a service, a remote shell), the message goes to standard error.
        const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                             !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
        if (display) {
            QApplication app(argc, argv);
            vcl::ShowMessageBox(message, tintwerk::kConversionCaption, vcl::MB_OK);
        } else {
            std::fprintf(stderr, "%s: %s\n", tintwerk::kConversionCaption, message);
        }
    }
    return result;
}
