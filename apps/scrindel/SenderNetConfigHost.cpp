#include "apps/scrindel/SenderNetConfigHost.h"

#include "apps/scrindel/TMainWin.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"

namespace korvan::scrindel {

void SenderNetConfigHost::CopyFromSenderSettings(netconfig::TNetConfigWin& d) {
    if (MulticastManager* m = mainWin_.Multicast()) {
        d.SfiText = m->system_function_id;
        d.IecIp = m->local_ip;
        d.BackupIecIp = m->backup_local_ip;
    }
}

std::string SenderNetConfigHost::BackupIecIpDefault(const netconfig::TNetConfigWin& d) { return d.BackupIecIp; }

void SenderNetConfigHost::CopyToSenderSettings(const netconfig::TNetConfigWin& d) {
    if (MulticastManager* m = mainWin_.Multicast()) {
        m->system_function_id = d.SfiText;
        m->local_ip = d.IecIp;
        m->backup_local_ip = d.BackupIecIp;
    }
}

void SenderNetConfigHost::ApplyToSenderSettings(netconfig::TNetConfigWin& d) {
    MulticastManager* m = mainWin_.Multicast();
    if (m == nullptr) return;
    multicast_config config;
    m->GetConfig(config);
    config.system_function_id = d.SfiText;
    config.local_ip = d.IecIp;
    config.backup_local_ip = d.BackupIecIp;
    const std::string path = win::ProgramPath("Scrindel.ini").string();
    if (m->WriteConfig(path, config) && m->ReadConfig(path)) {
        d.hide();
        mainWin_.ReloadConfig();
        return;
    }
    const std::string error = m->TakeLastError();
    mainWin_.SetStatus(error.empty() ? "Error MCE-697" : error, true);
    vcl::ShowMessageBox(error, "Scrindel config error", vcl::MB_OK | vcl::MB_ICONERROR);
}

void SenderNetConfigHost::ReportSaveError(netconfig::TNetConfigWin& d) {
    mainWin_.SetStatus(d.ErrorText.empty() ? "Error MCE-698" : d.ErrorText, true);
    vcl::ShowMessageBox(d.ErrorText, "Network config error", vcl::MB_OK | vcl::MB_ICONERROR);
}

void SenderNetConfigHost::ReportLocked(netconfig::TNetConfigWin&) {
    mainWin_.SetStatus("Network configuration locked", true);
}

bool NetConfigForSender::NetworkIniExists() const { return netconfig::TNetConfigWin::NetworkIniExists(); }

bool NetConfigForSender::ReadNetworkConfig(std::string& errorText) {
    if (dialog_.ReadNetworkConfig()) return true;
    errorText = dialog_.ErrorText;
    return false;
}

std::string NetConfigForSender::KorvanIp() const { return dialog_.KorvanIp; }

}  // namespace korvan::scrindel
