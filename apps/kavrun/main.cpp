// Kavrun, the keypad relay: keypad keys pressed while the outside navigation program is in
// front become command messages to the main program.

#include <QApplication>

#include "apps/kavrun/TKavrunWin.h"
#include "apps/kavrun/X11Desktop.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: Kavrun\n"
    "The keypad relay: keypad keys pressed while the outside navigation program is in front become\n"
    "command messages to the main program. It takes no arguments.\n";

}  // namespace

int main(int argc, char** argv) {
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    QApplication app(argc, argv);
    korvan::win::InstallFontSubstitutes();  // the fonts the windows ask for by their Windows names
    QApplication::setQuitOnLastWindowClosed(false);
    korvan::kavrun::X11Desktop desktop;
    korvan::kavrun::TKavrunWin KavrunWin(desktop);
    KavrunWin.showMinimized();
    return QApplication::exec();
}
