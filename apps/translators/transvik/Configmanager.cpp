/*
 * Moves the settings between the ini file, the public fields of config_manager and the sentence
 * manager. The constructor sets defaults, load_config overwrites them, in most cases with the
 * present value as the fallback for a missing key, and save_config writes them back as one batch.
 * Both can be limited to the rules, and both return false on failure with a text that get_error
 * hands out. The rules and syntax switches are held by the manager, so loading changes that object
 * too.
 */
#include "apps/translators/transvik/Configmanager.h"

#include <cstdio>

#include "platform/win/ExceptionClass.h"
#include "iec450/TransmissionGroups.h"
#include "platform/win/IniFile.h"

namespace korvan::transvik {

namespace {
constexpr char kMain[] = "Transvik";
constexpr char kOutput[] = "QVOutput";
constexpr char kInput[] = "QVInput";
constexpr char kRules[] = "Rules";

// Outputs count from 0 in the code and from 1 in the file: output 0 is stored as
// "output_1_hi_speed".
std::string HiSpeedKey(int output) { return "output_" + std::to_string(output + 1) + "_hi_speed"; }

}  // namespace

// "EI9999" passes, while "Ei9999" and "EI999" fail. The length test comes first because the loop
// reads six characters without looking at the size again.
bool IsValidSystemFunctionId(const std::string& sfi) {
    if (sfi.size() < 6) return false;
    for (size_t i = 0; i < 6; ++i) {
        const char c = sfi[i];
        if (i < 2 ? (c < 'A' || c > 'Z') : (c < '0' || c > '9')) return false;
    }
    return true;
}

config_manager::config_manager(std::filesystem::path iniFile, nmea_manager& manager)
    : File(std::move(iniFile)), Manager(manager) {
    for (int i = 0; i < kOutputs; ++i) {
        output_port[static_cast<size_t>(i)] = kFirstOutputPort + i;
        output_used[static_cast<size_t>(i)] = true;
    }
    for (int k = 0; k < kInputSlots; ++k) {
        input_port[static_cast<size_t>(k)] = iec450::kFirstGroupPort + k;
        input_selected[static_cast<size_t>(k)] = true;
    }
}

// A text is handed out once and a second call returns an empty string. The explicit clear is
// needed because a moved-from string may hold anything.
std::string config_manager::get_error() {
    std::string e = std::move(LastError);
    LastError.clear();
    return e;
}

bool config_manager::load_config(bool rulesOnly) {
    try {
        win::IniFile ini(File);
        bool valid = true;
        if (!rulesOnly) {
            valid = IsValidSystemFunctionId(ini.ReadString(kMain, "system_function_id", ""));
            input_ip = ini.ReadString(kMain, "input_ip", input_ip);
            // Falls back to the input_ip read on the line before, so the order of these two
            // matters.
            backup_input_ip = ini.ReadString(kMain, "backup_input_ip", input_ip);
            output_ip = ini.ReadString(kMain, "output_ip", output_ip);
            max_log_lines = ini.ReadInteger(kMain, "max_log_lines", max_log_lines);
            allow_missing_g_tags = ini.ReadBool(kMain, "allow_missing_g_tags", allow_missing_g_tags);
            allow_other_d_tags = ini.ReadBool(kMain, "allow_other_d_tags", allow_other_d_tags);
            enable_self_tests = ini.ReadBool(kMain, "enable_self_tests", enable_self_tests);
            locked = ini.ReadBool(kMain, "locked", locked);
            Manager.switches.ignoreTrcTrdSyntax = ini.ReadBool(kMain, "ignore_trc_trd_syntax", Manager.switches.ignoreTrcTrdSyntax);
            Manager.switches.ignoreXdrSyntax = ini.ReadBool(kMain, "ignore_xdr_syntax", Manager.switches.ignoreXdrSyntax);
            // Only the first port is stored and the others follow on from it: 12001 gives 12001 to
            // 12008.
            const int first = ini.ReadInteger(kMain, "first_output_port", output_port[0]);
            for (int i = 0; i < kOutputs; ++i) {
                output_port[static_cast<size_t>(i)] = first + i;
                output_hi_speed[static_cast<size_t>(i)] =
                    ini.ReadBool(kOutput, HiSpeedKey(i), output_hi_speed[static_cast<size_t>(i)]);
            }
            input_selected.fill(false);
            size_t next = 0;
            // Selected groups are packed into the slots from 0 in port order. If the third and
            // sixth groups are set, they land in slots 0 and 1. Once the slots are full, further
            // groups are ignored.
            for (int32_t port = iec450::kFirstGroupPort; port <= iec450::kLastGroupPort && next < input_port.size(); ++port) {
                if (!ini.ReadBool(kInput, std::to_string(port), false)) continue;
                input_port[next] = port;
                input_selected[next] = true;
                ++next;
            }
            // When the network file exists, its result replaces the verdict on the identifier read
            // above.
            if (network != nullptr && network->NetworkFileExists()) valid = network->ReadNetworkFile();
            if (!valid) LastError = "Error QVE-613: Invalid system_function_id in config, please reconfigure";
        }
        // The rules are loaded even when the identifier is invalid.
        LoadRules(ini);
        return valid;
    } catch (const std::exception& e) {
        LastError = "Error QVE-611: " + win::ExceptionClassName(e);
        return false;
    }
}

// The manager's rules are replaced, not added to. With a rule_count of 3 and rule_1 missing, two
// rules are loaded and no error is reported; only text that does not parse counts as invalid.
void config_manager::LoadRules(win::IniFile& ini) {
    const int count = ini.ReadInteger(kRules, "rule_count", 0);
    Manager.rules.clear();
    int invalid = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = ini.ReadString(kRules, "rule_" + std::to_string(i), "");
        if (text.empty()) continue;
        nmea_rule rule;
        if (ParseRule(text, rule))
            Manager.rules.push_back(rule);
        else
            ++invalid;
    }
    if (observer == nullptr) return;
    observer->UpdateUsedOutputs(false);
    if (invalid > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "Error QVE-607: %d invalid rules not loaded from config", invalid);
        observer->SetStatus(text, true);
    }
}

