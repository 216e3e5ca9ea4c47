// Transvik's forwarding throughput: the shared IEC 61162-450 captures (the eight-line NAVD
// capture and the single-line captures, repeated into one file) are read with libpcap and each
// datagram goes through the frame layout, the tag blocks, the sentence check, the forwarding
// rules and the output queue, and from there over the loopback to 10 TCP clients that keep up:
// taken each round, written once a cycle of rounds. Counters: the datagrams per
// second, the same for `tshark -r` on the same file in the same run, their ratio, and the
// sentences each client missed (must be 0).

#include <benchmark/benchmark.h>
#include <pcap/pcap.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "apps/translators/common/OutputServers.h"
#include "apps/translators/transvik/Nmeamanager.h"
#include "iec450/FrameLayout.h"

extern char** environ;

namespace {

using namespace korvan;

constexpr int kRepeats = 20000;
constexpr int kClients = 10;
constexpr int kPort = 12951;
constexpr int kFramesPerRound = 4;  // the frames of the four captures replayed
constexpr int kRoundsPerCycle = 128;  // replay rounds whose output goes out in one write

std::vector<std::vector<uint8_t>> FramesOf(const std::filesystem::path& file) {
    std::vector<std::vector<uint8_t>> frames;
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* p = pcap_open_offline(file.c_str(), error);
    if (p == nullptr) return frames;
    pcap_pkthdr* h = nullptr;
    const u_char* data = nullptr;
    while (pcap_next_ex(p, &h, &data) == 1) frames.emplace_back(data, data + h->caplen);
    pcap_close(p);
    return frames;
}

std::filesystem::path SharedCapture(const char* name) {
    const char* root = std::getenv("KORVAN_SHARED_DATA");
    return root == nullptr ? std::filesystem::path() : std::filesystem::path(root) / "iec450" / name;
}

// The replay file: every frame of the shared 450 captures, kRepeats times, with the UDP
// destination port of the NAVD group (the captures were taken on other ports).
const std::filesystem::path& ReplayFile() {
    static const std::filesystem::path file = [] {
        std::vector<std::vector<uint8_t>> frames;
        for (const char* name : {"iec-61162-450-nmea-multisentence.pcap", "iec-61162-450-nmea.pcap",
                                 "iec-61162-450-nmea-multitag.pcap", "iec-61162-450-nmea-wrong-tag-chcksm.pcap"})
            for (auto& f : FramesOf(SharedCapture(name))) frames.push_back(std::move(f));
        const auto path = std::filesystem::temp_directory_path() / "korvan_transvik_bench.pcap";
        if (frames.empty()) return std::filesystem::path();
        pcap_t* dead = pcap_open_dead(DLT_EN10MB, 65536);
        pcap_dumper_t* dump = pcap_dump_open(dead, path.c_str());
        for (int r = 0; r < kRepeats; ++r) {
            for (std::vector<uint8_t> f : frames) {
                const auto ref = iec450::LocateUdpPayload(f.data(), f.size(), DLT_EN10MB);
                if (!ref) continue;
                uint8_t* udp = f.data() + ref->offset - 8;
                udp[2] = 60004 >> 8;
                udp[3] = 60004 & 0xFF;
                pcap_pkthdr h{};
                h.ts.tv_sec = 1700000000 + r;
                h.caplen = h.len = static_cast<bpf_u_int32>(f.size());
                pcap_dump(reinterpret_cast<u_char*>(dump), &h, f.data());
            }
        }
        pcap_dump_close(dump);
        pcap_close(dead);
        return path;
    }();
    return file;
}

struct StatusToStderr : translators::TranslatorStatus {
    void SetStatus(const std::string& text, bool) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// A client that reads everything and counts the lines after the banner.
struct Client {
    std::atomic<long> lines{0};
    std::atomic<bool> stop{false};
    std::thread thread;
    void Run() {
        thread = std::thread([this] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(kPort);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return;
            timeval tv{0, 100000};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            char buffer[65536];
            long count = -1;  // the banner
            while (!stop) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n == 0) break;
                for (const char* at = buffer; n > 0 && (at = static_cast<const char*>(std::memchr(at, '\n', buffer + n - at))) != nullptr; ++at)
                    ++count;
                lines = count;
            }
            ::close(fd);
        });
    }
};

// Every datagram of the capture, copied into a zero-ended frame as the capture thread hands it
// on, to `each(port, payload, length)`.
template <typename Each>
void ReplayDatagrams(const std::filesystem::path& file, Each each) {
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* p = pcap_open_offline(file.c_str(), error);
    if (p == nullptr) return;
    const int link = pcap_datalink(p);
    pcap_pkthdr* h = nullptr;
    const u_char* data = nullptr;
    uint8_t frame[1461];
    while (pcap_next_ex(p, &h, &data) == 1) {
        const auto ref = iec450::LocateUdpPayload(data, h->caplen, link);
        if (!ref || h->caplen > 1460) continue;
        std::memcpy(frame, data, h->caplen);
        frame[h->caplen] = 0;
        each(ref->port, reinterpret_cast<char*>(frame) + ref->offset, static_cast<int>(ref->length));
    }
    pcap_close(p);
}

