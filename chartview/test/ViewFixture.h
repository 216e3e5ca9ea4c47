#pragma once
// A chart view started as the chart manager starts one: on a real offscreen window, with the
// engine's draw object and presentation library, a chart database imported from real cells,
// background drawing on and the start values applied.

#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "chartview/MapView.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartview::test {

// The chart manager's side, recorded.
class RecordingManager : public MapManagerForView {
public:
    bool SwitchPresentation(MapView&, bool s52) override
    {
        lastS52 = s52;
        return true;
    }
    void SetPresentationSize(int32_t first, int32_t) override { presentationSize = first; }
    bool SetColourScheme(int32_t scheme, int32_t) override
    {
        lastScheme = scheme;
        return true;
    }
    bool SetViewColourScheme(MapView&, int32_t scheme) override
    {
        lastOwnScheme = scheme;
        return true;
    }
    int32_t RedrawMode() const override { return redrawMode; }
    void SetRedrawMode(int32_t mode) override { redrawMode = mode; }
    bool CalibrationOn() const override { return calibrationOn; }
    std::vector<std::pair<int32_t, uint32_t>> CalibratedTable(int32_t, int32_t) const override { return calibrated; }
    std::optional<double> LightRangeLimitNm() const override { return lightRangeLimitNm; }
    int32_t FrameSwitch() const override { return frameSwitch; }
    std::vector<uint8_t> UpdateList(const std::string& databaseName) override
    {
        const auto found = updateLists.find(databaseName);
        return found == updateLists.end() ? std::vector<uint8_t>{} : found->second;
    }

    bool lastS52 = true;
    int32_t presentationSize = 0;
    int32_t lastScheme = -1;
    int32_t lastOwnScheme = -1;
    int32_t redrawMode = 1;
    bool calibrationOn = false;
    std::vector<std::pair<int32_t, uint32_t>> calibrated;
    std::optional<double> lightRangeLimitNm;
    std::map<std::string, std::vector<uint8_t>> updateLists;
    int32_t frameSwitch = 0;
};

// The chart database of the cells of a folder, imported once per test run (null when the
// folder is missing).
std::shared_ptr<ce::Database> importedDatabase(const std::filesystem::path& cells, const std::string& name);

// The NOAA cell's database, or null when the shared data is missing.
std::shared_ptr<ce::Database> noaaDatabase();

// The centre of a database's first data set.
GeoPoint firstCellCentre(ce::Database& db);

class ViewHarness {
public:
    explicit ViewHarness(QSize size = QSize(1280, 1024));
    ~ViewHarness();
    // Starts the view as the chart manager does: draw object, presentation, database,
    // background drawing, start values, ready.
    void start(std::shared_ptr<ce::Database> db, GeoPoint centre, double scale, double rotation = 0,
               const std::string& dbName = "(S57-test)");
    // Waits until a scene of the view's current geometry is shown; false after the timeout.
    bool waitForScene(int timeoutMs = 30000);
    QImage shown() const { return view.ShownImage(); }

    QWidget window;
    MapView view;
    std::shared_ptr<ce::Draw> draw = std::make_shared<ce::Draw>();  // the view's draw object
    RecordingManager manager;
    // The view's traces (the draw thread traces too), and the value each came with.
    std::vector<std::string> tracesSoFar() const
    {
        std::lock_guard g(traceLock);
        return traces;
    }
    std::vector<std::pair<int32_t, std::string>> tracesWithValues() const
    {
        std::lock_guard g(traceLock);
        std::vector<std::pair<int32_t, std::string>> out;
        for (size_t i = 0; i < traces.size(); ++i) out.emplace_back(traceValues[i], traces[i]);
        return out;
    }
    mutable std::mutex traceLock;
    std::vector<std::string> traces;
    std::vector<int32_t> traceValues;
};

}  // namespace korvan::chartview::test
