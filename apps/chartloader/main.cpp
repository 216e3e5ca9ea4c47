// Chartivo, the chart loader: installs and updates charts while the main program is stopped.

#include <QApplication>
#include <QStyleFactory>

#include "apps/chartloader/ChartivoProgram.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/win/FontSubstitutes.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    korvan::win::InstallFontSubstitutes();
    const korvan::vcl::MessageLogFromEnvironment messageLog;
    return korvan::chartloader::RunChartivo();
}