bool config_manager::save_config(bool rulesOnly) {
    try {
        win::IniFile ini(File);
        win::IniFile::BatchScope batch(ini);
        if (!rulesOnly) {
            ini.WriteInteger(kMain, "first_output_port", output_port[0]);
            ini.WriteInteger(kMain, "max_log_lines", max_log_lines);
            ini.WriteBool(kMain, "allow_missing_g_tags", allow_missing_g_tags);
            ini.WriteBool(kMain, "allow_other_d_tags", allow_other_d_tags);
            ini.WriteBool(kMain, "locked", locked);
            ini.WriteBool(kMain, "ignore_trc_trd_syntax", Manager.switches.ignoreTrcTrdSyntax);
            ini.WriteBool(kMain, "ignore_xdr_syntax", Manager.switches.ignoreXdrSyntax);
            // A key is written for every group, including those not selected, so a group switched
            // off does not stay on in the file.
            for (int32_t port = iec450::kFirstGroupPort; port <= iec450::kLastGroupPort; ++port) {
                bool selected = false;
                for (int k = 0; k < kInputSlots; ++k) {
                    if (input_port[static_cast<size_t>(k)] != port) continue;
                    selected = input_selected[static_cast<size_t>(k)];
                    // The first slot with this port decides. Unselected slots keep old port
                    // numbers, which may repeat that of a selected slot, but selected ones are
                    // packed to the front and are met first.
                    break;
                }
                ini.WriteBool(kInput, std::to_string(port), selected);
            }
            for (int i = 0; i < kOutputs; ++i) ini.WriteBool(kOutput, HiSpeedKey(i), output_hi_speed[static_cast<size_t>(i)]);
        }
        // Without this, rules from a longer earlier list would stay in the file beyond the new
        // count.
        ini.EraseSection(kRules);
        ini.WriteInteger(kRules, "rule_count", static_cast<int>(Manager.rules.size()));
        for (size_t i = 0; i < Manager.rules.size(); ++i)
            ini.WriteString(kRules, "rule_" + std::to_string(i), FormatRule(Manager.rules[i]));
        const win::WriteResult written = batch.Commit();
        if (!written) {
            LastError = "Error QVE-609: Failed to write config file";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LastError = "Error QVE-610: " + win::ExceptionClassName(e);
        return false;
    }
}

}  // namespace korvan::transvik
