/*
 * Words the chart page's status from the engine and its databases, and passes calibration archives
 * and progress percentages to the code that uses them.
 */
#include "apps/setup/window/SetupManager.h"

#include <QProgressBar>

#include "apps/setup/calibration/ColorCalibration.h"
#include "apps/setup/window/Waitwindow.h"

namespace korvan::setup {

DatabaseStatusText SetupManager::GetStatusText() const
{
    // Tested before the list, so a missing engine is reported as such and not as a lack of
    // databases.
    if (!m_bEngineInstalled || !HasCDAdmin()) return {kEngineMissingText, false};
    if (m_pDatabases.empty()) return {kNoDatabaseText, true};
    const std::size_t count = m_pDatabases.size();
    std::string text = count == 1 ? "One chart database is installed on the harddisk"
                                  : std::to_string(count) + " chart databases are installed on the harddisk";
    for (const chartloading::TSetupDatabase& db : m_pDatabases) {
        if (!db.current) continue;
        text += "; the default is " + db.name + " (edition " + std::to_string(db.edition) + ")";
        break;
    }
    return {text + ". KORVAN is ready to use.", true};
}

bool SetupManager::InstallColorCalibration(const std::filesystem::path& czpFile) const
{
    return setup::InstallColorCalibration(m_sProgramFolder, czpFile);
}

void SetupManager::ReportProgress(int32_t percent)
{
    // A percentage outside 0 to 100 is dropped, not clamped, so the bar keeps its last value.
    if (waitWin_ == nullptr || !waitWin_->isVisible() || percent < 0 || percent > 100) return;
    waitWin_->ProgressBar1->setValue(percent);
    // repaint draws before it returns, without waiting for the event loop.
    waitWin_->repaint();
}

}  // namespace korvan::setup
