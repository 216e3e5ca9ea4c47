#pragma once
// What the chart view benchmarks share: a chart manager side that does nothing, and the real
// NOAA cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) imported into a
// chart database of a temporary program folder.

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "chartview/MapView.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"

namespace korvan::bench {

class BenchManager : public chartview::MapManagerForView {
public:
    bool SwitchPresentation(chartview::MapView&, bool) override { return true; }
    void SetPresentationSize(int32_t, int32_t) override {}
    bool SetColourScheme(int32_t, int32_t) override { return true; }
    int32_t RedrawMode() const override { return 1; }
    void SetRedrawMode(int32_t) override {}
    bool CalibrationOn() const override { return false; }
    std::vector<std::pair<int32_t, uint32_t>> CalibratedTable(int32_t, int32_t) const override { return {}; }
    std::optional<double> LightRangeLimitNm() const override { return std::nullopt; }
    int32_t FrameSwitch() const override { return 0; }
};

struct ImportedNoaaCell {
    std::shared_ptr<ce::Database> db;
    ce::GeoRect bounds{};  // of the cell's data set
};

// Makes `home` the program folder and imports the cell there; none when the data is missing or
// the import fails.
inline std::optional<ImportedNoaaCell> ImportNoaaCell(const QTemporaryDir& home)
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    const std::filesystem::path folder = std::filesystem::path(data ? data : "../shared/data") / "enc-noaa" / "US4MD81M";
    if (!home.isValid() || !std::filesystem::exists(folder)) return std::nullopt;
    setenv("KORVAN_HOME", home.path().toLocal8Bit().constData(), 1);
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase("(S57-bench)") != 0 || manager.importFolder(folder.string()) < 0) return std::nullopt;
    ImportedNoaaCell cell{manager.database()};
    std::shared_ptr<ce::DataSetIterator> it;
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    if (cell.db->dataSets(it) != 0 || it->next(1, &set, &got) != 0) return std::nullopt;
    cell.bounds = set->record().info.bounds;
    return cell;
}

}  // namespace korvan::bench
