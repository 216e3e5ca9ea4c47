// sensorsim: plays the sensors of a ship for the demo and the tests.
//
//   sensorsim --port <link> --route <file.rtz> --water <mask.png> [--report <file>] [--seed <n>]
//
// Opens a pseudo-terminal reached at <link> (name it as the serial device of a COM port in
// Platform.ini) and sends on it, in real time, own ship along the route (GGA, RMC, VTG, HDT,
// ZDA, DPT, MWV), about two hundred AIS stations (!AIVDM) and the radar's tracked targets
// (TTM) until SIGTERM or SIGINT.

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win/AtomicWrite.h"
#include "tools/sensorsim/PtyPort.h"
#include "tools/sensorsim/Simulator.h"

namespace {

using namespace korvan::sensorsim;
using namespace std::chrono_literals;

std::atomic<bool> stopRequested{false};

void RequestStop(int)
{
    stopRequested = true;
}

class PtySink : public SentenceSink {
public:
    explicit PtySink(PtyPort& port) : port_(port) {}
    void Send(std::string_view sentence) override { port_.Send(sentence); }

private:
    PtyPort& port_;
};

int Usage()
{
    std::fprintf(stderr, "usage: sensorsim --port <link> --route <file.rtz> --water <mask.png> [--report <file>] [--seed <n>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // image reading for the water mask
    SimulatorOptions options;
    std::filesystem::path link;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--port") link = value;
        else if (key == "--route") options.route = value;
        else if (key == "--water") options.water = value;
        else if (key == "--report") options.report = value;
        else if (key == "--seed") options.seed = uint32_t(std::strtoul(value, nullptr, 10));
        else return Usage();
    }
    if (argc % 2 == 0 || link.empty() || options.route.empty() || options.water.empty()) return Usage();

    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    try {
        Simulator simulator(options);
        PtyPort port(link);
        PtySink sink(port);
        std::fprintf(stderr, "sensorsim: %s -> %s, %zu stations\n", link.c_str(), port.DeviceName().c_str(),
                     simulator.Traffic().Stations().size());
        const auto start = std::chrono::steady_clock::now();
        auto nextReport = start;
        while (!stopRequested) {
            const auto now = std::chrono::steady_clock::now();
            const auto utc = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
            simulator.Advance(std::chrono::duration_cast<std::chrono::milliseconds>(now - start), utc, sink);
            port.Receive([&](std::string_view line) { simulator.Received(line); });
            if (!options.report.empty() && now >= nextReport) {
                if (auto written = korvan::win::AtomicWriteFile(options.report, simulator.Report()); !written)
                    std::fprintf(stderr, "sensorsim: %s\n", written.error.c_str());
                nextReport = now + 1s;
            }
            std::this_thread::sleep_for(100ms);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sensorsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
