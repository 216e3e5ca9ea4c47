#include "apps/setup/SetupNetConfigHost.h"

#include "apps/setup/SetupMessages.h"
#include "apps/setup/window/Unit1.h"
#include "iec450/PcapBinding.h"
#include "netconfig/TNetConfigWin.h"

#include <QWidget>
#include <QWindow>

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
    // The 450 window stays on top of the other windows: the dialog it opens is its transient
    // window and stays on top as well, so that it stands above the 450 window (also after a click
    // into that window) and no part of it, its button row, lies under that window.
    // (A new flag hides a shown window: the show below brings it back.)
    if (!dialog_.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) dialog_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog_.winId();
    opener_.winId();
    if (dialog_.windowHandle()->transientParent() != opener_.windowHandle())
        dialog_.windowHandle()->setTransientParent(opener_.windowHandle());
    dialog_.show();
    dialog_.raise();
    dialog_.activateWindow();
}

void Manage450SetupLink::TakeChartProgramAddress(const std::string& address) { form_.ChartProgramAddress = address; }

void Manage450SetupLink::TakeScanRow(int32_t port, const std::string& source, const std::string& formatter)
{
    form_.ApplyScanEntryToRow(port, source, formatter);
}

}  // namespace korvan::setup
