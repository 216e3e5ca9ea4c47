#include "outside/radar/RadarModule.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Trace.h"

namespace korvan::radar {
namespace {

constexpr int kSweepsPerRevolution = kBearingSteps / 2;
constexpr int kBatches = 100;  // sends per revolution

std::string NameOf(const char* text)
{
    if (text == nullptr) return {};
    return std::string(text, strnlen(text, kHostNameBytes - 1));
}

}  // namespace

RadarModule::RadarModule(RadarBehaviour behaviour)
    : behaviour_(std::move(behaviour)), txState_(behaviour_.txState), connections_(behaviour_.connections)
{
}

RadarModule::~RadarModule() { StopEchoes(); }

int32_t RadarModule::Enter(std::string_view call)
{
    std::lock_guard g(lock_);
    calls_.emplace_back(call);
    return behaviour_.failingCall == call ? kRmFailed : kRmOk;
}

int32_t RadarModule::InitialITRON() { return Enter("InitialITRON"); }

int32_t RadarModule::SetFourBytes(std::string_view call, uint8_t (&into)[4], std::array<uint8_t, 4> bytes)
{
    if (const int32_t r = Enter(call); r != kRmOk) return r;
    std::lock_guard g(lock_);
    std::copy(bytes.begin(), bytes.end(), into);
    return kRmOk;
}

int32_t RadarModule::NcSetNetworkIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return SetFourBytes("NcSetNetworkIpAddress", address_, {a, b, c, d});
}

int32_t RadarModule::NcSetNetworkSubnetMask(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return SetFourBytes("NcSetNetworkSubnetMask", mask_, {a, b, c, d});
}

int32_t RadarModule::NcInitialNavnetCommon(const char* hostName, const uint8_t* settingsBlock)
{
    if (const int32_t r = Enter("NcInitialNavnetCommon"); r != kRmOk) return r;
    if (hostName == nullptr || settingsBlock == nullptr) return kRmBadArgument;
    std::lock_guard g(lock_);
    hostName_ = NameOf(hostName);
    networkOpen_ = true;
    return kRmOk;
}

int32_t RadarModule::RmSetCommandCallbackFunc(CommandCallback) { return Enter("RmSetCommandCallbackFunc"); }
int32_t RadarModule::RmSetCycleCallbackFunc(CycleCallback) { return Enter("RmSetCycleCallbackFunc"); }

int32_t RadarModule::RmSetEchoCallbackFunc(EchoCallback callback)
{
    if (const int32_t r = Enter("RmSetEchoCallbackFunc"); r != kRmOk) return r;
    std::lock_guard g(lock_);
    echo_ = callback;
    return kRmOk;
}

int32_t RadarModule::RmSetServerClientMode(int32_t) { return Enter("RmSetServerClientMode"); }

int32_t RadarModule::RmInitialModule(const uint8_t*, int32_t)
{
    if (const int32_t r = Enter("RmInitialModule"); r != kRmOk) return r;
    if (!networkOpen_) return kRmNotInitialised;
    moduleOpen_ = true;
    return kRmOk;
}

int32_t RadarModule::RmSetEchoSweepTotal(int32_t) { return Enter("RmSetEchoSweepTotal"); }
int32_t RadarModule::RmSetEchoInterpolationFunc(int32_t) { return Enter("RmSetEchoInterpolationFunc"); }

int32_t RadarModule::RmSetRadarSource(int32_t slot, const char* name, int32_t)
{
    if (const int32_t r = Enter("RmSetRadarSource"); r != kRmOk) return r;
    if (!moduleOpen_) return kRmNotInitialised;
    if (slot != 0 && slot != 1) return kRmBadArgument;
    if (slot == 1) return kRmOk;  // the second slot is only ever cleared
    {
        std::lock_guard g(lock_);
        source_ = NameOf(name);
        if (source_.empty() || std::find(behaviour_.hosts.begin(), behaviour_.hosts.end(), source_) == behaviour_.hosts.end())
            return kRmBadArgument;
    }
    if (!echoThread_.joinable())
        echoThread_ = std::jthread([this](std::stop_token stop) { EchoLoop(stop); });
    return kRmOk;
}

int32_t RadarModule::RmGetSensorHostCount(int32_t* count)
{
    if (const int32_t r = Enter("RmGetSensorHostCount"); r != kRmOk) return r;
    if (count == nullptr) return kRmBadArgument;
    if (!moduleOpen_) return kRmNotInitialised;
    std::lock_guard g(lock_);
    *count = int32_t(behaviour_.hosts.size());
    return kRmOk;
}

int32_t RadarModule::RmGetSensorHostName(int32_t index, char* name)
{
    if (const int32_t r = Enter("RmGetSensorHostName"); r != kRmOk) return r;
    if (name == nullptr) return kRmBadArgument;
    std::lock_guard g(lock_);
    if (!moduleOpen_ || index < 0 || index >= int32_t(behaviour_.hosts.size())) return kRmBadArgument;
    std::memset(name, 0, kHostNameBytes);
    const std::string& host = behaviour_.hosts[size_t(index)];
    std::memcpy(name, host.data(), std::min<size_t>(host.size(), kHostNameBytes - 1));
    return kRmOk;
}

