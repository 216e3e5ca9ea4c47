// Route transfer between chart stations: a route package of real files (a sample RTZ route,
// the NOAA cell US4MD81M with its updates and two of the shared AIS logs, stored uncompressed,
// about 4.8 MB) sent by the route file sender as about 4,700 datagrams of the 2016 edition.
//
// BM_ReassembleAndSave: the route file receiver takes the datagrams shuffled, with 1 % of them
//   repeated, the last one last, puts the package back together and saves it (through the
//   atomic write, with its fsync). Beside it BM_PlainCopyFloor: the same payload bytes copied
//   into one buffer and written the same way, the floor any receiver pays (no Debian tool
//   speaks this protocol; tshark 4.0 has no IEC 61162-450 dissector).
// BM_ReceiveTickFullRing: the route transfer window's receive pass over a full capture ring of
//   8191 frames: the package's datagrams (completed and saved within the pass) and the start of
//   the next transfer; and over a ring of one transfer's datagrams alone (no save).
// Each run reports the load average of the machine (load_1min).
//
// The shared data comes from KORVAN_SHARED_DATA (default ../shared/data).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "iec450/test/Iec450TestSupport.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Zip.h"
#include "routeexchange/rtz450/RTZ450Receiver.h"
#include "routeexchange/rtz450/RTZ450Sender.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"

