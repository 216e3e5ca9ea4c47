// LavendoHelper, the rebuild program of the repair wizard: "DoRebuild <folder index>" rebuilds
// that data folder's object files; it ends with 0 when the new files are in place, else 1.

#include <QApplication>

#include <string>
#include <vector>

#include "apps/repair/rebuild/HelperWindow.h"
#include "platform/win/Paths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    korvan::repair::HelperWindow window(std::move(arguments), korvan::win::ProgramFolder());
    window.show();
    window.Timer->start();
    app.exec();
    return window.ExitCode();
}
