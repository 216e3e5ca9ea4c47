// Setup, the configuration program: edits the settings the main program reads at its next
// start and tests the sensor inputs live, while the main program is stopped.

#include <QStyleFactory>

#include "apps/setup/SetupEntry.h"
#include "apps/setup/SetupMessages.h"
#include "apps/setup/SetupProgram.h"
#include "platform/vcl/GuardedApplication.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/vcl/ShownWindows.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: Setup\n"
    "The configuration program: edits the settings the main program reads at its next start and tests\n"
    "the sensor inputs live, while the main program is stopped, on the program folder (the folder of\n"
    "the program, or $KORVAN_HOME when set). It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    korvan::vcl::GuardedApplication app(argc, argv, korvan::setup::ShowEscapedError);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    korvan::win::InstallFontSubstitutes();
    korvan::vcl::InstallShownWindows();  // opened windows take the keyboard and stay on the screen
    const korvan::vcl::MessageLogFromEnvironment messageLog;
    korvan::setup::WinMain(korvan::setup::SetupServices{});
    return 0;
}
