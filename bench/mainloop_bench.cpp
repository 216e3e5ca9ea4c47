// The main window's 100 ms pass (TForm1::iTimers1Timer1) as the program runs it: the main
// window built offscreen with its alert manager, twelve serial ports each replaying a real
// recording at its line rate (AIS at 38400 baud, the sensors at 4800), 2000 targets in the
// table and a full alert list (100 active alerts).
// Reported per pass: the median and 99th percentile of the pass's time ("median_ms",
// "p99_ms"), and the allocations ("allocs_per_tick" as a mean, "ticks_with_allocs" as a
// share), counted by the replaced global operator new of this binary after a warm-up of 200
// passes (so the target table and the decoder's buffers have reached their working size).
// The recordings come from KORVAN_SHARED_DATA (nmea-ais/gpsd, nmea-ais/libais).
// BM_MainTickOnTheChart runs the same handler in the started and shown main window on the real
// NOAA cell (bench/NoaaProgramFolder.h), with 2000 moving targets placed over the chart shown;
// each pass is timed together with the events it leaves for the event loop (the overlay
// repaint and the chart box paint it asks for), which the program runs before its next pass.

#include <benchmark/benchmark.h>

#include "bench/BenchmarkMain.h"
#include "bench/AllocationCounter.h"
#include "bench/StartedOnTheCell.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainTick.h"
#include "overlay/targets/TargetPainter.h"
#include "platform/serial/SerialLine.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/ArpaRecord.h"

