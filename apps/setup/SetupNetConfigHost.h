#pragma once
// The Setup program's side of the network settings dialog and of the IEC 61162-450 window:
// the dialog keeps its own values (Setup holds no network settings of its own), offers the
// local adapters' addresses, and tells the installer when a save failed; the 450 window takes
// its network settings from the dialog and hands scan entries and the chart program's address
// to the main window.

#include <string>
#include <vector>

#include "iec450/Manage450SetupNeeds.h"
#include "netconfig/NetConfigHost.h"

class QWidget;

namespace korvan::netconfig {
class TNetConfigWin;
}

namespace korvan::setup {

class TForm1;

class SetupNetConfigHost final : public netconfig::HostForNetConfig {
public:
    void CopyFromSenderSettings(netconfig::TNetConfigWin&) override {}
    std::string BackupIecIpDefault(const netconfig::TNetConfigWin& dialog) override;
    void CopyToSenderSettings(const netconfig::TNetConfigWin&) override {}
    void ApplyToSenderSettings(netconfig::TNetConfigWin&) override {}
    void ReportSaveError(netconfig::TNetConfigWin& dialog) override;
    void ReportLocked(netconfig::TNetConfigWin&) override {}
    std::vector<std::string> LocalAddressList() override;
};

class Manage450SetupLink final : public iec450::SetupForManage450 {
public:
    // `opener`: the 450 window, which opens the network settings.
    Manage450SetupLink(netconfig::TNetConfigWin& dialog, TForm1& form, QWidget& opener)
        : dialog_(dialog), form_(form), opener_(opener) {}
    void ReloadNetworkSettings() override;
    std::string SystemFunctionId() const override;
    std::string InputAddress() const override;
    std::string BackupInputAddress() const override;
    std::string ChartProgramAddress() const override;
    void ShowNetworkSettings() override;
    void TakeChartProgramAddress(const std::string& address) override;
    void TakeScanRow(int32_t port, const std::string& source, const std::string& formatter) override;

private:
    netconfig::TNetConfigWin& dialog_;
    TForm1& form_;
    QWidget& opener_;
};

}  // namespace korvan::setup
