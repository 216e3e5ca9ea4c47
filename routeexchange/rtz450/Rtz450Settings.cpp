/*
 * Loads the network settings of one side by walking a table of keys. LoadRtz450Settings wraps
 * LoadKeys, which takes the rows of kKeys in order, picks the value from the ini file or the row's
 * default, and lets the row's check both judge and store it. The first failure ends the walk with
 * an error made by Text. A std::exception thrown on the way, for instance by LogTruncTime, becomes
 * the 202 error instead.
 */
#include "routeexchange/rtz450/Rtz450Settings.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "netconfig/IsValidIPv4.h"
#include "platform/win/ExceptionClass.h"
#include "platform/win/IniFile.h"
#include "platform/win/IniValues.h"

namespace korvan::routeexchange {
namespace {

enum Sides { kBoth, kSenderOnly, kReceiverOnly };

// One key: where it is, what an absent key reads as on each side, the texts of an empty and of
// a bad value ("MCE?" becomes the side's prefix, "%s" the value), and the check that stores an
// accepted value. A null `missing` text means an empty value goes to the check.
struct SettingKey {
    const char* section;
    const char* key;
    Sides sides;
    const char* senderDefault;
    const char* receiverDefault;
    const char* senderMissing;
    const char* receiverMissing;
    const char* senderBad;
    const char* receiverBad;
    bool (*check)(const std::string& value, Rtz450Settings& settings);
};

// Unreadable text arrives as -1 and fails because every low bound in the table is 0 or more; a
// negative bound would let it through as a value. The target is written on success alone, so a
// refused value leaves the previous setting in place.
bool InRange(const std::string& v, int32_t low, int32_t high, int32_t& target) {
    const int32_t n = SettingNumber(v);
    if (n < low || n > high) return false;
    target = n;
    return true;
}

bool StationId(const std::string& v, bool allowEveryStation) {
    if (allowEveryStation && v == "XXXXXX") return true;
    // The last four characters must read as a number, while the first two are not looked at:
    // "EI1234" passes through its 1234, and "EI123" fails by its length.
    return v.size() == 6 && SettingNumber(v.substr(2, 4)) != -1;
}

// "hh:mm": the two numbers must read; an hour or minute that makes no time of day throws, as
// the time conversion does.
bool LogTruncTime(const std::string& v, Rtz450Settings& s) {
    if (v.size() != 5) return false;
    // "16:45" gives 16 and 45. "25:10" also reads as two numbers and so throws, ending as the 202
    // error, while "1:30" is refused by its length and gets the 222 text.
    const int32_t hours = SettingNumber(v.substr(0, 2));
    const int32_t minutes = SettingNumber(v.substr(3, 2));
    if (hours == -1 || minutes == -1) return false;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        throw std::invalid_argument("Invalid argument to time encode");
    s.logTruncTime = TimeOfDayMinute{hours, minutes};
    return true;
}

// Row order is the order of checking and decides which error shows when several values are bad. In
// a check such as `StationId(v, false) && (s.ownSfi = v, true)` the assignment runs after the test
// has passed, and the comma makes the result true. A null receiver text means the sender's is
// used, so a row whose check can fail needs a sender text for a bad value; Text cannot take a null
// pointer.
constexpr SettingKey kKeys[] = {
    {"Network", "system_function_id", kBoth, "", "",
     "Error MCE?-207: Missing system_function_id value", nullptr,
     "Error MCE?-208: Illegal system_function_id value '%s'", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return StationId(v, false) && (s.ownSfi = v, true); }},
    {"Network", "iec_ip", kBoth, "", "0.0.0.0",
     "Error MCE?-227: Please configure IEC 61162-450 network settings", "Error MCE?-227: Missing local_ip value",
     "Error MCE?-230: local_ip '%s' is not a valid IP address", "Error MCE?-227b: Invalid local_ip value",
     [](const std::string& v, Rtz450Settings& s) { return netconfig::IsValidIPv4(v) && (s.interfaceAddress = netconfig::CanonicalIPv4(v), true); }},
    {"Network", "backup_iec_ip", kBoth, "", "", nullptr, nullptr,
     "Error MCE?-231: backup_iec_ip '%s' is not a valid IP address", nullptr,
     [](const std::string& v, Rtz450Settings& s) {
         return (v.empty() || netconfig::IsValidIPv4(v)) && (s.backupInterfaceAddress = netconfig::CanonicalIPv4(v), true);
     }},
    {"RTZ", "protocol_version", kBoth, "1", "1", nullptr, nullptr,
     "Error MCE?-224: Illegal protocol_version value '%s'", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return InRange(v, 0, 2, s.protocolVersion); }},
    {"RTZ", "multicast_port", kBoth, "", "", "Error MCE?-205: Missing multicast_port value", nullptr,
     "Error MCE?-206: Illegal multicast_port value '%s'", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return InRange(v, 60021, 60025, s.filePort); }},
    {"RTZ", "rrt_multicast_port", kReceiverOnly, "60004", "60004", "Error MCE?-205: Missing rrt_multicast_port value",
     nullptr, "Error MCE?-206b: Illegal rrt_multicast_port value '%s'", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return InRange(v, 60001, 60016, s.reportPort); }},
    {"RTZ", "destination_sfi", kBoth, "", "", "Error MCE?-209: Missing destination_sfi value", nullptr,
     "Error MCE?-210: Illegal destination_sfi value '%s'", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return StationId(v, true) && (s.peerSfi = v, true); }},
    {"RTZ", "image_device", kBoth, "", "", "Error MCE?-211: Missing image_device value", nullptr,
     "Error MCE?-212: image_device '%s' outside 1-255 range", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return InRange(v, 1, 255, s.device); }},
    {"RTZ", "image_channel", kBoth, "", "", "Error MCE?-213: Missing image_channel value", nullptr,
     "Error MCE?-214: image_channel '%s' outside 1-255 range", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return InRange(v, 1, 255, s.channel); }},
    {"RTZ", "block_interval_ms", kSenderOnly, "10", "10", "Error MCE?-215: Missing block_interval_ms value", nullptr,
     "Error MCE?-216: block_interval_ms '%s' outside 1-1000 range", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return InRange(v, 1, 1000, s.blockIntervalMs); }},
    {"RTZ", "max_log_lines", kBoth, "1000", "1000", "Error MCE?-219: Missing max_log_lines value", nullptr,
     "Error MCE?-220: max_log_lines '%s' outside 20-10000 range", nullptr,
     [](const std::string& v, Rtz450Settings& s) { return InRange(v, 20, 10000, s.maxLogLines); }},
    {"RTZ", "log_trunc_time", kBoth, "16:45", "16:50", "Error MCE?-221: Missing log_trunc_time value", nullptr,
     "Error MCE?-222: Illegal log_trunc_time value '%s' (correct format hh:mm)", nullptr, LogTruncTime},
};