namespace {

using namespace korvan;

// A serial line that replays a recording round and round at its line rate: each 100 ms pass
// finds the bytes that rate brings in a tenth of a second.
class RecordingLine final : public serial::SerialLine {
public:
    RecordingLine(std::string recording, int baud) : text_(std::move(recording)), perPass_(baud / 100) {}
    int BytesWaiting() override { return text_.empty() ? 0 : perPass_; }
    int Read(char* buffer, int maxBytes) override
    {
        const int count = std::min(maxBytes, perPass_);
        for (int i = 0; i < count; ++i) {
            buffer[i] = text_[at_];
            if (++at_ == text_.size()) at_ = 0;
        }
        return count;
    }
    int Write(const char*, int length, std::chrono::milliseconds) override { return length; }
    void Purge() override {}
    bool SetBreak(bool) override { return true; }
    bool SetDtr(bool) override { return true; }
    serial::LineErrors TakeLineErrors() override { return {}; }

private:
    std::string text_;
    size_t at_ = 0;
    int perPass_;
};

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PortFeed {
    int slot;       // sensor slot fed by the port (0: none)
    int kind;       // sentence kind of the slot
    const char* file;
    int baud;
};

// COM1 .. COM12.
const PortFeed kFeeds[sentences::kComPorts] = {
    {sentences::kSlotAis, 0, "nmea-ais/gpsd/sample.aivdm", 38400},
    {sentences::kSlotPosition1, sentences::kKindGGA, "nmea-ais/gpsd/hemi.log", 4800},
    {sentences::kSlotPosition2, sentences::kKindGGA, "nmea-ais/gpsd/bundg_zeus_9.log", 4800},
    {sentences::kSlotHeading1, sentences::kKindHDT, "nmea-ais/gpsd/hemi.log", 4800},
    {sentences::kSlotDepth, sentences::kKindDPT, "nmea-ais/gpsd/sounder.log", 4800},
    {sentences::kSlotCogSog1, sentences::kKindVTG, "nmea-ais/gpsd/hemi.log", 4800},
    {sentences::kSlotCogSog2, sentences::kKindVTG, "nmea-ais/gpsd/bundg_zeus_9.log", 4800},
    {sentences::kSlotHeading2, sentences::kKindHDT, "nmea-ais/gpsd/saab-r4.log", 4800},
    {sentences::kSlotSpeedLog, 0, "nmea-ais/gpsd/bundg_zeus_9.log", 4800},
    {sentences::kSlotWind, 0, "nmea-ais/gpsd/ais-nmea.log", 4800},
    {sentences::kSlotRadarTargets1, sentences::kKindTTDTLB, "nmea-ais/libais/test.aivdm", 38400},
    {sentences::kSlotRoute, 0, "nmea-ais/gpsd/nmea-fuzzy-cases.log", 4800},
};

constexpr int kWarmupPasses = 200;

// Fills the alert list: every alert code is raised with two instance keys, more than the list
// takes, so it stays at its limit (the oldest cautions make room), and all are announced.
void FillAlertList(alerts::AlarmManager& manager)
{
    for (int instance = 0; instance < 2; ++instance)
        for (int code = 257; code < 1280; ++code)
            manager.RaiseAlert(code + 1000 + instance * 5000, static_cast<tagALARM_TYPES>(code), "bench alert");
    // Past the announce delay the manager's tick announces the alarms and warnings too.
    std::this_thread::sleep_for(std::chrono::milliseconds(3600));
    manager.AlertTick();
}

// The recordings' folder, or nothing (the benchmark skips) when KORVAN_SHARED_DATA is not set.
std::optional<std::filesystem::path> Recordings(benchmark::State& state)
{
    const char* shared = std::getenv("KORVAN_SHARED_DATA");
    if (shared == nullptr || !std::filesystem::is_directory(shared)) {
        state.SkipWithError("KORVAN_SHARED_DATA is not set: the recordings are missing");
        return std::nullopt;
    }
    return std::filesystem::path(shared);
}

// The twelve ports made active for their sensors, each opened on its recording.
void FeedPortsFromRecordings(const std::filesystem::path& root)
{
    core::SensorIecQueueIndex.fill(-1);
    for (int port = 0; port < sentences::kComPorts; ++port) {
        const PortFeed& feed = kFeeds[port];
        core::SettingsBlock.port_active[port] = 1;
        core::SettingsBlock.sensor_port[feed.slot - 1] = static_cast<uint8_t>(port + 1);
        core::SettingsBlock.sensor_id[feed.slot - 1] = static_cast<uint8_t>(feed.kind);
    }
    core::SettingsBlock.port_alarm = 255;
    core::IniGlobals.AisActivationRangeNm = 9999.0;
    sentences::SetSerialLineOpener([root](int port, int) -> std::unique_ptr<serial::SerialLine> {
        return std::make_unique<RecordingLine>(ReadText(root / kFeeds[port].file), kFeeds[port].baud);
    });
}

// Times `pass` once per iteration, after an untimed `before`, and reports the median and 99th
// percentile of its time and its allocations, with the targets in use and the alerts announced.
template <class Pass, class Before>
void TimePasses(benchmark::State& state, alerts::AlarmManager& manager, Pass pass, Before before)
{
    std::vector<double> times;
    std::vector<uint64_t> allocs;
    times.reserve(1 << 16);
    allocs.reserve(1 << 16);
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        const uint64_t allocated = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        pass();
        const auto end = std::chrono::steady_clock::now();
        if (times.size() < times.capacity()) {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            allocs.push_back(bench::Allocations() - allocated);
        }
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint64_t> sortedAllocs = allocs;
    std::sort(sortedAllocs.begin(), sortedAllocs.end());
    if (!sorted.empty()) {
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
        state.counters["median_allocs"] = static_cast<double>(sortedAllocs[sortedAllocs.size() / 2]);
    }
    uint64_t total = 0;
    size_t ticksWithAllocs = 0;
    for (uint64_t a : allocs) {
        total += a;
        ticksWithAllocs += a > 0 ? 1 : 0;
    }
    state.counters["allocs_per_tick"] = allocs.empty() ? 0.0 : static_cast<double>(total) / allocs.size();
    state.counters["ticks_with_allocs"] = allocs.empty() ? 0.0 : static_cast<double>(ticksWithAllocs) / allocs.size();
    int used = 0;
    for (int s = 0; s < sentences::kTargetSlots; ++s) used += sentences::IsUsedTargetSlot(s) ? 1 : 0;
    state.counters["targets"] = used;
    int32_t alarms = 0, warnings = 0, cautions = 0;
    manager.CountActiveAlerts(alarms, warnings, cautions);
    state.counters["announced_alerts"] = alarms + warnings + cautions;
    state.counters["listed_alerts"] = static_cast<double>(manager.Alerts().size());
}

// Runs `pass` once per iteration after the warm-up, on the main window with its ports, targets
// and alerts, and reports the pass's median time and allocations.
template <class Pass>
void MeasurePasses(benchmark::State& state, Pass pass)
{
    const std::optional<std::filesystem::path> root = Recordings(state);
    if (!root) return;
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("korvan-mainloop-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("KORVAN_HOME", home.c_str(), 1);

    core::SettingsBlock = {};
    core::SettingsBlock.mmsi = 257000000;
    FeedPortsFromRecordings(*root);

    {
        mainwindow::TForm1 form;
        form.CreateManagers();
        sentences::OpenSerialPortsAtStartup();
        core::StartupComplete = true;
        alerts::AlarmManager& manager = *alerts::TheAlarmManager;
        FillAlertList(manager);

        for (int n = 0; n < kWarmupPasses; ++n) pass(form);
        // The rest of the 2000 slots filled, as a busy AIS picture would.
        for (int slot = 0; slot < sentences::kTargetSlots; ++slot)
            if (sentences::TargetTable[static_cast<size_t>(slot)].Number == -1)
                sentences::TargetTable[static_cast<size_t>(slot)].Number = slot + 1;
        for (int n = 0; n < kWarmupPasses; ++n) pass(form);

        TimePasses(state, manager, [&] { pass(form); }, [] {});
        core::StartupComplete = false;
        sentences::CloseSerialPorts();
    }
    sentences::SetSerialLineOpener({});
    std::filesystem::remove_all(home);
}

// The whole handler: the main loop's pass and the sentence output's share (the snapshots
// published for the output threads).
void BM_MainTick(benchmark::State& state)
{
    MeasurePasses(state, [](mainwindow::TForm1& form) { form.iTimers1Timer1(nullptr); });
}
BENCHMARK(BM_MainTick)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The main loop's pass alone (request flags, indications, all inputs, own ship, countdowns).
void BM_MainLoopPass(benchmark::State& state)
{
    MeasurePasses(state, [](mainwindow::TForm1& form) {
        mainwindow::loop::MainTickInputs inputs;
        inputs.MainLoopEnabled = true;
        mainwindow::loop::RunMainTick(mainwindow::loop::MainLoop, form.MainLoopWork().tickNeeds, inputs);
    });
}
BENCHMARK(BM_MainLoopPass)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The free slots of the target table filled with AIS ships, AIS stations and radar targets
// spread over the chart box, each with its course and speed, as a busy picture would be.
void PlaceTargetsOverTheChart(mainwindow::TForm1& form)
{
    const QSize box = form.MapBox->size();
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
        sentences::Arpa_typ& t = sentences::TargetTable[static_cast<size_t>(slot)];
        if (t.Number != -1) continue;
        const int kind = slot % 10;
        t.Kind = kind < 6 ? overlay::kKindAisMobile : kind < 8 ? overlay::kKindRadar : overlay::kKindAisStation;
        t.Number = t.Kind == overlay::kKindRadar ? 1000 + slot : 230000000 + slot;
        t.Status = 'T';
        t.Acquisition = 'N';
        t.Dynamic.StationType = t.Kind == overlay::kKindAisStation ? (kind == 8 ? 41 : 23) : (kind < 4 ? 1 : 2);
        t.Static.ShipType = static_cast<uint8_t>(20 + slot % 11);
        t.Dynamic.Heading = t.Kind == overlay::kKindAisStation ? 4095 : static_cast<uint16_t>((slot * 37) % 3600);
        t.Dynamic.CogTenths = t.Dynamic.Heading;
        t.Cog = t.Kind == overlay::kKindAisStation ? 1023.0f : static_cast<float>((slot * 37) % 360);
        t.Sog = t.Kind == overlay::kKindAisStation ? 1023.0f : static_cast<float>(slot % 20);
        form.MainView->ScreenToGeo(QPoint(20 + (slot * 613) % std::max(box.width() - 40, 1),
                                          20 + (slot * 389) % std::max(box.height() - 40, 1)),
                                   t.Pos);
    }
}

// The handler in the started main window on the NOAA cell, timed alone (argument 0) and with the
// events it leaves for the event loop (argument 1: the overlay repaint and the chart box paint).
// The window's own timers are stopped after the start-up so that only the timed passes run.
constexpr int kHandlerAlone = 0;
constexpr int kWithItsEvents = 1;
void BM_MainTickOnTheChart(benchmark::State& state)
{
    const std::optional<std::filesystem::path> root = Recordings(state);
    if (!root) return;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    {
        const char* why = "";
        auto form = bench::StartOnTheCell(why);
        if (!form || alerts::TheAlarmManager == nullptr) {
            state.SkipWithError(form ? "the main window has no alert manager" : why);
            return;
        }
        form->StopAllTimers();
        FeedPortsFromRecordings(*root);
        sentences::OpenSerialPortsAtStartup();
        alerts::AlarmManager& manager = *alerts::TheAlarmManager;
        FillAlertList(manager);
        const auto events = [] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        const auto pass = [&] {
            form->iTimers1Timer1(nullptr);
            events();
        };
        for (int n = 0; n < kWarmupPasses; ++n) pass();
        PlaceTargetsOverTheChart(*form);
        for (int n = 0; n < kWarmupPasses; ++n) pass();
        if (state.range(0) == kWithItsEvents) {
            TimePasses(state, manager, pass, [] {});
        } else {
            // The handler alone; the events the last one left run untimed before it.
            TimePasses(state, manager, [&] { form->iTimers1Timer1(nullptr); }, events);
        }
        sentences::CloseSerialPorts();
        form.reset();
    }
    sentences::SetSerialLineOpener({});
}
BENCHMARK(BM_MainTickOnTheChart)->Arg(kHandlerAlone)->Arg(kWithItsEvents)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
