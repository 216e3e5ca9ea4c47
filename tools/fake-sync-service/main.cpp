// fake-sync-service: the stand-in chart synchronisation service of the tests.
//
//   fake-sync-service [--class C] [--title T] [--grant grant|refuse|hold] [--delay-ms N] [--silent]
//
// Finds the window of class C and title T (the main window by default), says hello, keeps the
// link alive and answers lock requests (after N ms: granted, refused, or held until the
// "grant" command). Commands come one a line on standard input (FakeSyncService.h); the end
// of standard input ends the program.

#include <QCoreApplication>

#include <iostream>
#include <string>

#include "tools/StdinCommands.h"
#include "tools/fake-sync-service/FakeSyncService.h"

using namespace korvan::fakesync;

namespace {

int Usage()
{
    std::cerr << "usage: fake-sync-service [--class C] [--title T] [--grant grant|refuse|hold] [--delay-ms N] [--silent]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    ServiceOptions options;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--class" && hasValue) options.targetClass = args[++i].toStdString();
        else if (a == "--title" && hasValue) options.targetTitle = args[++i].toStdString();
        else if (a == "--delay-ms" && hasValue) options.grantDelayMs = args[++i].toInt();
        else if (a == "--silent") options.silent = true;
        else if (a == "--grant" && hasValue) {
            const QString mode = args[++i];
            if (mode == "grant") options.grant = GrantMode::Grant;
            else if (mode == "refuse") options.grant = GrantMode::Refuse;
            else if (mode == "hold") options.grant = GrantMode::Hold;
            else return Usage();
        } else return Usage();
    }
    FakeSyncService service(options);
    const korvan::tools::StdinCommands input([&](const std::string& line) { service.Command(line); });
    service.Start();
    return app.exec();
}
