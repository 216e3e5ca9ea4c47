// Setup, the configuration program: edits the settings the main program reads at its next
// start and tests the sensor inputs live, while the main program is stopped.

#include <QFont>
#include <QStyleFactory>

#include "apps/setup/SetupEntry.h"
#include "apps/setup/SetupProgram.h"

int main(int argc, char** argv)
{
    korvan::setup::SetupApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
    QFont::insertSubstitution("Haettenschweiler", "DejaVu Sans Condensed");
    korvan::setup::WinMain(korvan::setup::SetupServices{});
    return 0;
}
