// The sentence server relaying 24 serial ports at 38400 baud of continuous sentences to 20 TCP
// clients: the share of one core that its cycle (the server's whole work, on its one thread)
// takes. The ports are pseudo-terminals fed at the line rate by a writer thread; the clients
// read on a thread of their own. Target: at most 5 % of one core.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/portavo/SentenceServer.h"
#include "platform/net/test/NetTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan::portavo;

// 24 ports with 20 clients each give 480 relayed streams, all of them handled by the one thread
// that runs the event loop.
constexpr int kPorts = 24;
constexpr int kClients = 20;
constexpr int kBaud = 38400;
// 38400 / 10 gives 3840 bytes a second for each port, about 50 of the 77-byte sentences that the
// writer sends.
constexpr double kBytesPerSecond = kBaud / 10.0;  // 8N1: ten bits a byte
constexpr int kSeconds = 10;

// Takes the server's display calls and drops them, so that no drawing or printing enters the
// measured CPU time; a socket error still reaches stderr, since it would explain a bad result.
struct QuietView final : ServerView {
    void ShowPortOpen(int, bool) override {}
    void ShowPortActive(int, bool) override {}
    void ShowSentence(const std::string&, ActivityColour) override {}
    void ShowClientCount(int, int) override {}
    void ShowInitialising(bool) override {}
    void ShowSocketError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// Counts the CPU time of the calling thread alone. It must be called on the thread that runs the
// server; the reader and writer threads then stay out of the figure.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_RelayTwentyFourPortsToTwentyClients(benchmark::State& state) {
    int argc = 1;
    char name[] = "portavo_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // The process id in the name keeps two runs at the same time out of each other's folder.
    const fs::path home = fs::temp_directory_path() / ("portavo-bench-" + std::to_string(::getpid()));
    fs::create_directories(home);
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    std::vector<int> masters;
    std::ofstream platform(home / "Platform.ini");
    platform << "[Serial]\n";
    for (int p = 0; p < kPorts; ++p) {
        // O_NOCTTY keeps the terminal from becoming the program's controlling one; grantpt and
        // unlockpt must come before the other end is opened by its name.
        const int m = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m < 0 || ::grantpt(m) != 0 || ::unlockpt(m) != 0) {
            state.SkipWithError("no pseudo-terminals");
            return;
        }
        masters.push_back(m);
        // ptsname returns a buffer that its next call may overwrite, so the name is written out at
        // once. Index 0 becomes COM1.
        platform << "COM" << p + 1 << "=" << ::ptsname(m) << "\n";
    }
    // Closing flushes the buffered lines, so the file is complete before the first Tick opens the
    // ports.
    platform.close();

    SettingsRecord record;
    std::memset(&record, 0, sizeof record);
    for (int p = 0; p < kPorts; ++p) {
        record.speedIndex[p] = 2;  // 38400
        record.ipPort[p] = 1;
        record.filter[p][0] = 1;
    }
    QuietView view;
    TermiosPortOpener opener;
    SentenceServer server(record, "127.0.0.1", opener, view, 0);
    server.Tick();  // opens the ports and the server
    const std::uint16_t port = server.Sockets().Server(1).ListeningPort();

    std::vector<int> clients;
    for (int c = 0; c < kClients; ++c) clients.push_back(korvan::net::test::RawConnect(port));
    std::atomic<bool> stop{false};
    std::atomic<long long> received{0};
    // Drains the clients so that their socket buffers don't fill. The 50 ms poll timeout bounds
    // how long the thread takes to see `stop` when nothing arrives.
    std::thread readers([&] {
        std::vector<pollfd> fds;
        for (int s : clients) fds.push_back({s, POLLIN, 0});
        char buffer[65536];
        while (!stop) {
            if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
            for (pollfd& f : fds) {
                if (f.revents & POLLIN) {
                    const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
                    if (n > 0) received += n;
                }
            }
        }
    });

    // Continuous sentences at the line rate on every port.
    const std::string sentence = "$GPRMC,123519.00,A,4807.0380,N,01131.0000,E,022.4,084.4,230394,003.1,W,A*6A\r\n";
    std::atomic<long long> written{0};
    std::thread writer([&] {
        const auto start = std::chrono::steady_clock::now();
        long long perPort = 0;
        while (!stop) {
            // The bytes due are worked out from the time since the start, not from the sleeps, so
            // a late wake-up is made up by the inner loop. After 100 ms 384 bytes are due, which
            // lets four sentences (308 bytes) out on each port.
            const double due = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * kBytesPerSecond;
            while (perPort + static_cast<long long>(sentence.size()) <= due) {
                for (int m : masters) {
                    if (::write(m, sentence.data(), sentence.size()) > 0) written += static_cast<long long>(sentence.size());
                }
                perPort += static_cast<long long>(sentence.size());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    QTimer cycle;
    // A precise timer keeps to the millisecond; Qt's default coarse type may shift the interval by
    // 5 %.
    cycle.setTimerType(Qt::PreciseTimer);
    cycle.setInterval(100);
    QObject::connect(&cycle, &QTimer::timeout, [&] { server.Tick(); });
    for (auto _ : state) {
        const double cpu0 = ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        cycle.start();
        // The timer ends app.exec() after ten seconds; until then the server's work is done inside
        // that loop.
        QTimer::singleShot(kSeconds * 1000, &app, [] { QCoreApplication::quit(); });
        app.exec();
        cycle.stop();
        const double seconds = wall.nsecsElapsed() * 1e-9;
        const double cpu = ThreadCpuSeconds() - cpu0;
        state.SetIterationTime(seconds);
        // 0.3 s of CPU time in 10 s of wall time gives 3 %.
        state.counters["cpu_share_percent"] = 100.0 * cpu / seconds;
        state.counters["sentences_in_per_s"] = static_cast<double>(written.load()) / static_cast<double>(sentence.size()) / seconds;
    }
    // Both threads loop until this is set, so it must come before the joins; the joins in turn
    // make the two byte totals final before they are compared.
    stop = true;
    writer.join();
    readers.join();
    // Each byte written should reach every client: 1000 bytes in and 20,000 bytes received by 20
    // clients make 100 %.
    state.counters["relayed_share_percent"] =
        100.0 * static_cast<double>(received.load()) / static_cast<double>(written.load() * kClients);
    state.counters["clients"] = server.Sockets().ClientCount(1);
    for (int s : clients) ::close(s);
    // The server lets go of its ends of the pseudo-terminals before the masters close, so it
    // doesn't see them hang up.
    server.CloseComPorts();
    for (int m : masters) ::close(m);
    fs::remove_all(home);
}
BENCHMARK(BM_RelayTwentyFourPortsToTwentyClients)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
