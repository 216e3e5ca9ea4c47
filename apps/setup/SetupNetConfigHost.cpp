#include "apps/setup/SetupNetConfigHost.h"

#include "apps/setup/SetupMessages.h"
#include "apps/setup/window/Unit1.h"
#include "iec450/PcapBinding.h"
#include "netconfig/TNetConfigWin.h"

namespace korvan::setup {

std::string SetupNetConfigHost::BackupIecIpDefault(const netconfig::TNetConfigWin& dialog) { return dialog.BackupIecIp; }

void SetupNetConfigHost::ReportSaveError(netconfig::TNetConfigWin& dialog)
{
    ShowSetupWarning(dialog.ErrorText, "Network Configuration");
}

std::vector<std::string> SetupNetConfigHost::LocalAddressList() { return iec450::ListAdapterAddresses(); }

void Manage450SetupLink::ReloadNetworkSettings() { dialog_.ReadNetworkConfig(); }
std::string Manage450SetupLink::SystemFunctionId() const { return dialog_.SfiText; }
std::string Manage450SetupLink::InputAddress() const { return dialog_.IecIp; }
std::string Manage450SetupLink::BackupInputAddress() const { return dialog_.BackupIecIp; }
std::string Manage450SetupLink::ChartProgramAddress() const { return dialog_.KorvanIp; }

void Manage450SetupLink::ShowNetworkSettings()
{
    dialog_.show();
    dialog_.raise();
}

void Manage450SetupLink::TakeChartProgramAddress(const std::string& address) { form_.ChartProgramAddress = address; }

void Manage450SetupLink::TakeScanRow(int32_t port, const std::string& source, const std::string& formatter)
{
    form_.ApplyScanEntryToRow(port, source, formatter);
}

}  // namespace korvan::setup
