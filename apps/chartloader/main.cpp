// Chartivo, the chart loader: installs and updates charts while the main program is stopped.

#include <QApplication>
#include <QStyleFactory>

#include "apps/chartloader/ChartivoProgram.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/vcl/ShownWindows.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: Chartivo\n"
    "The chart loader: installs and updates charts while the main program is stopped, on the program\n"
    "folder (the folder of the program, or $KORVAN_HOME when set). It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    korvan::win::InstallFontSubstitutes();
    korvan::vcl::InstallShownWindows();  // opened windows take the keyboard and stay on the screen
    const korvan::vcl::MessageLogFromEnvironment messageLog;
    return korvan::chartloader::RunChartivo();
}
