#pragma once
// The screen sender's side of the network settings dialog: the dialog's SFI and first two
// addresses are the sender's system_function_id, local_ip and backup_local_ip; a save writes
// them into Scrindel.ini and makes the main window read it again.

#include <string>
#include <vector>

#include "apps/scrindel/SenderNeeds.h"
#include "netconfig/NetConfigHost.h"

namespace korvan::netconfig {
class TNetConfigWin;
}

namespace korvan::scrindel {

class TMainWin;

class SenderNetConfigHost : public netconfig::HostForNetConfig {
public:
    explicit SenderNetConfigHost(TMainWin& mainWin) : mainWin_(mainWin) {}
    void CopyFromSenderSettings(netconfig::TNetConfigWin& dialog) override;
    // A file without backup_iec_ip keeps the backup address of the settings in effect.
    std::string BackupIecIpDefault(const netconfig::TNetConfigWin& dialog) override;
    void CopyToSenderSettings(const netconfig::TNetConfigWin& dialog) override;
    void ApplyToSenderSettings(netconfig::TNetConfigWin& dialog) override;
    void ReportSaveError(netconfig::TNetConfigWin& dialog) override;
    void ReportLocked(netconfig::TNetConfigWin& dialog) override;
    // The screen sender never loads the packet-capture library: the operator types addresses.
    std::vector<std::string> LocalAddressList() override { return {}; }

private:
    TMainWin& mainWin_;
};

// The dialog as the sender's settings reader uses it.
class NetConfigForSender : public NetworkSettingsForSender {
public:
    explicit NetConfigForSender(netconfig::TNetConfigWin& dialog) : dialog_(dialog) {}
    bool NetworkIniExists() const override;
    bool ReadNetworkConfig(std::string& errorText) override;
    std::string KorvanIp() const override;

private:
    netconfig::TNetConfigWin& dialog_;
};

}  // namespace korvan::scrindel
