// Manual chart updates, measured on the NOAA cell (KORVAN_SHARED_DATA):
//   a fresh frame over the cell's database holding 2,000 manual updates in view (100 added
//   obstructions, the rest changes of the objects in view) beside the same frame over the cell without
//   them, in turn in the same run: the medians and their difference (goal: at most 2 ms);
//   a commit of one changed object (its attributes, a finished data set) with the frame drawn
//   after it, beside the plain frame in turn (goal: at most 50 ms above it);
//   the history of the 2,000 updates built and shown by the Manual Update form (goal: at most
//   200 ms and 50 MB of heap);
//   the object catalogue (ManUpdate.htm, written from GDAL's S-57 tables) read by the manual
//   update screens' parser beside `tidy -q -e` on the same file (goal: no slower).
// Each reports wall and CPU time, the ratio and the load average.
#include <QApplication>
#include <QImage>
#include <QTreeWidget>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "bench/BenchmarkMain.h"
#include "bench/ManualUpdatesInView.h"
#include "bench/NoaaFrameRequest.h"
#include "bench/RunProgram.h"
#include "manualupdates/catalogue/HtmlParser.h"
#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/manager/ManualUpdateManager.h"
#include "manualupdates/manager/test/MainWindowStandIn.h"
#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "tools/mucatalogue/ObjectCatalogue.h"

namespace {

namespace fs = std::filesystem;
using korvan::win::S_OK;

constexpr const char* kCell = "US4MD81M";
constexpr int32_t kScale = 30000;
constexpr int kUpdates = 2000;
constexpr int kAdded = 100;  // of them, new objects

fs::path cellFolder()
{
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    return fs::path(data ? data : "../shared/data") / "enc-noaa" / kCell;
}

double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::shared_ptr<ce::Database> importedCell(const std::string& name)
{
    ce::import::CatalogueManager manager;
    if (manager.selectDatabase(name) != S_OK || manager.importFolder(cellFolder().string()) != S_OK || manager.finalize({}) != S_OK)
        return nullptr;
    return manager.database();
}

// The two databases of the cell: as imported, and with the manual updates in the frame.
struct Charts {
    fs::path root = fs::temp_directory_path() / ("korvan-bench-mu-" + std::to_string(::getpid()));
    std::shared_ptr<ce::Database> plain, updated;
    std::shared_ptr<ce::IManualUpdate> layer = ce::makeManualUpdateLayer();
    ce::GeoPoint centre{};
    int changed = 0;  // the objects of the cell the updates change
    std::shared_ptr<ce::ChartObject> committed;  // the object the commit benchmark changes