std::string Text(std::string_view pattern, TransferSide side, const std::string& value) {
    std::string text(pattern);
    // The side's prefix goes in before the value, so a value that itself contains "MCE?" stays as
    // typed. For the sender, "70000" turns the multicast_port text into "Error MCET-206: Illegal
    // multicast_port value '70000'".
    if (const size_t at = text.find("MCE?"); at != std::string::npos)
        text.replace(at, 4, side == TransferSide::Sender ? "MCET" : "MCER");
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

bool LoadKeys(const std::filesystem::path& file, TransferSide side, Rtz450Settings& settings, std::string& error) {
    const bool sender = side == TransferSide::Sender;
    if (file.empty() || !std::filesystem::is_regular_file(file)) {
        error = Text("Error MCE?-203: File '%s' missing", side, file.string());
        return false;
    }
    // A trial opening, so that a file that exists but cannot be opened gets its own error before
    // the ini reader is given it.
    if (!std::ifstream(file).is_open()) {
        error = Text("Error MCE?-204: Error opening '%s'", side, file.string());
        return false;
    }
    const win::IniFile ini(file);
    for (const SettingKey& k : kKeys) {
        // A row of the other side is skipped and its setting keeps what the caller's struct held,
        // as reportPort does for a sender.
        if ((k.sides == kSenderOnly && !sender) || (k.sides == kReceiverOnly && sender)) continue;
        const char* missing = sender || k.receiverMissing == nullptr ? k.senderMissing : k.receiverMissing;
        const char* bad = sender || k.receiverBad == nullptr ? k.senderBad : k.receiverBad;
        const std::string value = ini.ValueExists(k.section, k.key) ? ini.ReadString(k.section, k.key, "")
                                                                    : (sender ? k.senderDefault : k.receiverDefault);
        // The row of backup_iec_ip has no missing text, so an empty value reaches its check, which
        // accepts it.
        if (value.empty() && missing != nullptr) {
            error = Text(missing, side, value);
            return false;
        }
        if (!k.check(value, settings)) {
            error = Text(bad, side, value);
            return false;
        }
    }
    return true;
}

}  // namespace

// A text of "-1" cannot be told from an unreadable one, so this suits settings whose range leaves
// out -1.
int32_t SettingNumber(const std::string& text) {
    // Decimal only: the ini reading would take "$1F" and "0x1F" as hexadecimal numbers.
    if (text.find_first_of("$xX") != std::string::npos) return -1;
    return win::ParseIniInteger(text).value_or(-1);
}

bool LoadRtz450Settings(const std::filesystem::path& networkIni, TransferSide side, Rtz450Settings& settings,
                        std::string& error) {
    error.clear();
    // The file test in LoadKeys can throw as well as a check, so the whole load stands inside the
    // try.
    try {
        return LoadKeys(networkIni, side, settings, error);
    } catch (const std::exception& e) {
        error = side == TransferSide::Sender ? "Error MCET-202: " + win::ExceptionText(e)
                                             : "Error MCER-202: " + win::ExceptionClassName(e);
        return false;
    }
}

}  // namespace korvan::routeexchange
