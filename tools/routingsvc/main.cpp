// routingsvc: a stand-in weather routing service for the routing window's tests and demo. It
// watches an exchange folder and answers each request there (see ExchangeService.h):
//   routingsvc --folder DIR [--delay-ms N] [--mode normal|half|malformed|slow] [--grib FILE]
//              [--once] [--poll-ms N]
// It prints "ready" once it watches the folder and "answered <id>" for each answer; it ends on
// "quit" on its input, at the end of its input, or with --once after one look at the folder.

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

#include "tools/routingsvc/ExchangeService.h"
#include "tools/routingsvc/LegWeather.h"

namespace {

using namespace korvan::routingsvc;

struct Arguments {
    ServiceOptions options;
    std::string grib;
    bool once = false;
    int pollMs = 200;
};

bool Parse(int argc, char** argv, Arguments& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--folder" && hasValue) out.options.folder = argv[++i];
        else if (a == "--delay-ms" && hasValue) out.options.delay = std::chrono::milliseconds(std::stoi(argv[++i]));
        else if (a == "--mode" && hasValue) out.options.mode = AnswerModeNamed(argv[++i]);
        else if (a == "--grib" && hasValue) out.grib = argv[++i];
        else if (a == "--poll-ms" && hasValue) out.pollMs = std::stoi(argv[++i]);
        else if (a == "--once") out.once = true;
        else return false;
    }
    return !out.options.folder.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Arguments args;
    try {
        if (!Parse(argc, argv, args)) {
            std::fprintf(stderr, "usage: routingsvc --folder DIR [--delay-ms N] [--mode normal|half|malformed|slow] "
                                 "[--grib FILE] [--once] [--poll-ms N]\n");
            return 2;
        }
        std::unique_ptr<LegWeatherSource> weather = args.grib.empty() ? BuiltInWeather() : GribWeather(args.grib);
        ExchangeService service(args.options, *weather);
        const auto scan = [&] {
            for (const std::string& id : service.Scan()) std::printf("answered %s\n", id.c_str());
            std::fflush(stdout);
        };
        if (args.once) {
            scan();
            return 0;
        }
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, scan);
        poll.start(args.pollMs);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            std::string line;
            if (!std::getline(std::cin, line) || line == "quit") app.quit();
        });
        std::printf("ready\n");
        std::fflush(stdout);
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routingsvc: %s\n", e.what());
        return 1;
    }
}