    Charts()
    {
        fs::remove_all(root);
        fs::create_directories(root / "home");
        ::setenv("KORVAN_HOME", (root / "home").c_str(), 1);
        plain = importedCell("(NOAA-plain)");
        updated = importedCell("(NOAA-updated)");
        if (!plain || !updated || !korvan::bench::noaaCentre(*plain, centre) || layer->attach(updated) != S_OK) {
            std::fprintf(stderr, "the NOAA cell did not import twice (%d %d)\n", plain != nullptr, updated != nullptr);
            plain.reset();
            return;
        }
        const std::vector<std::shared_ptr<ce::ChartObject>> inView =
            korvan::bench::WriteManualUpdatesInView(*layer, *updated, kCell, centre, kUpdates, kAdded);
        changed = int(inView.size());
        if (inView.empty()) {
            plain.reset();
            return;
        }
        committed = inView.front();
    }
    ~Charts() { fs::remove_all(root); }
};

Charts* charts(benchmark::State& state)
{
    static Charts c;
    if (!fs::exists(cellFolder() / (std::string(kCell) + ".000"))) {
        state.SkipWithError("the NOAA cell is not in the shared data (set KORVAN_SHARED_DATA)");
        return nullptr;
    }
    if (!c.plain) {
        state.SkipWithError("the NOAA cell did not import, or the updates could not be written");
        return nullptr;
    }
    return &c;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The wall times and the CPU of the runs of one kind.
struct Runs {
    std::vector<double> wall;
    double cpu = 0;
    template <class Run>
    void time(Run run)
    {
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        run();
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += processCpuSeconds() - cpuBefore;
    }
    // The median wall time and the mean CPU, as `name`_ms and `name`_cpu_ms.
    void report(benchmark::State& state, const std::string& name) const
    {
        state.counters[name + "_ms"] = median(wall) * 1e3;
        state.counters[name + "_cpu_ms"] = wall.empty() ? 0.0 : cpu / double(wall.size()) * 1e3;
    }
};

void drawn(const std::shared_ptr<ce::Database>& db, const ce::SnapshotRequest& request)
{
    QImage image = ce::drawChart(db, request);
    benchmark::DoNotOptimize(image.constBits());
}

// Fresh frames over both databases in turn: the medians of each and their difference.
void BM_FrameWithManualUpdates(benchmark::State& state)
{
    Charts* c = charts(state);
    if (!c) return;
    const ce::SnapshotRequest request = korvan::bench::noaaFrameAt(c->centre, kScale);
    Runs plain, updated;
    for (auto _ : state) {
        plain.time([&] { drawn(c->plain, request); });
        updated.time([&] { drawn(c->updated, request); });
    }
    plain.report(state, "plain");
    updated.report(state, "updated");
    state.counters["difference_ms"] = (median(updated.wall) - median(plain.wall)) * 1e3;
    state.counters["changed_objects"] = c->changed;
    state.counters["x_plain"] = median(updated.wall) > 0 ? median(plain.wall) / median(updated.wall) : 0.0;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_FrameWithManualUpdates)->Unit(benchmark::kMillisecond)->Iterations(40);

// One object's attributes changed and committed (its data set finished, the caches told), then the
// frame drawn again; beside the plain frame over the cell without updates, in turn.
void BM_CommitWithRedraw(benchmark::State& state)
{
    Charts* c = charts(state);
    if (!c) return;
    if (!c->committed) {
        state.SkipWithError("no object of the cell in the frame");
        return;
    }
    const ce::SnapshotRequest request = korvan::bench::noaaFrameAt(c->centre, kScale);
    const ce::GeoId cell = ce::makeDatasetKey(kCell);
    ce::AttributeArrays attributes = korvan::bench::AttributesUpdatedBy(*c->committed, "Commit");
    Runs plain, committed;
    bool failed = false;
    for (auto _ : state) {
        plain.time([&] { drawn(c->plain, request); });
        attributes.values.back() = korvan::win::Variant("Commit " + std::to_string(committed.wall.size()));
        committed.time([&] {
            failed |= c->layer->apply(&cell, c->committed->id(), ce::UpdateOperation::ModifyAttributes, 0, &attributes, 0, {}, nullptr) != S_OK ||
                      c->layer->finish(cell) != S_OK;
            drawn(c->updated, request);
        });
    }
    if (failed) state.SkipWithError("a commit failed");
    plain.report(state, "plain");
    committed.report(state, "commit_redraw");
    state.counters["above_plain_ms"] = (median(committed.wall) - median(plain.wall)) * 1e3;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_CommitWithRedraw)->Unit(benchmark::kMillisecond)->Iterations(20);

// The chart manager with the one database of the updates open.
class UpdatedChartOnly final : public korvan::manualupdates::ChartsForManualUpdates {
public:
    explicit UpdatedChartOnly(std::shared_ptr<ce::Database> db) : db_(std::move(db)) {}
    bool Ready() const override { return true; }
    std::vector<std::string> OpenDatabaseNames() const override { return {"(NOAA-updated)"}; }
    std::shared_ptr<ce::Database> Database(const std::string&) const override { return db_; }
    void HighlightObjectInViews(korvan::manualupdates::ViewKind, const std::string&, bool) override {}
    void RedrawAllViews() override {}
    int InstalledDatabaseCount() const override { return static_cast<int>(OpenDatabaseNames().size()); }
    int ShowDatasetInViews(korvan::manualupdates::ViewKind, const std::string&, const ce::GeoId&) override { return 1; }
    std::vector<korvan::manualupdates::LegendCell> LegendCells() const override { return {}; }

private:
    std::shared_ptr<ce::Database> db_;
};

size_t heapInUse() { return mallinfo2().uordblks; }

int historyNodes(const QTreeWidget& tree)
{
    int nodes = 0;
    std::vector<const QTreeWidgetItem*> open;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) open.push_back(tree.topLevelItem(i));
    while (!open.empty()) {
        const QTreeWidgetItem* item = open.back();
        open.pop_back();
        ++nodes;
        for (int i = 0; i < item->childCount(); ++i) open.push_back(item->child(i));
    }
    return nodes;
}

// The form shown over the database with the 2,000 updates: the manager reads the layer's updated
// data sets and their update objects and builds the history tree; the heap it holds while shown.
void BM_HistoryOfTheUpdates(benchmark::State& state)
{
    Charts* c = charts(state);
    if (!c) return;
    UpdatedChartOnly open(c->updated);
    korvan::manualupdates::MainWindowStandIn window;
    korvan::manualupdates::TFormMU form(window);
    korvan::manualupdates::ManualUpdateManager manager(open, &form);
    form.SetManager(&manager);
    Runs shown;
    double heap = 0;
    int nodes = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const size_t heapBefore = heapInUse();
        shown.time([&] { form.show(); });
        heap = std::max(heap, double(heapInUse()) - double(heapBefore));
        nodes = historyNodes(*form.TreeUpdateHistory);
        form.hide();
    }
    shown.report(state, "history");
    state.counters["heap_MB"] = heap / (1024.0 * 1024.0);
    state.counters["nodes"] = nodes;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_HistoryOfTheUpdates)->Unit(benchmark::kMillisecond)->Iterations(10);

