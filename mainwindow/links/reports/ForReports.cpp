#include "mainwindow/links/reports/ForReports.h"

#include "chartmanager/ScaleSteps.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

std::optional<reports::ChartCellInUse> ChartCellInUseOf(const std::vector<chartview::TMapLegendData>& legend)
{
    for (const chartview::TMapLegendData& entry : legend) {
        if (!entry.atPosition) continue;
        return reports::ChartCellInUse{.agency = entry.dataType,
                                       .cellName = entry.cellName,
                                       .enc = chartmanager::LegendEntryIsEnc(entry),
                                       .editionNo = entry.edition,
                                       .editionDate = entry.issueDate,
                                       .updateNo = entry.updateNumber,
                                       .updateDate = entry.updateDate};
    }
    return std::nullopt;
}

void RecordChartUsageMinute(const std::vector<chartview::TMapLegendData>& legend, const std::tm& localTime)
{
    reports::RecordEncUsageMinute(reports::EncUsageRingFile(win::ProgramFolder()), localTime, ChartCellInUseOf(legend));
}

void ArchiveChartUsageLogNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path home = win::ProgramFolder();
    reports::ArchiveEncUsageLog(reports::EncUsageRingFile(home), reports::EncUsageArchiveFile(home, local));
}

}  // namespace korvan::mainwindow