namespace {

using korvan::iec450::udp_packet;
using namespace korvan::routeexchange;

constexpr const char* kNetworkIni =
    "[Network]\nsystem_function_id=%s\niec_ip=127.0.0.1\n[RTZ]\nprotocol_version=1\nmulticast_port=60021\n"
    "destination_sfi=%s\nimage_device=1\nimage_channel=1\n";

std::string Ini(const char* own, const char* peer) {
    char text[512];
    std::snprintf(text, sizeof text, kNetworkIni, own, peer);
    return text;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

struct Fixture {
    QTemporaryDir home;
    std::filesystem::path package;
    std::vector<udp_packet> datagrams;  // in order
    std::string why;

    Fixture() {
        const char* data = std::getenv("KORVAN_SHARED_DATA");
        const std::filesystem::path shared = data ? data : "../shared/data";
        const std::filesystem::path noaa = shared / "enc-noaa" / "US4MD81M";
        const std::vector<std::filesystem::path> parts = {
            shared / "rtz/SampleFiles/DefaultWaypoint/DefaultWaypoint.rtz", noaa / "US4MD81M.000",
            noaa / "US4MD81M.001", noaa / "US4MD81M.002", noaa / "US4MD81M.003",
            shared / "nmea-ais/gpsd/bundg_zeus_9.log.chk", shared / "nmea-ais/gpsd/ais-nmea.log.chk"};
        for (const auto& p : parts)
            if (!std::filesystem::exists(p)) {
                why = "missing " + p.string() + " (KORVAN_SHARED_DATA)";
                return;
            }
        const std::filesystem::path folder = home.path().toStdString();
        setenv("KORVAN_HOME", folder.c_str(), 1);
        package = folder / "bench.rtzp";
        if (!korvan::win::ZipFiles(package, parts, 0)) {
            why = "the package could not be made";
            return;
        }
        std::ofstream(folder / "Sender.ini") << Ini("EI0001", "EI0002");
        std::ofstream(folder / "Network.ini") << Ini("EI0002", "EI0001");
        RTZ450Sender sender;
        if (!sender.LoadConfig(folder / "Sender.ini") || !sender.PrepareFile(package)) {
            why = sender.TakeLastError();
            return;
        }
        udp_packet p;
        bool done = false;
        while (sender.TakeNextDatagram(p, done)) datagrams.push_back(p);
    }
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

// Shuffled with a fixed seed, 1 % repeated, the last datagram last.
std::vector<udp_packet> Shuffled(const std::vector<udp_packet>& in) {
    std::vector<udp_packet> out(in.begin(), in.end() - 1);
    std::mt19937 random(450);
    for (size_t i = 0; i < in.size() / 100; ++i) out.push_back(in[random() % (in.size() - 1)]);
    std::shuffle(out.begin(), out.end(), random);
    out.push_back(in.back());
    return out;
}

void Report(benchmark::State& state, size_t datagrams, uint64_t bytes) {
    state.counters["datagrams"] = static_cast<double>(datagrams);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["load_1min"] = LoadAverage();
}

void BM_ReassembleAndSave(benchmark::State& state) {
    Fixture& f = Data();
    if (!f.why.empty()) return state.SkipWithError(f.why.c_str());
    const std::vector<udp_packet> arrivals = Shuffled(f.datagrams);
    const std::filesystem::path folder = f.home.path().toStdString();
    std::filesystem::create_directories(folder / "in");
    for (auto _ : state) {
        state.PauseTiming();
        RTZ450Receiver receiver;
        receiver.SetTransferFolder(folder / "in");
        receiver.LoadConfig(folder / "Network.ini");
        std::vector<udp_packet> copies = arrivals;  // the capture ring's own copies
        state.ResumeTiming();
        for (udp_packet& p : copies)
            receiver.ProcessDatagram(60021, p.data.data(), nullptr, false, 0, static_cast<int32_t>(p.length));
        std::string name;
        if (!receiver.TakeReceivedFile(name)) state.SkipWithError("nothing saved");
    }
    Report(state, arrivals.size(), std::filesystem::file_size(f.package));
}
BENCHMARK(BM_ReassembleAndSave)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PlainCopyFloor(benchmark::State& state) {
    Fixture& f = Data();
    if (!f.why.empty()) return state.SkipWithError(f.why.c_str());
    const std::filesystem::path file = std::filesystem::path(f.home.path().toStdString()) / "floor.rtzp";
    for (auto _ : state) {
        std::string bytes;
        bytes.reserve(std::filesystem::file_size(f.package));
        for (const udp_packet& p : f.datagrams) bytes.append(reinterpret_cast<const char*>(p.data.data()), p.length);
        if (!korvan::win::AtomicWriteFile(file, bytes)) state.SkipWithError("not written");
    }
    Report(state, f.datagrams.size(), std::filesystem::file_size(f.package));
}
BENCHMARK(BM_PlainCopyFloor)->Unit(benchmark::kMillisecond)->Iterations(30);

// state.range(0): 1 with the package's transfer completed in the pass, 0 one transfer's intake.
void BM_ReceiveTickFullRing(benchmark::State& state) {
    Fixture& f = Data();
    if (!f.why.empty()) return state.SkipWithError(f.why.c_str());
    const bool withSave = state.range(0) == 1;
    constexpr size_t kRing = korvan::iec450::kFrameSlots - 1;
    std::vector<std::vector<uint8_t>> frames;
    for (size_t i = 0; frames.size() < kRing; ++i) {
        udp_packet p = f.datagrams[i % f.datagrams.size()];
        // After the first transfer the frames belong to the next one (its block id one up);
        // without the save the last datagram never comes.
        const bool second = i >= f.datagrams.size();
        if (second) p.data[25] = static_cast<uint8_t>(p.data[25] + 1);
        if (!withSave && !second && i + 1 == f.datagrams.size()) continue;
        frames.push_back(korvan::iec450::test::Frame(60021, std::string(reinterpret_cast<const char*>(p.data.data()), p.length)));
    }
    TRTZTransferDlg dlg;
    dlg.TimerRecvBin1SecTimer();  // the receiver made and configured
    if (!dlg.CaptureThread || !dlg.g_rtz_receiver) return state.SkipWithError("no capture thread or receiver");
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& frame : frames) dlg.CaptureThread->StoreFrame(frame.data(), static_cast<uint32_t>(frame.size()), DLT_EN10MB);
        dlg.g_rtz_receiver->FinishTransfer();
        state.ResumeTiming();
        dlg.ProcessCapturedFrames();
        state.PauseTiming();
        dlg.ProcessReceivedFiles();
        state.ResumeTiming();
    }
    Report(state, frames.size(), 0);
}
BENCHMARK(BM_ReceiveTickFullRing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