int32_t RadarModule::RmGetConnectionEx(int32_t* count, int32_t)
{
    if (const int32_t r = Enter("RmGetConnectionEx"); r != kRmOk) return r;
    if (count == nullptr) return kRmBadArgument;
    if (!moduleOpen_) return kRmNotInitialised;
    std::lock_guard g(lock_);
    *count = behaviour_.hosts.empty() ? 0 : connections_.load();
    return kRmOk;
}

int32_t RadarModule::RmcGetTxStby(int32_t radar, int16_t* state, int16_t* value1, int16_t* value2, int16_t* value3)
{
    if (const int32_t r = Enter("RmcGetTxStby"); r != kRmOk) return r;
    if (radar != 0 || state == nullptr) return kRmBadArgument;
    if (!moduleOpen_) return kRmNotInitialised;
    *state = txState_;
    for (int16_t* v : {value1, value2, value3})
        if (v) *v = 0;
    return kRmOk;
}

int32_t RadarModule::RmEndModule(int32_t)
{
    Enter("RmEndModule");
    StopEchoes();
    moduleOpen_ = false;
    return kRmOk;
}

int32_t RadarModule::NcEndNavnetCommon(int32_t)
{
    Enter("NcEndNavnetCommon");
    networkOpen_ = false;
    return kRmOk;
}

void RadarModule::StopEchoes()
{
    if (!echoThread_.joinable()) return;
    echoThread_.request_stop();
    echoThread_.join();  // the last callback has returned
}

void RadarModule::SetHosts(std::vector<std::string> hosts)
{
    std::lock_guard g(lock_);
    behaviour_.hosts = std::move(hosts);
}

void RadarModule::SetSweepSource(SweepSource* source)
{
    std::lock_guard g(lock_);
    behaviour_.source = source;
}

void RadarModule::SetFailingCall(std::string call)
{
    std::lock_guard g(lock_);
    behaviour_.failingCall = std::move(call);
}

std::string RadarModule::NetworkAddress() const
{
    std::lock_guard g(lock_);
    return std::to_string(address_[0]) + "." + std::to_string(address_[1]) + "." + std::to_string(address_[2]) + "." +
           std::to_string(address_[3]) + "/" + std::to_string(mask_[0]) + "." + std::to_string(mask_[1]) + "." +
           std::to_string(mask_[2]) + "." + std::to_string(mask_[3]);
}

std::string RadarModule::HostName() const
{
    std::lock_guard g(lock_);
    return hostName_;
}

std::string RadarModule::SelectedSource() const
{
    std::lock_guard g(lock_);
    return source_;
}

std::vector<std::string> RadarModule::Calls() const
{
    std::lock_guard g(lock_);
    return calls_;
}

void RadarModule::EchoLoop(std::stop_token stop)
{
    Sweep sweep;
    const auto batchTime = behaviour_.revolution / kBatches;
    const int perBatch = (kSweepsPerRevolution + kBatches - 1) / kBatches;
    int slot = 0;
    auto due = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        due += batchTime;
        std::this_thread::sleep_until(due);
        EchoCallback echo;
        SweepSource* source;
        bool sending;
        {
            std::lock_guard g(lock_);
            echo = echo_;
            source = behaviour_.source;
            sending = !source_.empty() && std::find(behaviour_.hosts.begin(), behaviour_.hosts.end(), source_) != behaviour_.hosts.end();
        }
        sending = sending && echo != nullptr && source != nullptr && txState_ == kTxTransmitting && connections_ > 0;
        if (!sending) {
            slot = 0;
            continue;
        }
        for (int n = 0; n < perBatch && !stop.stop_requested(); ++n) {
            if (slot == 0) source->BeginRevolution();
            const uint16_t angle = uint16_t(slot * 2);
            sweep.sampleCount = 0;
            source->Fill(angle, sweep);
            const uint16_t count = std::min<uint16_t>(sweep.sampleCount, kMaxSamples);
            echo(0, 0, sweep.samples.data(), count, sweep.samplesPerRange, sweep.rangeCode, angle, sweep.heading, 0);
            slot = (slot + 1) % kSweepsPerRevolution;
        }
    }
}

std::unique_ptr<RadarModule> OpenRadarModule(std::string_view setting, SweepSource* source)
{
    RadarBehaviour b;
    if (setting == "sim" || setting == "SIM") {
        b.hosts = {"RADAR"};
        b.source = source;
        win::Trace("OpenRadarModule", "simulated radar with the source RADAR");
    }
    return std::make_unique<RadarModule>(std::move(b));
}

}  // namespace korvan::radar
