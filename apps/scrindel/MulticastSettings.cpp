// The settings file Scrindel.ini: the reader that checks every key and takes it over, the
// writer of a multicast_config, and the copy of the settings in effect.
#include "apps/scrindel/MulticastManager.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "apps/scrindel/SenderNeeds.h"
#include "netconfig/IsValidIPv4.h"
#include "platform/win/IniFile.h"

namespace korvan::scrindel {
namespace {

constexpr const char* kSection = "Scrindel";
constexpr const char* kImageClasses[] = {"ECDIS", "Xband", "Sband", "Conning", "Combined",
                                         "Alarm", "Machine", "AIS",   "Other"};

// A whole decimal number other than -1; anything else counts as -1.
int AsNumber(const std::string& text) {
    if (text.empty()) return -1;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) return -1;
    return static_cast<int>(v);
}

bool AsFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0') return false;
    value = static_cast<float>(v);
    return true;
}

// Reads a key as text: `present` tells an absent key (the default) from an empty one.
std::string Read(const win::IniFile& ini, const char* key, const std::string& def) {
    return ini.ValueExists(kSection, key) ? ini.ReadString(kSection, key, "") : def;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

bool MulticastManager::ReadConfig(const std::string& path) {
    try {
        return ReadSettingsFile(path);
    } catch (const std::exception& e) {
        last_error = "Error MCE-202: " + ExceptionText(e);
        return false;
    }
}

bool MulticastManager::ReadSettingsFile(const std::string& path) {
    auto fail = [this](std::string text) {
        last_error = std::move(text);
        return false;
    };
    if (path.empty() || !std::filesystem::exists(path)) return fail("Error MCE-203: File '" + path + "' missing");
    const win::IniFile ini(path);

    std::string v = Read(ini, "protocol_version", "");
    if (v.empty()) v = "0";
    const int protocol = AsNumber(v);
    if (protocol < 0 || protocol > 2) return fail("Error MCE-234: Illegal protocol_version value " + Quoted(v));
    protocol_version = protocol;
    protocol_2016_or_later = protocol > 0;

    v = Read(ini, "multicast_port", "");
    if (v.empty()) return fail("Error MCE-205: Missing multicast_port value");
    const int port = AsNumber(v);
    if (port < 60021 || port > 60030) return fail("Error MCE-206: Illegal multicast_port value " + Quoted(v));
    multicast_port = port;
    image_group = port >= 60026;

    v = Read(ini, "system_function_id", "");
    if (v.empty()) return fail("Error MCE-207: Missing system_function_id value");
    if (v.size() != 6 || AsNumber(v.substr(2, 4)) == -1)
        return fail("Error MCE-208: Illegal system_function_id value " + Quoted(v));
    system_function_id = v;

    v = Read(ini, "destination_sfi", "");
    if (v.empty()) return fail("Error MCE-209: Missing destination_sfi value");
    if (v.size() != 6 || (AsNumber(v.substr(2, 4)) == -1 && v != "XXXXXX"))
        return fail("Error MCE-210: Illegal destination_sfi value " + Quoted(v));
    destination_sfi = v;

    struct Ranged {
        const char* key;
        int low, high;
        const char* missing;
        const char* outside;
        int* target;
    };
    const Ranged ranged[] = {
        {"image_device", 1, 255, "Error MCE-211: Missing image_device value",
         "Error MCE-212: image_device %s outside 1-255 range", &image_device},
        {"image_channel", 1, 255, "Error MCE-213: Missing image_channel value",
         "Error MCE-214: image_channel %s outside 1-255 range", &image_channel},
        {"block_interval_ms", 1, 1000, "Error MCE-215: Missing block_interval_ms value",
         "Error MCE-216: block_interval_ms %s outside 1-1000 range", &block_interval_ms},
        {"screenshot_interval_sec", 10, 3600, "Error MCE-217: Missing screenshot_interval_sec value",
         "Error MCE-218: screenshot_interval_sec %s outside 10-3600 range", &screenshot_interval_sec},
        {"max_log_lines", 20, 10000, "Error MCE-219: Missing max_log_lines value",
         "Error MCE-220: max_log_lines %s outside 20-10000 range", &max_log_lines},
    };
    for (const Ranged& r : ranged) {
        v = Read(ini, r.key, "");
        if (v.empty()) return fail(r.missing);
        const int n = AsNumber(v);
        if (n < r.low || n > r.high) {
            std::string text = r.outside;
            text.replace(text.find("%s"), 2, Quoted(v));
            return fail(text);
        }
        *r.target = n;
    }

    v = Read(ini, "log_trunc_time", "");
    if (v.empty()) return fail("Error MCE-221: Missing log_trunc_time value");
    const int hours = v.size() == 5 ? AsNumber(v.substr(0, 2)) : -1;
    const int minutes = v.size() == 5 ? AsNumber(v.substr(3, 2)) : -1;
    if (hours == -1 || minutes == -1)
        return fail("Error MCE-222: Illegal log_trunc_time value " + Quoted(v) + " (correct format hh:mm)");
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        throw std::invalid_argument("Invalid argument to time encode");
    log_trunc_time = TimeOfDay{hours, minutes};

    v = Read(ini, "image_class", "ECDIS");
    bool known = false;
    for (const char* c : kImageClasses) known = known || v == c;
    if (!known) return fail("Error MCE-223: Illegal image class value " + Quoted(v));
    image_class = v;

    v = Read(ini, "image_identifier", "0");
    const int identifier = AsNumber(v);
    if (identifier < 0) return fail("Error MCE-224: Illegal image_identifier value " + Quoted(v));
    image_identifier = identifier;

    location = Read(ini, "location",
                    image_identifier < 1 ? image_class : image_class + "." + std::to_string(image_identifier));
    if (location.empty()) return fail("Error MCE-225: Location cannot be blank.");
    if (location.size() > 32) return fail("Error MCE-226: Location cannot be longer than 32 chars.");

    v = Read(ini, "local_ip", "0.0.0.0");
    if (v.empty()) return fail("Error MCE-227: Missing local_ip value");
    if (!netconfig::IsValidIPv4(v)) return fail("Error MCE-230: local_ip " + Quoted(v) + " is not a valid IP address");
    local_ip = netconfig::CanonicalIPv4(v);

    v = Read(ini, "backup_local_ip", "");
    if (!v.empty() && !netconfig::IsValidIPv4(v))
        return fail("Error MCE-231: backup_local_ip " + Quoted(v) + " is not a valid IP address");
    backup_local_ip = netconfig::CanonicalIPv4(v);

    v = Read(ini, "furuno_vdr_mode", "");
    if (v.empty()) return fail("Error MCE-228: Missing furuno_vdr_mode value");
    if (v != "0" && v != "1") return fail("Error MCE-229: furuno_vdr_mode " + Quoted(v) + " not 1 or 0");
    furuno_vdr_mode = v == "1";

    v = Read(ini, "locked", "0");
    if (!v.empty()) {
        if (v != "0" && v != "1") return fail("Error MCE-230: locked " + Quoted(v) + " not 1 or 0");
        locked = v == "1";
    }

    if (network_.NetworkIniExists()) {
        std::string error;
        if (!network_.ReadNetworkConfig(error)) return fail(error);
    }

    char defaultSync[16];
    std::snprintf(defaultSync, sizeof defaultSync, "%.2g", static_cast<double>(DefaultSyncStart()));
    v = Read(ini, "sync_start", defaultSync);
    if (v.empty()) return true;
    float sync = 0.0f;
    if (!AsFloat(v, sync)) return fail("Error MCE-233: sync_start " + Quoted(v) + " not a valid value.");
    if (std::isnan(sync) || sync < 0.0f || sync > 14.0f)
        return fail("Error MCE-232: sync_start " + Quoted(v) + " not between 0.0 and 14.0");
    sync_start = sync;
    return true;
}

bool MulticastManager::WriteConfig(const std::string& path, const multicast_config& c) {
    if (path.empty()) {
        last_error = "Error MCE-602: No filename specified";
        return false;
    }
    try {
        win::IniFile ini(path);
        win::IniFile::BatchScope batch(ini);
        ini.WriteInteger(kSection, "protocol_version", c.protocol_version);
        ini.WriteInteger(kSection, "multicast_port", c.multicast_port);
        ini.WriteString(kSection, "local_ip", c.local_ip);
        ini.WriteString(kSection, "backup_local_ip", c.backup_local_ip);
        ini.WriteString(kSection, "system_function_id", c.system_function_id);
        ini.WriteString(kSection, "destination_sfi", c.destination_sfi);
        ini.WriteInteger(kSection, "image_device", c.image_device);
        ini.WriteInteger(kSection, "image_channel", c.image_channel);
        ini.WriteInteger(kSection, "screenshot_interval_sec", c.screenshot_interval_sec);
        ini.WriteInteger(kSection, "block_interval_ms", c.block_interval_ms);
        ini.WriteInteger(kSection, "max_log_lines", c.max_log_lines);
        ini.WriteString(kSection, "image_class", c.image_class);
        ini.WriteInteger(kSection, "image_identifier", c.image_identifier);
        ini.WriteString(kSection, "location", c.location);
        ini.WriteBool(kSection, "furuno_vdr_mode", c.furuno_vdr_mode);
        ini.WriteBool(kSection, "locked", c.locked);
        ini.WriteFloat(kSection, "sync_start", static_cast<double>(c.sync_start));
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", c.log_trunc_time.hour, c.log_trunc_time.minute);
        ini.WriteString(kSection, "log_trunc_time", time);
        const win::WriteResult written = batch.Commit();
        if (!written) {
            last_error = "Error MCE-600: " + written.error;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        last_error = "Error MCE-600: " + ExceptionText(e);
        return false;
    }
}

void MulticastManager::GetConfig(multicast_config& c) {
    try {
        c.protocol_version = protocol_version;
        c.multicast_port = multicast_port;
        c.local_ip = local_ip;
        c.backup_local_ip = backup_local_ip;
        c.system_function_id = system_function_id;
        c.destination_sfi = destination_sfi;
        c.image_device = image_device;
        c.image_channel = image_channel;
        c.block_interval_ms = block_interval_ms;
        c.screenshot_interval_sec = screenshot_interval_sec;
        c.max_log_lines = max_log_lines;
        c.log_trunc_time = log_trunc_time;
        c.image_class = image_class;
        c.image_identifier = image_identifier;
        c.location = location;
        c.furuno_vdr_mode = furuno_vdr_mode;
        c.locked = locked;
        c.sync_start = sync_start;
    } catch (const std::exception& e) {
        last_error = "Error MCE-601: " + ExceptionText(e);
    }
}

}  // namespace korvan::scrindel
