// Tintwerk: converts the display maker's calibration profile in the Color folder into the
// main program's monitor configuration and palette files, shows the message of a failure and
// ends with the result as its exit code.

#include <QApplication>

#include "apps/tintwerk/ProfileConversion.h"
#include "platform/vcl/MessageBoxes.h"

int main(int argc, char** argv) {
    using namespace korvan;
    const int result = tintwerk::ConvertDisplayProfile(tintwerk::DefaultProfilePath(), /*waiveCardMatch=*/true);
    if (const char* message = tintwerk::ConversionMessage(result)) {
        // A window system is needed only for the message box of a failure.
        QApplication app(argc, argv);
        vcl::ShowMessageBox(message, tintwerk::kConversionCaption, vcl::MB_OK);
    }
    return result;
}
