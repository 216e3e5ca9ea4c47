// The Setup program's live test, measured:
//   - the test reader on 12 pseudo-terminals of continuous 38400-baud sentences: the share of
//     one core the whole Setup process takes, with 12 socat processes copying the same lines
//     to /dev/null in the same run (target: at most 5 % of one core);
//   - the 100 ms tick in the running program under that load and a TCP peer flooding the
//     network test: the longest gap between two ticks (target: none later than 200 ms);
//   - start to the first tick done, with a full Brisline.ini, as a whole process (target: at
//     most 500 ms);
//   - an hour of the test reader's input (36000 ticks of 12 ports at the line rate) with the
//     sentence log open at its largest limit: the resident size and its growth (target: a
//     bounded log, at most 20 MB resident in all).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/setup/SetupProgram.h"
#include "apps/setup/settings/SetupTables.h"
#include "apps/setup/settings/SetupValues.h"
#include "apps/setup/window/Nmeatest.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "platform/serial/FakeSerialLine.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/vcl/StringGrid.h"
#include "tests/OpenFiles.h"
#include "bench/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;

// The number of COM ports, of pseudo-terminals and of device names that MakeFolder reads: a
// shorter device list would be indexed past its end.
constexpr int kPorts = 12;
// This gives 3840 bytes a second for each port, or 384 in a 100 ms tick.
constexpr double kBytesPerSecond = 38400 / 10.0;  // 8N1: ten bits a byte
constexpr int kSeconds = 10;

// Each sentence ends in CR LF, the last one too, so a feeder that wraps from the end to the start
// still sends whole lines.
const std::string kSentences =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "$HEHDT,123.4,T*2E\r\n";

// Owns the master side of a pseudo-terminal and closes it on destruction. A copy would close the
// same descriptor twice, so the vectors of Pty are created at full size and never grown.
struct Pty {
    int master = -1;
    std::string device;
    Pty()
    {
        // With O_NONBLOCK a write to a terminal whose reader lags returns at once, so one slow
        // reader can't hold up the feeding of the others.
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        // The device name stays empty unless every step succeeds. ptsname may return a static
        // buffer, so the name is copied at once, before the next Pty is made.
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) device = ::ptsname(master);
    }
    ~Pty()
    {
        if (master >= 0) ::close(master);
    }
};

// CPU seconds a process has used since it started, from its stat line; callers subtract two
// readings. It returns 0 when the line can't be read.
double CpuSecondsOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The second field is the command name in parentheses, which may itself contain spaces or
    // parentheses, so counting fields starts after the last closing one.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // The text now begins at field 3, the process state; fields 14 and 15 are user and system time
    // in clock ticks. With 100 ticks a second, 200 and 50 ticks make 2.5 seconds.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A process's resident memory in MB from its status: "VmRSS:" all of it, with the pages of the
