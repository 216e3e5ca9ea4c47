// Setup, the configuration program: edits the settings the main program reads at its next
// start and tests the sensor inputs live, while the main program is stopped.

#include <QStyleFactory>

#include "apps/setup/SetupEntry.h"
#include "apps/setup/SetupMessages.h"
#include "apps/setup/SetupProgram.h"
#include "platform/vcl/GuardedApplication.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/win/FontSubstitutes.h"

int main(int argc, char** argv)
{
    korvan::vcl::GuardedApplication app(argc, argv, korvan::setup::ShowEscapedError);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    korvan::win::InstallFontSubstitutes();
    const korvan::vcl::MessageLogFromEnvironment messageLog;
    korvan::setup::WinMain(korvan::setup::SetupServices{});
    return 0;
}
