// Kavrun, the keypad relay: keypad keys pressed while the outside navigation program is in
// front become command messages to the main program.

#include <QApplication>

#include "apps/kavrun/TKavrunWin.h"
#include "apps/kavrun/X11Desktop.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    korvan::kavrun::X11Desktop desktop;
    korvan::kavrun::TKavrunWin KavrunWin(desktop);
    KavrunWin.showMinimized();
    return QApplication::exec();
}