// A manager with one rule: everything to output 0.
void ForwardAllToFirstOutput(transvik::nmea_manager& m) {
    transvik::nmea_rule all;
    all.output = 0;
    m.rules.push_back(all);
}

void BM_TransvikForwarding(benchmark::State& state) {
    const std::filesystem::path& file = ReplayFile();
    if (file.empty()) {
        state.SkipWithError("KORVAN_SHARED_DATA is not set or lacks iec450/");
        return;
    }
    int argc = 1;
    char name[] = "transvik_bench";
    char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    int64_t datagrams = 0;
    double missed = 0;
    double dropped = 0;
    for (auto _ : state) {
        transvik::nmea_manager m;
        ForwardAllToFirstOutput(m);
        StatusToStderr status;
        translators::OutputServers servers(1, "Transvik", status);
        if (!servers.OpenOutput(0, "127.0.0.1", kPort)) {
            state.SkipWithError("cannot listen");
            return;
        }
        std::vector<Client> clients(kClients);
        for (Client& c : clients) c.Run();
        while (servers.GetOutputServer(0)->ClientCount() < kClients) QCoreApplication::processEvents();

        long filed = 0;
        ReplayDatagrams(file, [&](int port, char* payload, int length) {
            const int before = m.QueuedCount(0);
            m.ProcessDatagram(0, port, payload, length, 0, false);
            filed += m.QueuedCount(0) - before;
            ++datagrams;
            // Taken once per replay round (each kind of sentence comes once a round), as soon as
            // every client has taken its previous write, so no sentence waits for a newer one of
            // its kind to replace it; what a cycle of rounds took goes to each client in one
            // write.
            if (datagrams % kFramesPerRound != 0) return;
            while (m.HasQueuedData(0)) {
                if (servers.TakeOutput(0, m, nullptr)) continue;
                servers.FlushOutput(0);
                QCoreApplication::processEvents();
            }
            if (datagrams % (kFramesPerRound * kRoundsPerCycle) == 0) servers.FlushOutput(0);
        });
        servers.FlushOutput(0);
        while (m.HasQueuedData(0)) {
            QCoreApplication::processEvents();
            servers.SendOutput(0, m, nullptr);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto allIn = [&] {
            for (const Client& c : clients)
                if (c.lines < filed) return false;
            return true;
        };
        // The clients catch up on their own threads; this one only passes on what is still
        // buffered, and leaves them the processor in between.
        while (!allIn() && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        for (Client& c : clients) {
            missed += static_cast<double>(filed - c.lines);
            c.stop = true;
        }
        servers.CloseOutputs();
        for (Client& c : clients) c.thread.join();
        dropped += m.GetStatistics(0).output_overflow;
    }
    state.SetItemsProcessed(datagrams);
    state.counters["datagrams_per_second"] = benchmark::Counter(static_cast<double>(datagrams), benchmark::Counter::kIsRate);
    state.counters["sentences_missed_by_clients"] = missed;
    state.counters["output_overflow"] = dropped;
}
BENCHMARK(BM_TransvikForwarding)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same replay through the sentence path alone (checks, rules, queue, a drain per round),
// without the TCP clients: what the translator's own processing costs.
void BM_TransvikReceptionOnly(benchmark::State& state) {
    const std::filesystem::path& file = ReplayFile();
    if (file.empty()) {
        state.SkipWithError("KORVAN_SHARED_DATA is not set or lacks iec450/");
        return;
    }
    int64_t datagrams = 0;
    long taken = 0;
    for (auto _ : state) {
        transvik::nmea_manager m;
        ForwardAllToFirstOutput(m);
        char block[translators::kOutputBlockCapacity + 1];
        ReplayDatagrams(file, [&](int port, char* payload, int length) {
            m.ProcessDatagram(0, port, payload, length, 0, false);
            if (++datagrams % kFramesPerRound != 0) return;
            for (int size = translators::kOutputBlockCapacity; m.DrainQueue(0, block, size);
                 size = translators::kOutputBlockCapacity)
                taken += size;
        });
    }
    state.counters["datagrams_per_second"] = benchmark::Counter(static_cast<double>(datagrams), benchmark::Counter::kIsRate);
    state.counters["bytes_forwarded"] = static_cast<double>(taken);
}
BENCHMARK(BM_TransvikReceptionOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// tshark dissecting the same file, for comparison; skipped with a message when it is missing.
void BM_TsharkSameFile(benchmark::State& state) {
    const std::filesystem::path& file = ReplayFile();
    if (file.empty()) {
        state.SkipWithError("KORVAN_SHARED_DATA is not set or lacks iec450/");
        return;
    }
    long datagrams = 0;
    for (auto _ : state) {
        std::string path = file.string();
        char* args[] = {const_cast<char*>("tshark"), const_cast<char*>("-r"), path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "tshark", &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (rc != 0 || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tshark is not installed (apt-get install tshark); no comparison");
            return;
        }
        datagrams += static_cast<long>(kRepeats) * kFramesPerRound;
    }
    state.counters["datagrams_per_second"] = benchmark::Counter(static_cast<double>(datagrams), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TsharkSameFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
