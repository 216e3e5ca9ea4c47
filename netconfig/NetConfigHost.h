#pragma once
// What the network settings dialog needs of the program it is built into. Each host program
// implements every operation and hands the implementation to the dialog's constructor.

#include <string>
#include <vector>

namespace korvan::netconfig {

class TNetConfigWin;

class HostForNetConfig {
public:
    virtual ~HostForNetConfig() = default;
    // First step of every read: the host's own values become the defaults for missing keys.
    virtual void CopyFromSenderSettings(TNetConfigWin& dialog) = 0;
    // The backup address a read takes when the file has no backup_iec_ip; asked right after
    // iec_ip has been read into the dialog.
    virtual std::string BackupIecIpDefault(const TNetConfigWin& dialog) = 0;
    // Last step of a read that got the file: the host takes the values read.
    virtual void CopyToSenderSettings(const TNetConfigWin& dialog) = 0;
    // After a successful write.
    virtual void ApplyToSenderSettings(TNetConfigWin& dialog) = 0;
    // After a failed write; the dialog's ErrorText says why.
    virtual void ReportSaveError(TNetConfigWin& dialog) = 0;
    // After the operator locked the settings.
    virtual void ReportLocked(TNetConfigWin& dialog) = 0;
    // The addresses of the local adapters offered in the three lists, in the packet-capture
    // library's device order; empty where the host has not loaded that library.
    virtual std::vector<std::string> LocalAddressList() = 0;
};

}  // namespace korvan::netconfig
