/*
 * Runs one worker thread that brings the radar SDK up in numbered steps and then polls the radar
 * until told to end. RequestStart and RequestTerminate set flags and the wake event; Execute
 * answers a start with StartUp and otherwise calls Poll between waits. The step number ties these
 * together: it decides where a later start resumes, whether polling is allowed and what is closed
 * at the end. Results reach the manager through a pointer that may be null.
 */
#include "targets/radar/RadarThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

#include "platform/win/Trace.h"
#include "targets/radar/RadarManager3.h"

namespace korvan::targets {
namespace {

constexpr int32_t kCodeConnected = 0, kCodeLost = 1, kCodeStepFailed = 5, kCodeNoSource = 6, kCodeConnecting = 7,
                  kCodeStandby = 8;
constexpr int16_t kStepSourceCheck = 11;
// step_ names the step being tried, so 9 means that step 8, RmInitialModule, has returned 0.
constexpr int16_t kStepModuleOpen = 9;    // RmEndModule on the way out from here
constexpr int16_t kStepNetworkOpen = 4;   // NcEndNavnetCommon from here
constexpr int kHighestPriority = -20;     // the link runs before every other thread of the program

}  // namespace

RadarThread::RadarThread(radar::RadarSdk& sdk, std::atomic<ManagerForRadarThread*>& manager, std::string ownAddressText,
                         std::vector<sorna::IPAddressAndSubnet> addresses, RadarLinkTimes times)
    : sdk_(sdk), manager_(manager), ownAddressText_(std::move(ownAddressText)), addresses_(std::move(addresses)),
      times_(times)
{
}

// A jthread's own stop request would not end a wait on wake_; RequestTerminate sets the event, so
// the join need not sit out a watch period.
RadarThread::~RadarThread()
{
    RequestTerminate();
    if (thread_.joinable()) thread_.join();
}

void RadarThread::RequestStart(const std::string& sourceName)
{
    {
        std::lock_guard g(sourceLock_);
        sourceName_ = sourceName;
    }
    // A finished link goes back to 11, so just the source check and selection run again; an
    // unfinished one resumes where it stopped. Set before the flag that lets the thread act on it.
    if (step_ >= kRadarLinkReady) step_ = kStepSourceCheck;
    startRequest_ = true;
    standbyReported_ = false;
    wake_.Set();
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

void RadarThread::RequestTerminate()
{
    terminate_ = true;
    wake_.Set();
}

bool RadarThread::IsSourcePresent(const std::string& sourceName)
{
    if (sourceName.empty()) return false;
    int32_t count = 0;
    const int32_t r = sdk_.RmGetSensorHostCount(&count);
    // A partial list is still searched, and below a host whose name cannot be read is passed over.
    if ((r != radar::kRmOk && r != radar::kRmHostsPartial) || count <= 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        char name[radar::kHostNameBytes] = {};
        if (sdk_.RmGetSensorHostName(i, name) != radar::kRmOk) continue;
        name[radar::kHostNameBytes - 1] = 0;
        if (name[0] != 0 && sourceName == name) return true;
    }
    return false;
}

void RadarThread::Report(int32_t code, int32_t stage, int32_t error)
{
    if (ManagerForRadarThread* m = manager_.load()) m->Report(code, stage, error);
}

void RadarThread::Execute(std::stop_token stop)
{
    // Raising a thread's priority needs the right to do so; without it the link runs at the
    // program's own priority.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kHighestPriority) != 0)
        win::Trace("RadarThread::Execute", "runs at normal priority: the highest is not allowed");
    address_ = sorna::ChooseLocalAddress(ownAddressText_, addresses_);
    while (!terminate_ && !stop.stop_requested()) {
        if (startRequest_) StartUp();
        while (!terminate_ && !startRequest_) {
            if (wake_.Wait(times_.watchPeriod) == win::WaitResult::Signalled) wake_.Reset();
            if (terminate_ || startRequest_) break;
            ManagerForRadarThread* m = manager_.load();
            // After a failed start step_ stays below 13, so nothing is polled or retried until the
            // next RequestStart.
            if (!m || m->Stopping() || step_ < kRadarLinkReady) continue;
            Poll();
        }
    }
    // Closes in reverse order of opening: a start that failed at step 8 ends the network part
    // alone, one that reached 11 ends both.
    if (step_ >= kStepModuleOpen) sdk_.RmEndModule(0);
    if (step_ >= kStepNetworkOpen) sdk_.NcEndNavnetCommon(0);
}

void RadarThread::StartUp()
{
    lastError_ = 0;
    Report(kCodeConnecting);
    // Cleared before the name is read: RequestStart writes the name first and the flag after, so a
    // request arriving from here on leaves the flag set for another round.
    startRequest_ = false;
    std::string source;
    {
        std::lock_guard g(sourceLock_);
        source = sourceName_;
    }
    const auto& a = address_.chosen;
    uint8_t settings[radar::kSettingsBlockBytes] = {};
    settings[0] = 1;  // the first 32-bit little-endian integer is 1
    char host[radar::kHostNameBytes] = {};
    std::strncpy(host, address_.hostName.c_str(), radar::kHostNameBytes - 1);
    const uint8_t zeros[9] = {};
    // Skips steps already passed and those after a failure, but repeats the failed one: with step_
    // at 7, a new start passes over 1 to 6 and calls 7 again.
    auto run = [&](int16_t number, auto&& action) {
        if (lastError_ != 0 || step_ > number || terminate_) return;
        step_ = number;
        lastError_ = int16_t(action());
    };
    run(1, [&] {
        sdk_.InitialITRON();
        return sdk_.NcSetNetworkIpAddress(a.address[0], a.address[1], a.address[2], a.address[3]);
    });
    run(2, [&] { return sdk_.NcSetNetworkSubnetMask(a.mask[0], a.mask[1], a.mask[2], a.mask[3]); });
    run(3, [&] { return sdk_.NcInitialNavnetCommon(host, settings); });
    run(4, [&] { return sdk_.RmSetCommandCallbackFunc(RadarCommandCallback); });
    run(5, [&] { return sdk_.RmSetCycleCallbackFunc(RadarCycleCallback); });
    run(6, [&] { return sdk_.RmSetEchoCallbackFunc(RadarEchoCallback); });
    run(7, [&] { return sdk_.RmSetServerClientMode(0); });
    run(8, [&] { return sdk_.RmInitialModule(zeros, 0); });
    run(9, [&] { return sdk_.RmSetEchoSweepTotal(1); });
    run(10, [&] {
        const int32_t r = sdk_.RmSetEchoInterpolationFunc(1);
        if (r == radar::kRmOk) sdk_.RmSetRadarSource(1, "", 0);
        // Part of step 10, so a start resumed at 11 checks the sources without this pause.
        PauseForSources();
        return r;
    });
    run(11, [&] { return IsSourcePresent(source) ? 0 : kSourceMissing; });
    run(12, [&] {
        char name[radar::kHostNameBytes] = {};
        std::strncpy(name, source.c_str(), radar::kHostNameBytes - 1);
        return sdk_.RmSetRadarSource(0, name, 0);
    });
    // Steps skipped by a termination leave lastError_ at 0, which would pass for success and set
    // step_ to 13, making Execute close what was not opened.
    if (terminate_) return;
    if (lastError_ == 0) step_ = kRadarLinkReady;
    else if (lastError_ == kSourceMissing) Report(kCodeNoSource);
    else Report(kCodeStepFailed, step_, lastError_);
}

// The whole pause, whatever start request wakes the thread meanwhile (its flag stays set for the
// next round); only the end of the thread cuts it short.
void RadarThread::PauseForSources()
{
    // The deadline is fixed once: woken after 2000 of 5000 ms, the loop waits for the remaining
    // 3000.
    const auto until = std::chrono::steady_clock::now() + times_.sourcePause;
    while (!terminate_) {
        // Rounded up: a rest of the pause below a millisecond is waited out, not dropped.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) return;
        // The event stays set until reset, and the loop would spin on it.
        if (wake_.Wait(left) == win::WaitResult::Signalled && !terminate_) wake_.Reset();
    }
}

void RadarThread::Poll()
{
    std::string source;
    {
        std::lock_guard g(sourceLock_);
        source = sourceName_;
    }
    int32_t count = 0;
    int16_t state = 0, v1 = 0, v2 = 0, v3 = 0;
    bool ok = sdk_.RmGetConnectionEx(&count, 0) == radar::kRmOk;
    ok = ok && sdk_.RmcGetTxStby(0, &state, &v1, &v2, &v3) == radar::kRmOk;
    ManagerForRadarThread* m = manager_.load();
    if (!m) return;
    if (!ok || count < 1 || !IsSourcePresent(source)) {
        if (connected) {
            m->OnRadarDisconnected();
            Report(kCodeLost);
        }
        return;
    }
    if (state == radar::kTxTransmitting) {
        standbyReported_ = false;
        if (!connected) {
            m->OnRadarConnected();
            Report(kCodeConnected);
        }
        return;
    }
    if (connected) m->OnRadarDisconnected();
    // Reported once; transmission or a new RequestStart arms the report again.
    if (!standbyReported_) {
        standbyReported_ = true;
        Report(kCodeStandby);
    }
}

// Without a current manager the sweep is dropped. Of value2 the low 16 bits are passed on: 0x12345
// arrives as 0x2345.
void RadarEchoCallback(uint32_t, uint16_t value, const uint8_t* samples, uint16_t sampleCount, uint16_t samplesPerRange,
                       uint16_t rangeCode, uint16_t angle, uint16_t heading, uint32_t value2)
{
    if (RadarManager3* m = RadarManager3::Current()) m->StoreSweep(value, samples, sampleCount, samplesPerRange, rangeCode, angle, heading, uint16_t(value2 & 0xFFFF));
}

int32_t RadarCommandCallback(int32_t, int32_t second) { return second - 1; }

void RadarCycleCallback() {}

}  // namespace korvan::targets
