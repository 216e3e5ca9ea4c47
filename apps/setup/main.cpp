// Setup, the configuration program: edits the settings the main program reads at its next
// start and tests the sensor inputs live, while the main program is stopped.

#include <QFont>
#include <QStyleFactory>

#include <cstdlib>
#include <memory>

#include "apps/setup/SetupEntry.h"
#include "apps/setup/SetupMessages.h"
#include "apps/setup/SetupProgram.h"
#include "platform/vcl/Service.h"

int main(int argc, char** argv)
{
    korvan::setup::SetupApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
    QFont::insertSubstitution("Haettenschweiler", "DejaVu Sans Condensed");
    std::unique_ptr<korvan::setup::MessageLogBoxes> messageLog;
    std::unique_ptr<korvan::vcl::ScopedService<korvan::vcl::MessageBoxes>> useMessageLog;
    if (const char* file = std::getenv(korvan::setup::kMessageLogVariable); file != nullptr && *file != '\0') {
        messageLog = std::make_unique<korvan::setup::MessageLogBoxes>(file);
        useMessageLog = std::make_unique<korvan::vcl::ScopedService<korvan::vcl::MessageBoxes>>(*messageLog);
    }
    korvan::setup::WinMain(korvan::setup::SetupServices{});
    return 0;
}
