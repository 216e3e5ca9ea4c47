#pragma once
// The route transfer settings of Network.ini as the route file sender and receiver read them:
// [Network] system_function_id, iec_ip, backup_iec_ip and [RTZ] protocol_version,
// multicast_port, rrt_multicast_port (receiver), destination_sfi, image_device, image_channel,
// block_interval_ms (sender), max_log_lines, log_trunc_time. Keys are read and checked in that
// order; each value is stored as soon as it passed, so the values read before a bad one keep
// their new value. The error texts are numbered "Error MCET-2xx" for the sender and
// "Error MCER-2xx" for the receiver.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvan::routeexchange {

enum class TransferSide { Sender, Receiver };

struct TimeOfDayMinute {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    bool operator==(const TimeOfDayMinute&) const = default;
};

struct Rtz450Settings {
    int32_t protocolVersion = 1;        // 0 = 2011, 1 = 2016, 2 = 2018 edition
    int32_t filePort = 60021;           // multicast_port, 60021..60025
    int32_t reportPort = 60004;         // rrt_multicast_port, 60001..60016 (receiver)
    std::string interfaceAddress;       // iec_ip
    std::string backupInterfaceAddress; // backup_iec_ip, may be empty
    std::string ownSfi = "EI9999";      // system_function_id
    std::string peerSfi = "XXXXXX";     // destination_sfi: where the sender sends, whom the receiver hears
    int32_t device = 1;                 // image_device, 1..255
    int32_t channel = 1;                // image_channel, 1..255
    int32_t blockIntervalMs = 10;       // block_interval_ms, 1..1000 (sender)
    int32_t maxLogLines = 1000;         // max_log_lines, 20..10000
    std::optional<TimeOfDayMinute> logTruncTime;  // none until loaded
};

// Reads and checks the settings of `side` from the ini file. False at the first bad value
// with its text in `error`; an exception inside the load (a time of day that does not exist)
// gives "Error MCET-202: <message>" or "Error MCER-202: <class name>".
bool LoadRtz450Settings(const std::filesystem::path& networkIni, TransferSide side, Rtz450Settings& settings,
                        std::string& error);

// The decimal reading the settings use: a number, or -1 when the text is not one.
int32_t SettingNumber(const std::string& text);

}  // namespace korvan::routeexchange
