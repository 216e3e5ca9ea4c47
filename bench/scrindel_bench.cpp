// Screen sender: one 1280x1024 screenshot of the chart display sent as a binary file transfer
// (PNG encoding, cutting into datagrams, and every datagram handed to a UDP socket on the
// loopback adapter), in CPU time of the process. The picture is a real chart scene: the S-57
// cell s57/AA500003 of the shared test data (KORVAN_SHARED_DATA, default ../shared/data)
// drawn by the chart engine at 1:12000, as the chart display shows it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/BenchmarkMain.h"
#include "apps/scrindel/MulticastManager.h"
#include "apps/scrindel/SenderNeeds.h"
#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "platform/net/WSocketUdp.h"

namespace {

using namespace korvan::scrindel;

QImage ChartScreen() {
    QTemporaryDir home;
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    const std::filesystem::path folder =
        std::filesystem::path(data ? data : "../shared/data") / "s57" / "AA500003" / "ENC_ROOT";
    if (!home.isValid() || !std::filesystem::exists(folder)) return {};
    setenv("KORVAN_HOME", home.path().toLocal8Bit().constData(), 1);
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase("(S57-bench)") != 0 || manager.importFolder(folder.string()) < 0) return {};
    std::shared_ptr<ce::DataSetIterator> it;
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    if (manager.database()->dataSets(it) != 0 || it->next(1, &set, &got) != 0) return {};
    const ce::GeoRect b = set->record().info.bounds;
    ce::SnapshotRequest request;
    request.geometry.center = {int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2),
                               int32_t((int64_t(b.south) + b.north) / 2)};
    request.geometry.scale = 12000;
    request.size = QSize(1280, 1024);
    return ce::drawChart(manager.database(), request);
}

struct ChartDisplay : ScreenForSender {
    QImage screen = ChartScreen();
    Grab GrabPrimaryScreen() override {
        Grab g;
        g.copied = !screen.isNull();
        g.picture = screen;
        return g;
    }
};

struct NoNetworkFile : NetworkSettingsForSender {
    bool NetworkIniExists() const override { return false; }
    bool ReadNetworkConfig(std::string&) override { return true; }
    std::string KorvanIp() const override { return {}; }
};

void BM_SendScreenshot(benchmark::State& state) {
    static ChartDisplay display;
    if (display.screen.isNull()) {
        state.SkipWithError("shared S-57 test data not found (set KORVAN_SHARED_DATA)");
        return;
    }
    NoNetworkFile network;
    MulticastManager manager(display, network);
    manager.protocol_version = 1;
    manager.protocol_2016_or_later = true;
    manager.multicast_port = 60021;  // unacknowledged: the transfer ends with its last datagram
    korvan::net::WSocketUdp socket;
    korvan::net::UdpSenderOptions out;
    out.localAddr = "127.0.0.1";
    out.destAddr = "127.0.0.1";
    out.destPort = 9;  // discard
    socket.Connect(out);
    std::int64_t datagrams = 0;
    for (auto _ : state) {
        if (!manager.BuildScreenshotTransfer()) state.SkipWithError(manager.TakeLastError().c_str());
        korvan::iec450::udp_packet packet;
        while (manager.TakeNextDatagram(packet)) {
            socket.Send(packet.data.data(), static_cast<int>(packet.length));
            ++datagrams;
        }
    }
    state.counters["datagrams"] = benchmark::Counter(static_cast<double>(datagrams) / state.iterations());
}
BENCHMARK(BM_SendScreenshot)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QGuiApplication>(argc, argv); }
