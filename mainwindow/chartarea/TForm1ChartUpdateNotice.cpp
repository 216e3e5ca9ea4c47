// The chart update monitor's notice over the chart: what it found offered as a chart load on the
// message panel, and the monitor started on the folders charts were last loaded from.

#include <filesystem>

#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/MapManager.h"
#include "core/startup/Splash.h"
#include "mainwindow/chartarea/ChartUpdateOffer.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"

namespace korvan::mainwindow {

namespace {

constexpr int kChartLoadOffer = 3;        // the message panel's kind of a chart load offer
constexpr size_t kShortFinding = 41;      // a finding this long or longer is shown alone

bool IsFolder(const std::string& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

}  // namespace

ChartUpdateOffer ChartUpdateOfferLines(const chartloading::UpdateNotice& notice, bool databaseInUse)
{
    ChartUpdateOffer offer;
    offer.line1 = QString::fromStdString(notice.text.size() < kShortFinding ? notice.text + " found for " + notice.database + "."
                                                                            : notice.text + " found.");
    offer.line2 = QString::fromStdString(databaseInUse ? "WARNING: " + notice.database + " will be unavailable while loading!"
                                                       : "Load charts to " + notice.database + " now?");
    return offer;
}

void TForm1::ShowChartUpdateNotice()
{
    if (core::frmSplash != nullptr && core::frmSplash->isVisible()) return;
    chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(*this);
    if (loading == nullptr || !loading->HasPendingUpdateNotice()) return;
    const chartloading::UpdateNotice notice = loading->TakeUpdateNotice();
    HideChartWindows(0);  // the offer stands over a clear chart; the loading window stays as it is
    const bool inUse = ChartManager && ChartManager->HasDatabase(notice.database);
    const ChartUpdateOffer offer = ChartUpdateOfferLines(notice, inUse);
    MessagePanelChartFolders = {notice.folder, notice.alternativeFolder};
    ShowMessagePanel(offer.line1, offer.line2, "Load Charts", "Later", 0, false, -1, kChartLoadOffer);
}

void TForm1::StartChartUpdateMonitor(const std::string& chartFolder, const std::string& aioFolder)
{
    if (!IsFolder(chartFolder) && !IsFolder(aioFolder)) return;
    if (chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(*this))
        loading->StartUpdateMonitor(chartFolder, aioFolder);
}

}  // namespace korvan::mainwindow
