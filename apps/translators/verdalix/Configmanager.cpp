#include "apps/translators/verdalix/Configmanager.h"

#include <cstdio>

#include "platform/win/ExceptionClass.h"
#include "platform/win/IniFile.h"

namespace korvan::verdalix {

namespace {
constexpr char kMain[] = "Verdalix";
constexpr char kInput[] = "QVInput";

std::string Key(const char* format, int index) {
    char key[32];
    std::snprintf(key, sizeof key, format, index);
    return key;
}
}  // namespace

config_manager::config_manager(std::filesystem::path iniFile, nmea_manager& manager)
    : File(std::move(iniFile)), Manager(manager) {}

std::string config_manager::get_error() {
    std::string e = std::move(LastError);
    LastError.clear();
    return e;
}

bool config_manager::load_config() {
    try {
        win::IniFile ini(File);
        sentences::ValidationSwitches& s = Manager.switches;
        input_ip = ini.ReadString(kMain, "input_ip", input_ip);
        output_ip = ini.ReadString(kMain, "output_ip", output_ip);
        max_log_lines = ini.ReadInteger(kMain, "max_log_lines", max_log_lines);
        locked = ini.ReadBool(kMain, "locked", locked);
        s.ignoreTrcTrdSyntax = ini.ReadBool(kMain, "ignore_trc_trd_syntax", s.ignoreTrcTrdSyntax);
        s.ignoreXdrSyntax = ini.ReadBool(kMain, "ignore_xdr_syntax", s.ignoreXdrSyntax);
        s.allowDoubleLength = ini.ReadBool(kMain, "allow_double_length", s.allowDoubleLength);
        Manager.convert_pfec_to_old = ini.ReadBool(kMain, "convert_pfec_to_old", Manager.convert_pfec_to_old);
        s.skipNmeaValidation = ini.ReadBool(kMain, "skip_nmea_validation", s.skipNmeaValidation);
        use_vdr_distro = ini.ReadBool(kMain, "use_vdr_distro", use_vdr_distro);
        vdr_distro_ip = ini.ReadString(kMain, "vdr_distro_ip", vdr_distro_ip);
        vdr_distro_port = ini.ReadInteger(kMain, "vdr_distro_port", vdr_distro_port);
        const int first = ini.ReadInteger(kMain, "first_output_port", output_port[0]);
        output_port = {first, first + 1};
        for (int j = 0; j < 2; ++j) {
            const size_t i = static_cast<size_t>(j);
            input_port[i] = ini.ReadInteger(kInput, Key("input_%d_port", j), input_port[i]);
            input_src_ip[i] = ini.ReadString(kInput, Key("input_%d_src_ip", j), input_src_ip[i]);
            input_dest_ip[i] = ini.ReadString(kInput, Key("input_%d_dest_ip", j), input_dest_ip[i]);
        }
        return true;
    } catch (const std::exception& e) {
        LastError = "Error QVE-611: " + win::ExceptionClassName(e);
        return false;
    }
}

bool config_manager::save_config() {
    try {
        win::IniFile ini(File);
        win::IniFile::BatchScope batch(ini);
        const sentences::ValidationSwitches& s = Manager.switches;
        ini.WriteString(kMain, "input_ip", input_ip);
        ini.WriteString(kMain, "output_ip", output_ip);
        ini.WriteInteger(kMain, "first_output_port", output_port[0]);
        ini.WriteInteger(kMain, "max_log_lines", max_log_lines);
        ini.WriteBool(kMain, "locked", locked);
        ini.WriteBool(kMain, "ignore_trc_trd_syntax", s.ignoreTrcTrdSyntax);
        ini.WriteBool(kMain, "ignore_xdr_syntax", s.ignoreXdrSyntax);
        ini.WriteBool(kMain, "allow_double_length", s.allowDoubleLength);
        ini.WriteBool(kMain, "convert_pfec_to_old", Manager.convert_pfec_to_old);
        ini.WriteBool(kMain, "skip_nmea_validation", s.skipNmeaValidation);
        ini.WriteBool(kMain, "use_vdr_distro", use_vdr_distro);
        ini.WriteString(kMain, "vdr_distro_ip", vdr_distro_ip);
        ini.WriteInteger(kMain, "vdr_distro_port", vdr_distro_port);
        for (int j = 0; j < 2; ++j) {
            const size_t i = static_cast<size_t>(j);
            ini.WriteInteger(kInput, Key("input_%d_port", j), input_port[i]);
            ini.WriteString(kInput, Key("input_%d_src_ip", j), input_src_ip[i]);
            ini.WriteString(kInput, Key("input_%d_dest_ip", j), input_dest_ip[i]);
        }
        if (!batch.Commit()) {
            LastError = "Error QVE-609: Failed to write config file";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LastError = "Error QVE-610: " + win::ExceptionClassName(e);
        return false;
    }
}

}  // namespace korvan::verdalix
