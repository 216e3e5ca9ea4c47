#pragma once
// What the IEC 61162-450 window needs of the Setup program, which carries its own copy of the
// window. Connected, the window works as the Setup program's: it is placed in the middle of
// the screen with all five pages, its one-second timer waits for no start-up and is started by
// the Setup main window, the network settings come from the Setup program's network settings
// window (reloaded at every configuration load), the input listens to all sixteen transmission
// groups, the Available data page scans without reopening the input, and a second press on a
// row of its scan grid hands that row to the Setup main window.

#include <cstdint>
#include <string>

namespace korvan::iec450 {

class SetupForManage450 {
public:
    virtual ~SetupForManage450() = default;

    // Provided by the Setup program's network settings window.
    // Reads Network.ini again; then the values below are those of the file.
    virtual void ReloadNetworkSettings() = 0;
    virtual std::string SystemFunctionId() const = 0;
    virtual std::string InputAddress() const = 0;
    virtual std::string BackupInputAddress() const = 0;
    virtual std::string ChartProgramAddress() const = 0;
    // "Configure networks...": shows the network settings window, not modally.
    virtual void ShowNetworkSettings() = 0;

    // Provided by the Setup main window.
    // The chart program's own address from the network settings, when it is set.
    virtual void TakeChartProgramAddress(const std::string& address) = 0;
    // A scan grid row pressed twice: its group port, source SFI and sentence formatter.
    virtual void TakeScanRow(int32_t port, const std::string& source, const std::string& formatter) = 0;
};

}  // namespace korvan::iec450