// The catalogue read by the parser, and by tidy, on the same file.
void BM_ParseObjectCatalogue(benchmark::State& state)
{
    const std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    if (!dictionary) {
        state.SkipWithError("GDAL's S-57 tables are missing");
        return;
    }
    const fs::path file = fs::temp_directory_path() / ("korvan-bench-ManUpdate-" + std::to_string(::getpid()) + ".htm");
    if (!korvan::mucatalogue::WriteObjectCatalogueFile(*dictionary, file)) {
        state.SkipWithError("the catalogue cannot be written");
        return;
    }
    // tidy answers 1 or 2 for the warnings and errors it reports: any answer but a failure to run counts.
    std::vector<double> peerWall, peerCpu;
    for (int run = 0; run < 5; ++run) {
        const korvan::bench::ProgramRun tidy = korvan::bench::timeProgram({"tidy", "-q", "-e", file.string()});
        if (tidy.exitCode < 0 || tidy.exitCode > 2) {
            state.SkipWithError("tidy is not installed (apt-get install tidy)");
            fs::remove(file);
            return;
        }
        peerWall.push_back(tidy.wallSeconds);
        peerCpu.push_back(tidy.cpuSeconds);
    }
    Runs parse;
    for (auto _ : state) {
        parse.time([&] {
            korvan::manualupdates::cHtmlParser parser;
            if (!parser.LoadFile(file)) state.SkipWithError("the catalogue did not parse");
        });
    }
    fs::remove(file);
    parse.report(state, "parse");
    state.counters["tidy_ms"] = median(peerWall) * 1e3;
    state.counters["tidy_cpu_ms"] = median(peerCpu) * 1e3;
    state.counters["x_tidy"] = median(parse.wall) > 0 ? median(peerWall) / median(parse.wall) : 0.0;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ParseObjectCatalogue)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
