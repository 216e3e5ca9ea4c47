// Transvik: serves the IEC 61162-450 sentences of the bridge network on TCP ports, by its
// forwarding rules.

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <exception>

#include "apps/translators/transvik/TransvikProgram.h"
#include "platform/win/Paths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    QFont::insertSubstitution("Haettenschweiler", "DejaVu Sans Condensed");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    try {
        korvan::transvik::TransvikProgram program(korvan::win::ProgramFolder());
        program.Start();
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Transvik: %s\n", e.what());
        return 1;
    }
}
