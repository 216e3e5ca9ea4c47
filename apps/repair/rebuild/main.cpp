// LavendoHelper, the rebuild program of the repair wizard: "DoRebuild <folder index>" rebuilds
// that data folder's object files; it ends with 0 when the new files are in place, else 1.

#include <QApplication>

#include <string>
#include <vector>

#include "apps/repair/rebuild/HelperWindow.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/Paths.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: LavendoHelper DoRebuild <folder index>\n"
    "The rebuild program of the repair wizard Lavendo, which starts it: rebuilds the object files of\n"
    "that data folder of the program folder (the folder of the program, or $KORVAN_HOME when set).\n"
    "Exit code 0 when the new files are in place, else 1.\n";

}  // namespace

int main(int argc, char** argv) {
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    QApplication app(argc, argv);
    korvan::win::InstallFontSubstitutes();  // the fonts the windows ask for by their Windows names
    std::vector<std::string> arguments(argv + 1, argv + argc);
    korvan::repair::HelperWindow window(std::move(arguments), korvan::win::ProgramFolder());
    window.show();
    window.Timer->start();
    app.exec();
    return window.ExitCode();
}
