// equipsim: plays outside equipment that talks proprietary sentences (a route controller, a
// TriNav navigation system) for the tests, each device on a pseudo-terminal of its own.
//
//   equipsim --scenario <file> --port <device>=<link> [--port ...] [--log <file>]
//
// Sends each event of the scenario (Scenario.h) at its time to its device's line, and writes
// every line the program sends back, as "<seconds> <device> <line>", to the log (flushed per
// line), until SIGTERM or SIGINT.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "tools/equipsim/Scenario.h"
#include "tools/sensorsim/PtyPort.h"

namespace {

using namespace std::chrono_literals;

std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested = true; }

int Usage()
{
    std::fprintf(stderr, "usage: equipsim --scenario <file> --port <device>=<link> [--port ...] [--log <file>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string scenarioFile, logFile;
    std::map<std::string, std::string> links;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--scenario") {
            scenarioFile = value;
        } else if (key == "--log") {
            logFile = value;
        } else if (key == "--port" && value.find('=') != std::string::npos) {
            links[value.substr(0, value.find('='))] = value.substr(value.find('=') + 1);
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0 || scenarioFile.empty() || links.empty()) return Usage();
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    try {
        const korvan::equipsim::Scenario scenario = korvan::equipsim::LoadScenario(scenarioFile);
        std::map<std::string, std::unique_ptr<korvan::sensorsim::PtyPort>> ports;
        for (const auto& [device, link] : links) {
            ports[device] = std::make_unique<korvan::sensorsim::PtyPort>(link);
            std::fprintf(stderr, "equipsim: %s at %s -> %s\n", device.c_str(), link.c_str(), ports[device]->DeviceName().c_str());
        }
        for (const auto& e : scenario.events)
            if (!ports.contains(e.device)) throw std::runtime_error("no --port for the device " + e.device);
        std::FILE* log = logFile.empty() ? nullptr : std::fopen(logFile.c_str(), "ab");
        if (!logFile.empty() && log == nullptr) throw std::runtime_error("cannot write " + logFile);
        const auto start = std::chrono::steady_clock::now();
        auto roundStart = start;
        std::size_t next = 0;
        while (!stopRequested) {
            const auto now = std::chrono::steady_clock::now();
            const double inRound = std::chrono::duration<double>(now - roundStart).count();
            while (next < scenario.events.size() && scenario.events[next].atSeconds <= inRound) {
                const auto& e = scenario.events[next++];
                ports[e.device]->Send(e.bytes);
            }
            if (next == scenario.events.size() && scenario.repeatSeconds > 0.0 && inRound >= scenario.repeatSeconds) {
                roundStart = now;
                next = 0;
            }
            const double elapsed = std::chrono::duration<double>(now - start).count();
            for (auto& [device, port] : ports)
                port->Receive([&](std::string_view line) {
                    if (log == nullptr) return;
                    std::fprintf(log, "%.1f %s %.*s\n", elapsed, device.c_str(), int(line.size()), line.data());
                    std::fflush(log);
                });
            std::this_thread::sleep_for(20ms);
        }
        if (log != nullptr) std::fclose(log);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "equipsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
