// fake-navprogram: the stand-in outside navigation program (TimeZero) of the tests.
//
//   fake-navprogram [--port N] [--palette day|dusk|night]
//
// Serves the command service on 127.0.0.1:N (a free port without N), shows its window on the
// bus (and on the X display when DISPLAY names one) and prints "ready <port> <X window>", then
// one line for each request ("agent <user agent>", "request <path>"), palette step ("palette
// <name>") and command ("command <name>") it serves. Commands, one a line on standard input:
//   palette day|dusk|night     the palette it is at
//   mode answer|error|garbage|huge|redirect|close|slow <ms>
//   window off|on              its windows go (the program closed) and come back
// The end of standard input ends the program.

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "tools/fake-navprogram/CommandService.h"
#include "tools/fake-navprogram/NavWindow.h"
#include "tools/StdinCommands.h"

using namespace korvan::fakenav;

namespace {

std::optional<Palette> PaletteOf(const std::string& name)
{
    if (name == "day") return Palette::Day;
    if (name == "dusk") return Palette::Dusk;
    if (name == "night") return Palette::Night;
    return std::nullopt;
}

void Print(const std::string& line) { std::cout << line << std::endl; }

void Command(const std::string& line, CommandService& service, std::unique_ptr<NavWindow>& window)
{
    std::istringstream in(line);
    std::string verb, what;
    int delayMs = 0;
    in >> verb >> what >> delayMs;
    if (verb == "palette" && PaletteOf(what)) service.SetPalette(*PaletteOf(what));
    else if (verb == "window" && what == "off") window.reset();
    else if (verb == "window" && what == "on" && !window) window = std::make_unique<NavWindow>();
    else if (verb == "mode" && what == "answer") service.SetMode(ServiceMode::Answer);
    else if (verb == "mode" && what == "error") service.SetMode(ServiceMode::Error);
    else if (verb == "mode" && what == "garbage") service.SetMode(ServiceMode::Garbage);
    else if (verb == "mode" && what == "huge") service.SetMode(ServiceMode::Huge);
    else if (verb == "mode" && what == "redirect") service.SetMode(ServiceMode::Redirect);
    else if (verb == "mode" && what == "close") service.SetMode(ServiceMode::Close);
    else if (verb == "mode" && what == "slow") service.SetMode(ServiceMode::Slow, delayMs);
    else return Print("unknown " + line);
    Print("done " + line);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    quint16 port = 0;
    Palette palette = Palette::Day;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--port") port = quint16(args[i + 1].toUInt());
        else if (args[i] == "--palette" && PaletteOf(args[i + 1].toStdString())) palette = *PaletteOf(args[i + 1].toStdString());
        else {
            std::cerr << "usage: fake-navprogram [--port N] [--palette day|dusk|night]\n";
            return 2;
        }
    }
    CommandService service(Print);
    service.SetPalette(palette);
    if (!service.Listen(port)) {
        std::cerr << "fake-navprogram: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    auto window = std::make_unique<NavWindow>();
    const korvan::tools::StdinCommands input([&](const std::string& line) { Command(line, service, window); });
    Print("ready " + std::to_string(service.Port()) + " " + std::to_string(window->XWindow()));
    return app.exec();
}
