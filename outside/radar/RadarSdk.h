#pragma once
// The radar SDK's function set as the radar overlay calls it: the network layer (Nc...), the
// radar module (Rm...) and the kernel start (InitialITRON). Every call answers a 32-bit status,
// 0 for success. Sweeps of echo samples reach the program through the echo callback, on a thread
// of the SDK's own; RmEndModule returns only after the last callback has returned.

#include <cstdint>
#include <memory>
#include <string_view>

namespace korvan::radar {

inline constexpr int32_t kRmOk = 0;
inline constexpr int32_t kRmHostsPartial = -2;  // RmGetSensorHostCount: count valid, list still growing
inline constexpr int32_t kRmFailed = -1;
inline constexpr int32_t kRmNotInitialised = -3;
inline constexpr int32_t kRmBadArgument = -4;

inline constexpr int kHostNameBytes = 9;  // 8 characters and a zero byte
inline constexpr int kSettingsBlockBytes = 128;
inline constexpr int16_t kTxTransmitting = 2;
inline constexpr int16_t kTxStandby = 1;

// (value, value, samples, sample count, samples per range, range code, sweep angle in steps of
// pi/4096 from the ship's head, heading in the same steps, value).
using EchoCallback = void (*)(uint32_t, uint16_t, const uint8_t* samples, uint16_t sampleCount,
                              uint16_t samplesPerRange, uint16_t rangeCode, uint16_t angle, uint16_t heading, uint32_t);
using CommandCallback = int32_t (*)(int32_t, int32_t);
using CycleCallback = void (*)();

class RadarSdk {
public:
    virtual ~RadarSdk() = default;
    virtual int32_t InitialITRON() = 0;
    virtual int32_t NcSetNetworkIpAddress(uint8_t first, uint8_t second, uint8_t third, uint8_t fourth) = 0;
    virtual int32_t NcSetNetworkSubnetMask(uint8_t first, uint8_t second, uint8_t third, uint8_t fourth) = 0;
    virtual int32_t NcInitialNavnetCommon(const char* hostName, const uint8_t* settingsBlock) = 0;
    virtual int32_t RmSetCommandCallbackFunc(CommandCallback callback) = 0;
    virtual int32_t RmSetCycleCallbackFunc(CycleCallback callback) = 0;
    virtual int32_t RmSetEchoCallbackFunc(EchoCallback callback) = 0;
    virtual int32_t RmSetServerClientMode(int32_t mode) = 0;
    virtual int32_t RmInitialModule(const uint8_t* nineBytes, int32_t value) = 0;
    virtual int32_t RmSetEchoSweepTotal(int32_t total) = 0;
    virtual int32_t RmSetEchoInterpolationFunc(int32_t on) = 0;
    // `name`: a zero-terminated name of at most 8 characters; empty clears the slot (0 or 1).
    virtual int32_t RmSetRadarSource(int32_t slot, const char* name, int32_t value) = 0;
    virtual int32_t RmGetSensorHostCount(int32_t* count) = 0;
    // Fills `name` (9 bytes) with the host's zero-terminated name.
    virtual int32_t RmGetSensorHostName(int32_t index, char* name) = 0;
    virtual int32_t RmGetConnectionEx(int32_t* count, int32_t value) = 0;
    virtual int32_t RmcGetTxStby(int32_t radar, int16_t* state, int16_t* value1, int16_t* value2, int16_t* value3) = 0;
    virtual int32_t RmEndModule(int32_t value) = 0;
    virtual int32_t NcEndNavnetCommon(int32_t value) = 0;
};

}  // namespace korvan::radar
