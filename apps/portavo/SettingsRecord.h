#pragma once
// The sentence server's settings: one binary record of 1166 bytes, kept in memory for the whole
// run and stored whole in "nmea24.res" in the current folder. Ports are numbered 0..23 (COM1 to
// COM24), IP ports 1..4 (2001 to 2004). A new record (no file) is all zero: every port unused,
// every speed 4800, every filter empty, all IP ports TCP servers, no KV conversion.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace korvan::portavo {

inline constexpr int kComPorts = 24;
inline constexpr int kIpPorts = 4;
inline constexpr int kSentenceTypes = 19;
inline constexpr int kDescriptionChars = 20;
inline constexpr std::uint8_t kNoIpPortSelected = 255;  // a combo box with nothing selected

#pragma pack(push, 1)
struct SettingsRecord {
    std::uint8_t reserved[24];
    std::uint8_t speedIndex[kComPorts];  // 0 4800, 1 9600, 2 38400; other: not configured
    std::uint8_t ipPort[kComPorts];      // 0 none, 1..4 = 2001..2004, 255 nothing selected
    // Per port: [0] "All", [1..19] one flag per sentence type (SentenceKeys.h), [20..23] zero.
    std::uint8_t filter[kComPorts][24];
    char description[kComPorts][kDescriptionChars + 1];  // NUL-terminated
    std::uint8_t udpMode[kIpPorts];     // 1 UDP broadcast, 0 TCP server
    std::uint8_t conningVbw;            // shown and kept; the server does not act on it
    std::uint8_t conningRot;            // shown and kept
    std::uint8_t kvConversion;          // KV VDR text to $PZRVA
    std::uint8_t sogCogSourcePort;      // shown and kept
    std::uint8_t hdgSourcePort;         // shown and kept
    std::uint8_t kvPort;                // 0 = COM1
    std::int16_t forwardOffsetMetres;   // 0..500, shown and kept
    std::int16_t aftOffsetMetres;       // 0..500, shown and kept
};
#pragma pack(pop)

static_assert(sizeof(SettingsRecord) == 1166);
static_assert(offsetof(SettingsRecord, speedIndex) == 24 && offsetof(SettingsRecord, ipPort) == 48);
static_assert(offsetof(SettingsRecord, filter) == 72 && offsetof(SettingsRecord, description) == 648);
static_assert(offsetof(SettingsRecord, udpMode) == 1152 && offsetof(SettingsRecord, kvConversion) == 1158);
static_assert(offsetof(SettingsRecord, kvPort) == 1161 && offsetof(SettingsRecord, aftOffsetMetres) == 1164);

inline constexpr const char* kSettingsFileName = "nmea24.res";

// Reads up to 1166 bytes of `file` over a zero record: a missing file gives the zero record, a
// shorter one fills the record from its start. Every description is cut to 20 characters.
SettingsRecord LoadSettingsRecord(const std::filesystem::path& file);
// Writes the whole record, replacing the file whole or not at all; false (logged) on failure.
bool SaveSettingsRecord(const std::filesystem::path& file, const SettingsRecord& record);

// The speed in baud of a speed index; 0 for an index that configures nothing.
int BaudOfSpeedIndex(std::uint8_t index);

// The local address of the sockets: [Setup] furuno_net_own_ip of the main program's
// "Brisline.ini" in `programFolder`; "0.0.0.0" (every adapter) when absent or unreadable.
std::string ReadLocalAddress(const std::filesystem::path& programFolder);

}  // namespace korvan::portavo
