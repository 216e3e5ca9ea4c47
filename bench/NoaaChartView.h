#pragma once
// What the chart view benchmarks share: a chart manager side that does nothing, and the real
// NOAA cell (KORVAN_SHARED_DATA, default ../shared/data, + enc-noaa/US4MD81M) imported into a
// chart database of a temporary program folder.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "chartmanager/DisplaySettingsApply.h"
#include "chartview/MapView.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"

namespace korvan::bench {

class BenchManager : public chartview::MapManagerForView {
public:
    bool SwitchPresentation(chartview::MapView&, bool) override { return true; }
    void SetPresentationSize(int32_t, int32_t) override {}
    bool SetColourScheme(int32_t, int32_t) override { return true; }
    bool SetViewColourScheme(chartview::MapView&, int32_t) override { return true; }
    int32_t RedrawMode() const override { return 1; }
    void SetRedrawMode(int32_t) override {}
    bool CalibrationOn() const override { return false; }
    std::vector<std::pair<int32_t, uint32_t>> CalibratedTable(int32_t, int32_t) const override { return {}; }
    std::optional<double> LightRangeLimitNm() const override { return std::nullopt; }
    int32_t FrameSwitch() const override { return 0; }
    std::vector<uint8_t> UpdateList(const std::string&) override { return {}; }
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

// Waits until the view has committed a scene after the `after`-th, then lets the window take it.
inline void WaitForScene(const chartview::MapView& view, uint64_t after)
{
    while (view.committedScenes() == after) QThread::usleep(200);
    QCoreApplication::processEvents();
}

// Shows the cell in `view` on `window` (1280 x 1024) at 1:30000 on the cell's centre, as the
// chart manager starts the main view, and waits for the first scene; false when the view does
// not start. `centre` receives the centre.
inline bool ShowNoaaCell(QWidget& window, chartview::MapView& view, chartview::MapManagerForView& manager,
                         const ImportedNoaaCell& cell, ce::GeoPoint* centre = nullptr)
{
    const ce::GeoRect b = cell.bounds;
    window.resize(1280, 1024);
    window.show();
    if (!view.Init(&window, chartview::kMainView, nullptr)) return false;
    view.BeginUpdate();
    view.SetMapManager(&manager);
    view.PutDraw(std::make_shared<ce::Draw>());
    view.PutPresentationLibrary(std::make_shared<ce::PresentationLibrary>("S52"));
    view.AddDatabase({"(S57-bench)", {}, cell.db, true, false, {}});
    view.SetOption(chartview::kOptionBackgroundDrawing, 1);
    chartview::TMapViewInitialValues start = chartview::defaultInitialValues();
    start.centre = {int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
    start.scale = 30000;
    start.screenWidth = 1280;
    start.displayParameters.setReal4(1, 10.0f);
    view.ApplyInitialValues(&start);
    view.SetDisplayCategory(chartview::kCategoryAll);
    view.SetDrawOptions(chartmanager::MainViewDrawOptions({}).data());  // as the officer's main view draws
    view.SetPresentationReady(true);
    view.EndUpdate();
    WaitForScene(view, 0);
    if (centre != nullptr) *centre = start.centre;
    return true;
}

}  // namespace korvan::bench
