#pragma once
// Transvik's settings: one object filled from Transvik.ini in the program folder at every
// settings stage of the main window, and written back by the configuration window (all
// sections) and the rule editor (the rules only). The forwarding rules are stored in the same
// file but live in the sentence manager. The addresses and the own system function identifier
// in force come from the shared Network.ini when that file exists, read by the network settings
// dialog.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "apps/translators/transvik/Nmeamanager.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::transvik {

// What the settings need of the network settings dialog: whether Network.ini exists, and its
// read into this program's settings object (false, with the dialog's own error text kept, when
// the file cannot be read or its identifier is invalid).
class NetworkSettingsReader {
public:
    virtual ~NetworkSettingsReader() = default;
    virtual bool NetworkFileExists() const = 0;
    virtual bool ReadNetworkFile() = 0;
};

// What loading the rules needs of the main window.
class RuleLoadObserver {
public:
    virtual ~RuleLoadObserver() = default;
    virtual void UpdateUsedOutputs(bool all) = 0;
    virtual void SetStatus(const std::string& text, bool log) = 0;
};

inline constexpr int kFirstOutputPort = 12001;

class config_manager {
public:
    config_manager(std::filesystem::path iniFile, nmea_manager& manager);

    std::string system_function_id = "EI9999";
    std::string input_ip;
    std::string backup_input_ip;
    std::string output_ip;
    bool network_locked = false;
    int32_t max_log_lines = 1024;
    std::array<int32_t, kOutputs> output_port{};
    std::array<bool, kOutputs> output_used{};
    std::array<bool, kOutputs> output_hi_speed{};
    std::array<int32_t, kInputSlots> input_port{};
    std::array<bool, kInputSlots> input_selected{};
    bool allow_missing_g_tags = false;
    bool allow_other_d_tags = false;
    bool enable_self_tests = false;
    bool locked = false;

    // Connected by the program: the network settings dialog (absent: Network.ini is not read)
    // and the main window.
    NetworkSettingsReader* network = nullptr;
    RuleLoadObserver* observer = nullptr;

    bool load_config(bool rulesOnly);
    bool save_config(bool rulesOnly);
    std::string get_error();
    const std::filesystem::path& FileName() const { return File; }

private:
    void LoadRules(win::IniFile& ini);

    std::filesystem::path File;
    nmea_manager& Manager;
    std::string LastError;
};

// Two capital letters and four digits at the start (further characters are not examined).
bool IsValidSystemFunctionId(const std::string& sfi);

}  // namespace korvan::transvik
