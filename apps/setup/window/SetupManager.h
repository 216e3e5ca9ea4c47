#pragma once
// The Setup program's chart database set-up: the chart engine's database set-up of the chart
// loading window, with what only Setup asks of it: the installation status text of the chart
// page, the colour calibration archive, and the install and update progress on the wait window.

#include <filesystem>
#include <string>

#include "chartloading/setup/SetupManager.h"

namespace korvan::setup {

class TWaitWin;

inline constexpr const char* kEngineMissingText =
    "C-Map system files are not installed. Run KORVAN installation again to install C-Map system files.";
inline constexpr const char* kNoDatabaseText =
    "At least one chart database must be installed to harddisk before KORVAN can be used.";

// The chart page's status text, and whether its "Copy" button applies.
struct DatabaseStatusText {
    std::string text;
    bool copyShown = false;
};

class SetupManager final : public chartloading::SetupManager {
public:
    SetupManager() = default;
    // For a component of the caller's (an engine that is "installed" when `admin` is not null).
    explicit SetupManager(std::shared_ptr<ce::ICDAdmin> admin) : chartloading::SetupManager(std::move(admin)) {}

    // The window whose progress bar follows the install and update.
    void ShowProgressOn(TWaitWin* waitWin) { waitWin_ = waitWin; }
    bool ProgressShown() const { return waitWin_ != nullptr; }

    DatabaseStatusText GetStatusText() const;
    // Installs the calibration archive `czpFile` into the program folder's "Color" folder
    // (InstallColorCalibration of apps/setup/calibration); false with the folder unchanged when
    // the file or the folder is missing or the archive is refused.
    bool InstallColorCalibration(const std::filesystem::path& czpFile) const;
    // While the wait window is shown, a percentage of 0 to 100 moves its bar at once.
    void ReportProgress(int32_t percent) override;

private:
    TWaitWin* waitWin_ = nullptr;
};

}  // namespace korvan::setup