// shared libraries it has touched; "RssAnon:" and "RssShmem:" what is its own.
double StatusMb(const std::string& field, const std::string& pid = "self")
{
    // The field is matched as the start of a line, colon included. The value is in kB and stod
    // stops at the unit, so "VmRSS: 20480 kB" gives 20. An unreadable file or an absent field
    // gives 0.
    std::ifstream in("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

double ResidentMb(const std::string& pid = "self") { return StatusMb("VmRSS:", pid); }

// Pages backed by files, such as program and library code, are left out, since other processes can
// share them.
double OwnResidentMb(const std::string& pid = "self")
{
    return StatusMb("RssAnon:", pid) + StatusMb("RssShmem:", pid);
}

// The first number in the file is the average over the last minute, so it still reflects what ran
// shortly before the benchmark.
double LoadAverage()
{
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// Ends a child and reaps it: SIGTERM first, then up to 100 waits of 50 ms, about five seconds,
// before SIGKILL.
void End(pid_t pid)
{
    // To kill, zero or a negative pid means a process group or every process, so neither may get
    // through.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // If the loop has already reaped the child, this call returns -1 rather than 0, and no SIGKILL
    // goes to a pid that may have been reused.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

// A program folder whose COM 1-12 are the given devices, each the port of a grid row, and
// whose Brisline.ini holds every key Setup reads and writes.
fs::path MakeFolder(const std::string& name, const std::vector<std::string>& devices, uint16_t tcpInputPort = 0)
{
    const fs::path home = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // A folder left behind by an earlier process with the same id is cleared, so no old settings
    // are mixed in.
    fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream platform(home / "Platform.ini");
    platform << "[Serial]\n";
    for (int p = 0; p < kPorts; ++p) platform << "COM" << p + 1 << "=" << devices[static_cast<std::size_t>(p)] << "\n";
    // Closing writes out the buffered text. The other files are closed by the end of the function,
    // so the folder is complete when the caller starts a program on it.
    platform.close();
    core::SettingsBlock_typ block{};
    block.save_marker = core::kSaveMarker;
    block.port_alarm = core::kNoAlarmPort;
    for (int p = 0; p < kPorts; ++p) {
        block.sensor_port[p] = static_cast<uint8_t>(p + 1);  // slots 1-12: rows 1-12
        block.port_baud[p] = setup::kRate38400;
    }
    // Three slots get the kinds of the three sentences in kSentences; the other slots keep the
    // value-initialised id.
    block.sensor_id[0] = setup::kind::GGA;
    block.sensor_id[1] = setup::kind::PositionRMC;
    block.sensor_id[4] = setup::kind::HDT;
    std::ofstream(home / "dta4.res", std::ios::binary) << core::EncodeSettingsBlockFile(block);
    // A full ini: every key, as Setup's own save writes them, read back by the run.
    std::ofstream ini(home / "Brisline.ini");
    ini << "[NmeaPort]\n";
    // Slots 1 to 12 use the port of their own number. Slot 13 gets port 13 only when a TCP port is
    // given, and the rest get 0: slot 5 gives 5, slot 20 gives 0.
    for (int s = 1; s <= 30; ++s)
        ini << "sensor_port_" << s << "=" << (s <= kPorts ? s : s == 13 && tcpInputPort ? 13 : 0) << "\nsensor_id_" << s << "=" << int{block.sensor_id[s - 1]}
            << "\nsensor_txt_" << s << "=Sensor " << s << "\nsensor_iec_port_" << s << "=0\nsensor_iec_sfi_" << s << "=\n";
    for (int n = 1; n <= 16; ++n) ini << "port_active_" << n << "=" << (n <= kPorts ? 1 : 0) << "\n";
    for (int n = 1; n <= 12; ++n) ini << "port_baud_" << n << "=3\nport_xmit_" << n << "=0\n";
    // IP 1 is the depth row's TCP input when a port is given.
    for (int n = 1; n <= 6; ++n)
        ini << "tcp_adr_" << n << "=" << (n == 1 && tcpInputPort ? "127.0.0.1" : "0.0.0.0") << "\ntcp_port_" << n << "="
            << (n == 1 ? tcpInputPort : 0) << "\n";
    ini << "export_id=KORVAN 2\nexport_id2=KORVAN 3\nconning_ip=0\nport_alarm=255\n"
        << "[ShipData]\nboat_length=120\nboat_width=20\nboat_transducer=30\nboat_height=30\nconn_bow=20\nconn_stbd=0\n"
        << "conn_height=20\ngps_bow1=30\ngps_stbd1=0\ngps_bow2=40\ngps_stbd2=0\ndpt_bow=10\nradar_bow1=20\n"
        << "radar_stbd1=0\nradar_bow2=30\nradar_stbd2=0\nanchor_bow=5\nanchor_stbd=0\nscreen_size=24\nmenu_toolbar=2\n"
        << "alarm_com_type=0\nname=BENCH\nmmsi=257000000\nsounder_set_to_desi=1\n"
        << "[MenuSetup]\nalarm_lane=1\n[Dialogs]\ntrue_radar=0\n"
        << "[Setup]\nroute_to_radar_local_ip=127.0.0.1\ndraught_min=50\ndraught_max=70\nsafe_depth=5\ndraught_set_to_desi=1\nconning_radar=0\nbackward=0\n"
        << "HDTalarm=0\nremote_silence=0\nalr_ack_alarm=0\nshow_navtex=0\ntc_ap_type=0\ntc_crs_delta=5\ntc_lane_delta=5\n"
        << "tc_speed_min=3\ntc_spd_std=10\ntc_index_std=5\ntc_turn_std=5\ntc_radius_min=5\ntc_rot_max=30\ntc_warning=1\n"
        << "tc_heading_diff=10\ntc_position_diff=10\ntc_max_wol=5\ntc_np5000_update_state=0\ntc_class_AW=1\n"
        << "select_wp_access=0\nunit_3=0\nfuruno_net_own_ip=0.0.0.0\noff_course_alarm_limit=900\n"
        << "off_course_alarm_enabled=0\ntrack_course_as_cts=1\nais_password_admin=0\nrelease_ver=0\nvdr_port=0\n"
        << "ins_port=0\nfitness_alarm_port=0\nfitness_alarm_mode=0\nmonitor_forward_port=0\nuse_navtor_sdk=0\n"
        << "[Options]\nInhibitMCaT=0\nvideo_source_alt_protocol=0\nother_video_source=-1\nncs_ecdis_id=1\necdis_id=1\n"
        << "[Info]\nSetup=ver. 2.8.3.9\nCaption=KORVAN / Brisline ECS Setup\nreplication_active=0\n";
    return home;
}

// Settings for a Setup process without a screen, with all its paths inside the home folder. The
// run directory is only named here; the caller has to create it.
std::vector<std::string> SetupEnvironment(const fs::path& home)
{
    return {"KORVAN_HOME=" + home.string(), "QT_QPA_PLATFORM=offscreen",
            std::string(vcl::kMessageLogVariable) + "=" + (home / "messages.txt").string(),
            "XDG_RUNTIME_DIR=" + (home / "run").string()};
}

// Writes the sentences to every master at the line rate until `stop`.
void Feed(const std::vector<int>& masters, const std::atomic<bool>& stop)
{
    const auto start = std::chrono::steady_clock::now();
    long long perPort = 0;
    std::size_t at = 0;
    while (!stop) {
        // The amount due follows from the total time elapsed, not from the length of each sleep,
        // so a late wake-up is made good. After 5 ms 19.2 bytes are due, and two pieces of 16 are
        // sent.
        const double due = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * kBytesPerSecond;
        while (perPort < due) {
            const std::string piece = kSentences.substr(at, 16);
            // The result is dropped on purpose: when a terminal is full its bytes are lost, and
            // perPort still advances so that the pace holds for the others. The masters must stay
            // open until this thread has been joined.
            for (int m : masters) [[maybe_unused]] const ssize_t n = ::write(m, piece.data(), piece.size());
            perPort += static_cast<long long>(piece.size());
            // The last piece before the end of the text may be shorter than 16 bytes, so the
            // position moves by its real size and then wraps to 0.
            at = (at + piece.size()) % kSentences.size();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void BM_TestReaderTwelvePortsAgainstSocat(benchmark::State& state)
{
    std::vector<Pty> setupLines(kPorts), socatLines(kPorts);
    std::vector<std::string> devices;
    for (const Pty& p : setupLines) devices.push_back(p.device);
    const fs::path home = MakeFolder("setup-bench-reader", devices);
    fs::create_directories(home / "run");
    // A runtime directory is expected to be accessible to its owner alone, and Qt checks this.
    fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
    for (auto _ : state) {
        const pid_t setupPid = bench::spawnProgram({SETUP_PROGRAM}, SetupEnvironment(home));
        QElapsedTimer started;
        started.start();
        // An open descriptor on the first device shows that Setup has reached its ports. After 20
        // seconds the wait ends and the benchmark is skipped.
        while (!korvan::test::HasOpen(setupPid, devices[0]) && started.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!korvan::test::HasOpen(setupPid, devices[0])) {
            End(setupPid);
            state.SkipWithError("Setup did not open its ports");
            return;
        }
        std::vector<pid_t> socats;
        for (const Pty& p : socatLines)
            socats.push_back(bench::spawnProgram({"socat", "-u", "FILE:" + p.device + ",raw,echo=0,b38400", "OPEN:/dev/null"}, {}));
        // The socat processes get half a second to start, so that their loading and opening mostly
        // falls before the baseline.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::vector<int> masters;
        for (const Pty& p : setupLines) masters.push_back(p.master);
        for (const Pty& p : socatLines) masters.push_back(p.master);
        std::atomic<bool> stop{false};
        // The baselines are read before the writer starts, which leaves out start-up cost. The
        // writer runs in the benchmark's own process, so its CPU time is charged to neither side.
        const double setup0 = CpuSecondsOf(setupPid);
        double socat0 = 0;
        for (pid_t s : socats) socat0 += CpuSecondsOf(s);
        const double load0 = LoadAverage();
        QElapsedTimer wall;
        wall.start();
        std::thread writer([&] { Feed(masters, stop); });
        std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
        const double seconds = wall.nsecsElapsed() * 1e-9;
        const double setupCpu = CpuSecondsOf(setupPid) - setup0;
        // Starting from the negated baseline turns the sum of the end readings into a difference:
        // a baseline of 0.3 s and end readings of 0.8 s in all leave 0.5 s.
        double socatCpu = -socat0;
        for (pid_t s : socats) socatCpu += CpuSecondsOf(s);
        stop = true;
        // The writer uses the masters and refers to local variables, so it has to finish before
        // this iteration's scope ends.
        writer.join();
        state.SetIterationTime(seconds);
        // 0.4 CPU seconds over 10 seconds of wall time is 4 percent of one core.
        state.counters["setup_cpu_percent_of_core"] = 100.0 * setupCpu / seconds;
        state.counters["socat_cpu_percent_of_core"] = 100.0 * socatCpu / seconds;
        // CPU time is counted in whole clock ticks, so socat's share can come out as 0; the ratio
        // is then given as 0 instead of dividing by it.
        state.counters["setup_to_socat_ratio"] = socatCpu > 0 ? setupCpu / socatCpu : 0;
        state.counters["setup_cpu_seconds"] = setupCpu;
        state.counters["socat_cpu_seconds"] = socatCpu;
        state.counters["load_average"] = (load0 + LoadAverage()) / 2;
        // Memory is read while Setup still runs, because its status entry is gone once End has
        // reaped it.
        state.counters["setup_resident_mb"] = ResidentMb(std::to_string(setupPid));
        state.counters["setup_own_resident_mb"] = OwnResidentMb(std::to_string(setupPid));
        for (pid_t s : socats) End(s);
        End(setupPid);
    }
    fs::remove_all(home);
}
BENCHMARK(BM_TestReaderTwelvePortsAgainstSocat)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_StartToFirstTick(benchmark::State& state)
{
    std::vector<Pty> lines(kPorts);
    std::vector<std::string> devices;
    for (const Pty& p : lines) devices.push_back(p.device);
    const fs::path home = MakeFolder("setup-bench-start", devices);
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        // The clock starts before the process is created, so creating and loading the program are
        // part of the result.
        wall.start();
        const pid_t pid = bench::spawnProgram({SETUP_PROGRAM}, SetupEnvironment(home));
        // The first tick opens the serial ports: the last one held marks its end.
        while (!korvan::test::HasOpen(pid, devices.back()) && wall.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        const double seconds = wall.nsecsElapsed() * 1e-9;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        // Ending the program comes after the time is set, so shutdown isn't counted.
        End(pid);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["load_average"] = LoadAverage();
    fs::remove_all(home);
}
BENCHMARK(BM_StartToFirstTick)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The running program's tick under the serial load and a TCP peer flooding the network test.
void BM_TickGapsUnderLoad(benchmark::State& state)
{
    std::vector<Pty> lines(kPorts);
    std::vector<std::string> devices;
    for (const Pty& p : lines) devices.push_back(p.device);
    QTcpServer flood;
    // Port 0 lets the system pick a free port; serverPort then gives the real number for the ini
    // file, so listening has to come first.
    flood.listen(QHostAddress::LocalHost, 0);
    const fs::path home = MakeFolder("setup-bench-ticks", devices, flood.serverPort());
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    for (auto _ : state) {
        // The program runs inside this process, on this thread. Its timer fires only while the
        // loops below process events, so time spent between those calls adds to the gaps.
        setup::SetupProgram program;
        program.Start();
        setup::TForm1& form = *program.Form1;
        std::vector<qint64> ticks;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(form.Timer1, &QTimer::timeout, [&] { ticks.push_back(clock.elapsed()); });
        while (!form.FirstTickDone) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Row 13 is the one MakeFolder points at the local TCP server, so the test started by the
        // button connects to the flood.
        form.sgInput->SetRow(13);
        form.btnTestIp->click();
        QTcpSocket* peer = nullptr;
        std::vector<int> masters;
        for (const Pty& p : lines) masters.push_back(p.master);
        std::atomic<bool> stop{false};
        std::thread writer([&] { Feed(masters, stop); });
        std::string burst;
        while (burst.size() < 65536) burst += kSentences;
        // Ticks recorded during start-up are dropped, so only gaps under load are measured.
        ticks.clear();
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < kSeconds * 1000) {
            // The connection is accepted through the event loop and so turns up on a later pass.
            // The socket belongs to the server, which deletes it.
            if (peer == nullptr && flood.hasPendingConnections()) peer = flood.nextPendingConnection();
            // A new burst is queued only while less than 1 MiB waits to be sent. This keeps the
            // peer busy without letting its buffer grow for the whole run.
            if (peer != nullptr && peer->bytesToWrite() < 1 << 20) peer->write(burst.data(), static_cast<qint64>(burst.size()));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        stop = true;
        writer.join();
        qint64 longest = 0;
        // Ticks at 0, 100 and 230 ms give 130. With fewer than two ticks the result stays 0, so
        // the ticks counter has to be read beside it.
        for (std::size_t i = 1; i < ticks.size(); ++i) longest = std::max(longest, ticks[i] - ticks[i - 1]);
        state.SetIterationTime(wall.nsecsElapsed() * 1e-9);
        state.counters["ticks"] = static_cast<double>(ticks.size());
        state.counters["longest_tick_gap_ms"] = static_cast<double>(longest);
        state.counters["flood_peer_connected"] = peer != nullptr;
        state.counters["load_average"] = LoadAverage();
        form.close();
    }
    fs::remove_all(home);
}
BENCHMARK(BM_TickGapsUnderLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// An hour of input on 12 ports with the log open at 1000 lines and "Raw" ticked, in ticks.
void BM_AnHourWithTheLogOpen(benchmark::State& state)
{
    // The device paths need not exist, because the serialPorts hook below supplies fake lines in
    // their place.
    std::vector<std::string> none(kPorts, "/nonexistent");
    const fs::path home = MakeFolder("setup-bench-hour", none);
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    for (auto _ : state) {
        // Indexed by COM number, so entry 0 stays unused. An entry is null until the program asks
        // for that port.
        std::vector<serial::FakeSerialLine*> lines(kPorts + 1, nullptr);
        setup::SetupServices services;
        services.serialPorts = [&](int com, int) -> std::unique_ptr<serial::SerialLine> {
            auto line = std::make_unique<serial::FakeSerialLine>();
            // Ownership of the line goes to the caller; the plain pointer is kept only to feed it
            // and is valid for as long as the program holds the line.
            lines[static_cast<std::size_t>(com)] = line.get();
            return line;
        };
        setup::SetupProgram program(services);
        program.Start();
        setup::TForm1& form = *program.Form1;
        // The ticks are called by hand from here on, so an hour of input runs as fast as the code
        // allows and no timer tick comes in between.
        form.Timer1->stop();
        form.Timer1Timer();
        form.btnLogClick();
        program.NmeaLog->cbLinesChange(6);  // 1000 lines
        // The baseline is taken after the first tick and with the log open, so the growth reported
        // covers the fed input alone.
        const double before = ResidentMb();
        const int ticks = static_cast<int>(state.range(0));
        const int perTick = static_cast<int>(kBytesPerSecond / 10);
        std::size_t at = 0;
        QElapsedTimer wall;
        wall.start();
        for (int t = 0; t < ticks; ++t) {
            std::string piece;
            // Each tick brings 384 bytes and the position carries over to the next, so sentences
            // are cut at tick boundaries as on a real line.
            while (static_cast<int>(piece.size()) < perTick) {
                piece += kSentences[at];
                at = (at + 1) % kSentences.size();
            }
            for (int p = 1; p <= kPorts; ++p)
                if (lines[static_cast<std::size_t>(p)] != nullptr) lines[static_cast<std::size_t>(p)]->Feed(piece);
            form.Timer1Timer();
            if (t == ticks / 2) {
                program.NmeaLog->ckRaw->setChecked(true);  // the second half logs the raw pieces
                program.NmeaLog->ckRawClick();
            }
            // Events are handled once in every 100 ticks, ten simulated seconds, so that queued
            // work such as repaints doesn't pile up over the run.
            if (t % 100 == 0) QCoreApplication::processEvents();
        }
        state.SetIterationTime(wall.nsecsElapsed() * 1e-9);
        state.counters["log_lines"] = program.NmeaLog->LogLineCount();
        // Read before the form closes, while the log still holds its lines. The figure is for this
        // whole process, benchmark code and fake lines included.
        state.counters["resident_mb"] = ResidentMb();
        state.counters["own_resident_mb"] = OwnResidentMb();
        state.counters["resident_growth_mb"] = ResidentMb() - before;
        // 36000 ticks of 100 ms are 3600 seconds, one hour.
        state.counters["simulated_hours"] = ticks / 36000.0;
        form.close();
    }
    fs::remove_all(home);
}
BENCHMARK(BM_AnHourWithTheLogOpen)->Arg(36000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    const fs::path run = fs::temp_directory_path() / ("setup-bench-run-" + std::to_string(::getpid()));
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt reads the platform and runtime directory variables as it starts, so they are set first.
    // It also takes its own options out of argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    // A message box of the programs made here would wait for an answer: they are recorded.
    vcl::RecordingMessageBoxes boxes;
    // Declared after boxes and therefore destroyed before it, so the registered service never
    // outlives the object it refers to.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(run);
    return 0;
}
