#pragma once
// Our radar module behind the SDK's function set. Without a radar (the default) every set-up
// call succeeds and the radar offers no sensor host, so no source can be selected. A simulated
// radar offers its hosts, a connection and a transmit state that tests switch, and sends one
// sweep per two bearing steps (4096 per revolution) from its sweep source on a thread of its own
// while a source is selected and it transmits.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "outside/radar/RadarSdk.h"
#include "outside/radar/SweepSource.h"

namespace korvan::radar {

struct RadarBehaviour {
    std::vector<std::string> hosts;            // sensor host names (at most 8 characters each)
    int32_t connections = 1;                   // RmGetConnectionEx's count
    int16_t txState = kTxTransmitting;
    std::chrono::milliseconds revolution{2500};  // one antenna turn
    SweepSource* source = nullptr;             // none: no echoes
    std::string failingCall;                   // this call answers kRmFailed (tests)
};

class RadarModule final : public RadarSdk {
public:
    explicit RadarModule(RadarBehaviour behaviour);
    ~RadarModule() override;

    int32_t InitialITRON() override;
    int32_t NcSetNetworkIpAddress(uint8_t first, uint8_t second, uint8_t third, uint8_t fourth) override;
    int32_t NcSetNetworkSubnetMask(uint8_t first, uint8_t second, uint8_t third, uint8_t fourth) override;
    int32_t NcInitialNavnetCommon(const char* hostName, const uint8_t* settingsBlock) override;
    int32_t RmSetCommandCallbackFunc(CommandCallback callback) override;
    int32_t RmSetCycleCallbackFunc(CycleCallback callback) override;
    int32_t RmSetEchoCallbackFunc(EchoCallback callback) override;
    int32_t RmSetServerClientMode(int32_t mode) override;
    int32_t RmInitialModule(const uint8_t* nineBytes, int32_t value) override;
    int32_t RmSetEchoSweepTotal(int32_t total) override;
    int32_t RmSetEchoInterpolationFunc(int32_t on) override;
    int32_t RmSetRadarSource(int32_t slot, const char* name, int32_t value) override;
    int32_t RmGetSensorHostCount(int32_t* count) override;
    int32_t RmGetSensorHostName(int32_t index, char* name) override;
    int32_t RmGetConnectionEx(int32_t* count, int32_t value) override;
    int32_t RmcGetTxStby(int32_t radar, int16_t* state, int16_t* value1, int16_t* value2, int16_t* value3) override;
    int32_t RmEndModule(int32_t value) override;
    int32_t NcEndNavnetCommon(int32_t value) override;

    // Test and simulator controls, any thread.
    void SetTransmitState(int16_t state) { txState_ = state; }
    void SetConnections(int32_t count) { connections_ = count; }
    void SetHosts(std::vector<std::string> hosts);
    void SetFailingCall(std::string call);
    // Where the echoes come from (none: no echoes); the source must outlive the module.
    void SetSweepSource(SweepSource* source);
    // What the program asked of the module.
    std::string NetworkAddress() const;
    std::string HostName() const;
    std::string SelectedSource() const;
    bool ModuleOpen() const { return moduleOpen_; }
    bool NetworkOpen() const { return networkOpen_; }
    std::vector<std::string> Calls() const;

private:
    int32_t Enter(std::string_view call);
    int32_t SetFourBytes(std::string_view call, uint8_t (&into)[4], std::array<uint8_t, 4> bytes);
    void EchoLoop(std::stop_token stop);
    void StopEchoes();

    mutable std::mutex lock_;
    RadarBehaviour behaviour_;
    std::vector<std::string> calls_;
    uint8_t address_[4]{}, mask_[4]{};
    std::string hostName_, source_;
    EchoCallback echo_ = nullptr;
    std::atomic<int16_t> txState_;
    std::atomic<int32_t> connections_;
    std::atomic<bool> moduleOpen_{false}, networkOpen_{false};
    std::jthread echoThread_;
};

// The module that Platform.ini's [Outside] radar setting names: "sim" a simulated radar with the
// host "RADAR" and echoes from `source`; anything else (the default) no radar.
std::unique_ptr<RadarModule> OpenRadarModule(std::string_view setting, SweepSource* source);

}  // namespace korvan::radar
