#include "apps/vidorra/ConfigManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "apps/vidorra/VidorraLog.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"

namespace korvan::vidorra::application {
namespace {

constexpr const char* kSection = "Vidorra";
constexpr const char* kLoad = "application::ConfigManager::load_config";
constexpr const char* kSave = "application::ConfigManager::save_config";

// A signed decimal number after optional white space; what follows the digits is ignored.
bool ReadInteger(const std::string& text, int& value) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

std::string ConfigPath() { return win::ProgramPath("Vidorra.ini").string(); }

ConfigManager::ConfigManager()
    : full_logging(default_full_logging), hdmi_connected(default_hdmi_connected),
      vga_connected(default_vga_connected), hdmi_name(default_hdmi_name), vga_name(default_vga_name),
      top_left_x(default_top_left_x), top_left_y(default_top_left_y), width(default_width), height(default_height),
      stop_timeout(default_stop_timeout), start_fullscreen(default_start_fullscreen) {}

void ConfigManager::load_config() {
    const std::string path = ConfigPath();
    if (!std::filesystem::exists(path)) {
        VidorraLog::Write(Severity::Info, kLoad, "Configuration file does not exist, creating with default values");
        save_config();
        return;
    }
    win::IniFile ini(path);
    if (!ini.SectionExists(kSection)) {
        VidorraLog::Write(Severity::Warning, kLoad, "Configuration file values missing, creating with default values");
        save_config();
        return;
    }
    bool repaired = false;
    auto present = [&](const char* key) {
        if (ini.ValueExists(kSection, key)) return true;
        VidorraLog::Write(Severity::Warning, kLoad,
                          std::string("Configuration file '") + key + "' value missing, adding with default value");
        repaired = true;
        return false;
    };
    auto flag = [&](const char* key, bool& member) {
        if (present(key)) member = ini.ReadString(kSection, key, "") == "1";
    };
    auto text = [&](const char* key, std::string& member) {
        if (present(key)) member = ini.ReadString(kSection, key, "");
    };
    auto number = [&](const char* key, int& member, int def) {
        if (!present(key)) return;
        if (!ReadInteger(ini.ReadString(kSection, key, ""), member)) {
            VidorraLog::Write(Severity::Error, kLoad,
                              std::string("Configuration file '") + key + "' value is not a number, using default value");
            member = def;
            repaired = true;
        }
    };
    flag("full_logging", full_logging);
    flag("hdmi_connected", hdmi_connected);
    flag("vga_connected", vga_connected);
    text("hdmi_name", hdmi_name);
    text("vga_name", vga_name);
    number("top_left_x", top_left_x, default_top_left_x);
    number("top_left_y", top_left_y, default_top_left_y);
    number("width", width, default_width);
    number("height", height, default_height);
    number("stop_timeout", stop_timeout, default_stop_timeout);
    flag("start_fullscreen", start_fullscreen);
    VidorraLog::Write(Severity::Info, kLoad, "Configuration loaded");
    if (repaired) {
        VidorraLog::Write(Severity::Info, kLoad, "Saving configuration with missing values");
        save_config();
    }
}

void ConfigManager::save_config() {
    try {
        win::IniFile ini(ConfigPath());
        win::IniFile::BatchScope batch(ini);
        // In ascending key order, so a new file lists them as the other sections are listed.
        ini.WriteBool(kSection, "full_logging", full_logging);
        ini.WriteBool(kSection, "hdmi_connected", hdmi_connected);
        ini.WriteString(kSection, "hdmi_name", hdmi_name);
        ini.WriteInteger(kSection, "height", height);
        ini.WriteBool(kSection, "start_fullscreen", start_fullscreen);
        ini.WriteInteger(kSection, "stop_timeout", stop_timeout);
        ini.WriteInteger(kSection, "top_left_x", top_left_x);
        ini.WriteInteger(kSection, "top_left_y", top_left_y);
        ini.WriteBool(kSection, "vga_connected", vga_connected);
        ini.WriteString(kSection, "vga_name", vga_name);
        ini.WriteInteger(kSection, "width", width);
        if (!batch.Commit()) {
            VidorraLog::Write(Severity::Error, kSave, "Error saving config file");
            return;
        }
        VidorraLog::Write(Severity::Debug, kSave, "Configuration file saved");
    } catch (const std::exception&) {
        VidorraLog::Write(Severity::Error, kSave, "Exception occurred, config not saved");
    }
}

}  // namespace korvan::vidorra::application
