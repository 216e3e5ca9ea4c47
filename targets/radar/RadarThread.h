#pragma once
// The overlay's link to the radar: chooses the local address facing the radar network, starts
// the radar SDK in numbered steps, selects the radar source and then watches every five seconds
// whether the radar is connected and transmitting, telling the overlay manager when the echoes
// can be shown and reporting each state to its status callback.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "outside/radar/RadarSdk.h"
#include "platform/win/Sync.h"
#include "targets/radar/LocalAddresses.h"

namespace korvan::targets {

inline constexpr int16_t kRadarLinkReady = 13;
inline constexpr int16_t kSourceMissing = -30;

// What the link tells the manager; reached through the global manager pointer.
class ManagerForRadarThread {
public:
    virtual ~ManagerForRadarThread() = default;
    virtual bool Stopping() const = 0;
    virtual void OnRadarConnected() = 0;
    virtual void OnRadarDisconnected() = 0;
    virtual void Report(int32_t code, int32_t stage, int32_t error) = 0;
};

// How often the link watches the radar and how long it lets the radar network offer its
// sources before the source check; fixed before the thread starts (tests shorten them).
struct RadarLinkTimes {
    std::chrono::milliseconds watchPeriod{5000};
    std::chrono::milliseconds sourcePause{5000};
};

class RadarThread {
public:
    // `manager` is read on every use and may be cleared (the manager is going away).
    RadarThread(radar::RadarSdk& sdk, std::atomic<ManagerForRadarThread*>& manager, std::string ownAddressText,
                std::vector<sorna::IPAddressAndSubnet> addresses, RadarLinkTimes times = {});
    ~RadarThread();  // asks the thread to end and waits for it

    void RequestStart(const std::string& sourceName);
    void RequestTerminate();
    bool IsSourcePresent(const std::string& sourceName);

    std::atomic<bool> connected{false};
    int16_t step() const { return step_; }
    int16_t lastError() const { return lastError_; }
    const sorna::RadarLinkAddress& address() const { return address_; }

private:
    void Execute(std::stop_token stop);
    void StartUp();
    void PauseForSources();
    void Poll();
    void Report(int32_t code, int32_t stage = 0, int32_t error = 0);

    radar::RadarSdk& sdk_;
    std::atomic<ManagerForRadarThread*>& manager_;
    std::string ownAddressText_;
    std::vector<sorna::IPAddressAndSubnet> addresses_;
    const RadarLinkTimes times_;
    sorna::RadarLinkAddress address_;
    std::atomic<bool> standbyReported_{false}, terminate_{false}, startRequest_{false};
    mutable std::mutex sourceLock_;
    std::string sourceName_ = "RADAR1";
    std::atomic<int16_t> step_{0}, lastError_{0};
    win::Event wake_{"radar wake", true, false};
    std::jthread thread_;
};

// The echo, command and cycle callbacks the link hands the SDK.
void RadarEchoCallback(uint32_t, uint16_t value, const uint8_t* samples, uint16_t sampleCount, uint16_t samplesPerRange,
                       uint16_t rangeCode, uint16_t angle, uint16_t heading, uint32_t value2);
int32_t RadarCommandCallback(int32_t, int32_t second);
void RadarCycleCallback();

}  // namespace korvan::targets
