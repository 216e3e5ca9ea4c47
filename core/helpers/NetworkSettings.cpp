/*
 * Loads the network settings into globals, with the system function ID deciding whether the
 * address texts are kept. The main window hears of the chart program's address only after that
 * check.
 */
#include "core/helpers/NetworkSettings.h"

#include <exception>

#include "core/CoreNeeds.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::core {

Net_cfg_typ NetCfg;
bool RtzTransferEnabled = false;

bool IsValidSystemFunctionId(std::string_view id) {
    // The length test comes first because the loop indexes six characters; "AB1234X" passes,
    // "Ab1234" does not.
    if (id.size() < 6) return false;
    for (size_t i = 0; i < 6; ++i) {
        const char c = id[i];
        if (i < 2 ? !(c >= 'A' && c <= 'Z') : !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

void ReadNetworkSettings() {
    bool valid = false;
    try {
        const win::IniFile ini(win::ProgramPath("Network.ini"));
        const std::string sfi = ini.ReadString("Network", "system_function_id", "");
        valid = IsValidSystemFunctionId(sfi);
        if (valid) NetCfg.systemFunctionId = sfi;
        NetCfg.iecIp = ini.ReadString("Network", "iec_ip", NetCfg.iecIp);
        NetCfg.backupIecIp = ini.ReadString("Network", "backup_iec_ip", NetCfg.backupIecIp);
        NetCfg.chartProgramIp = ini.ReadString("Network", "korvan_ip", NetCfg.chartProgramIp);
        RtzTransferEnabled = ini.ReadBool("RTZ", "rtz_transfer_enabled", RtzTransferEnabled);
    } catch (const std::exception& e) {
        win::LogError("ReadNetworkSettings", e.what());
        // An exception may come after some texts were stored, so the result is forced to invalid
        // and the reset below clears them.
        valid = false;
    }
    if (!valid) {
        // RtzTransferEnabled lies outside this struct and keeps its value here.
        NetCfg = Net_cfg_typ{};
        return;
    }
    if (MainWindowForCore* main = MainWindowFor(__func__); main && !NetCfg.chartProgramIp.empty())
        main->SetOwnAddressText(NetCfg.chartProgramIp);
}

}  // namespace korvan::core
