// The overlay's inspector window in the started main program on the real NOAA cell (program
// folder of bench/NoaaProgramFolder.h), the chart toolkit configured and an AIO database built
// before the start from two generated cells over the NOAA cell: "GB8PICK1", 200 notices stacked
// round one point, sharing 40 text files and 40 pictures, and "GB8SRCH1", 10,000 notices in rows
// south of it, without files. The main view shows the NOAA cell also as the AVCS database
// "CAES", as the overlay draws over AVCS cells, at 1:60000 round the stacked notices with the
// AIO layers on; the 200 notices are picked there through the view, as a chart click picks them.
//  - BM_ShowFeatures200: the window's ShowFeatures of the 200 picked notices (records, sort,
//    grid, the picked one's details and its mark on the chart). Goal: 100 ms.
//  - BM_NoticeSearch10000/0: the Enter key in the search box with the name of the search cell's
//    last notice: the search over all notices, the notice listed and the chart moved to it;
//    /1: a text no notice holds. Goal: 200 ms.
//  - BM_PictureTick: the 100 ms tick's RefreshPicture with the picked notice's picture shown;
//    decodes_in_ticks counts the decodes the ticks began (the path is handed again, the
//    picture not decoded). Goal: 1 ms.
//  - BM_PickFilesHeldOnce: the files the inspector holds after the 200-notice pick and after a
//    pick of 10 of them: blobs_* against files_* (the distinct files each pick names) and
//    repeated_names (a file held twice). The pick is timed.
//  - BM_RenderedFeaturesMap: the main view at 1:120000 over the search cell's rows, every one of
//    its notices in view, drawn with no notice group shown and then with all: the heap the
//    drawing with the notices holds more (the map of drawn notices with their outlines) against the notices
//    the map lists; map_MB_per_5000 scales it to 5,000 notices. The notices' texts are off for
//    the row, so that the label outlines laid out for them are not counted; with_texts_MB is the
//    same with the texts on. Goal: 20 MB.
// Each row also prints the machine's load average. No other AIO inspector is installed on this
// machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QCheckBox>
#include <QTabBar>
#include <QToolButton>

#include <malloc.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/StartedOnTheCell.h"
#include "chartview/MapView.h"
#include "core/startup/Splash.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/picview/PicrepView.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "platform/vcl/StringGrid.h"
#include "tools/s57gen/AioCells.h"

namespace {

using namespace korvan;

constexpr int kPicked = 200, kPickFiles = 40, kSearched = 10000, kSecondPick = 10;
constexpr int kEnterKey = 13;

struct Started {
    std::unique_ptr<mainwindow::TForm1> form;
    std::shared_ptr<ce::Database> caes;
    std::vector<sdk::gdb::IFeatureSP> picked;  // every notice drawn, as the click lists them
    sdk::gdb::ObjectID pickedId;               // the one under the point
    ce::GeoPoint position{};
    std::string why;
    navtor::TNavtorAIOInspector& inspector() const { return *mainwindow::AioInspectorOf(*form)->window; }
};

std::unique_ptr<Started> started;

// The main view's drawing of its view as it is now taken; false after 30 s.
bool Settled(chartview::MapView& view)
{
    QElapsedTimer waited;
    waited.start();
    while (!view.IsSceneCurrent(1) && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return view.IsSceneCurrent(1);
}

// The AIO exchange set built into the program folder's AIO database; false when it failed.
bool InstallNotices(const std::filesystem::path& folder)
{
    sdk::WriteToolkitConfiguration(folder);
    std::filesystem::copy(std::filesystem::path(KORVAN_PROGRAMS_DIR) / "Portrayal", folder / "Portrayal",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path source = folder / "aioset";
    s57gen::writeAioNoaaBulkCell(source, "GB8PICK1", kPicked, true, kPickFiles);
    s57gen::writeAioNoaaBulkCell(source, "GB8SRCH1", kSearched, false, 0);
    sdk::gdb::senc::SilentReporter reporter;
    return sdk::gdb::senc::CompileSenc({"AIO", source, folder / "geodatabase" / "AIO", std::nullopt}, reporter) == sdk::SDK_OK;
}

Started* Start()
{
    if (started) return started->form ? started.get() : nullptr;
    started = std::make_unique<Started>();
    Started& s = *started;
    const char* why = "";
    const std::filesystem::path folder = bench::NoaaFolder().home.path().toStdString();
    if (!bench::NoaaFolder().ready) {
        s.why = "the NOAA cell is missing (KORVAN_SHARED_DATA)";
        return nullptr;
    }
    if (!InstallNotices(folder)) {
        s.why = "the AIO database was not built";
        return nullptr;
    }
    // The splash finds the toolkit installed, as at the program's start.
    auto form = bench::StartOnTheCell(why, [](mainwindow::TForm1&) { core::ShowSplash(); });
    if (!form) {
        s.why = why;
        return nullptr;
    }
    // The officer moves the chart: it no longer follows own ship.
    for (QToolButton* b : {form->AutoBtn, form->AutoBtn2}) b->setChecked(false);
    form->MapBoxView = form->MainView.get();
    const char* data = std::getenv("KORVAN_SHARED_DATA");
    const std::filesystem::path noaa = std::filesystem::path(data ? data : "../shared/data") / "enc-noaa" / "US4MD81M";
    ce::import::CatalogueManager cells;
    if (cells.selectDatabase("CAES") != 0 || cells.importFolder(noaa.string()) < 0) {
        s.why = "the NOAA cell was not imported as the AVCS database";
        return nullptr;
    }
    s.caes = cells.database();
    chartview::MapView& view = *form->MainView;
    if (!mainwindow::AioInspectorOf(*form) || !view.aioAttached()) {
        s.why = "the AIO layers are not attached to the main view";
        return nullptr;
    }
    s.position = ce::geo::toGeoPoint(s57gen::kAioStackedAt[0], s57gen::kAioStackedAt[1]);
    view.AddDatabase(chartview::TMapViewDatabase{"CAES", {}, s.caes, true, false, {}});
    view.SetCenter(s.position);
    view.SetScale(60000, 0);
    view.SetAioShown(true);
    view.Refresh();
    QPoint at;
    if (!Settled(view) || !view.GeoToScreen(s.position, at) || !view.PickAioFeatures(at, s.picked, s.pickedId) ||
        s.picked.size() != size_t(kPicked)) {
        s.why = "the 200 stacked notices were not picked on the main view (" + std::to_string(s.picked.size()) + ")";
        return nullptr;
    }
    s.form = std::move(form);
    return &s;
}

Started* StartedOrSkip(benchmark::State& state)
{
    Started* s = Start();
    if (!s) state.SkipWithError(started->why.c_str());
    return s;
}

// The window shows the pick; the drawing its mark asked for taken, untimed when `timed` runs.
double ShowPick(benchmark::State* timed, Started& s, const std::vector<sdk::gdb::IFeatureSP>& features)
{
    navtor::TNavtorAIOInspector& window = s.inspector();
    QElapsedTimer took;
    took.start();
    window.ShowFeatures(s.position, features, s.pickedId);
    const double ms = double(took.nsecsElapsed()) / 1e6;
    if (timed) timed->PauseTiming();
    Settled(*s.form->MainView);
    if (timed) timed->ResumeTiming();
    return ms;
}

void BM_ShowFeatures200(benchmark::State& state)
{
    Started* s = StartedOrSkip(state);
    if (!s) return;
    navtor::TNavtorAIOInspector& window = s->inspector();
    window.show();
    double worst = 0;
    for (auto _ : state) worst = std::max(worst, ShowPick(&state, *s, s->picked));
    state.counters["rows"] = window.FeatureGrid->RowCount() - 1;
    state.counters["worst_ms"] = worst;
    state.counters["goal_ms"] = 100;
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_ShowFeatures200)->Iterations(30)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_NoticeSearch10000(benchmark::State& state)
{
    Started* s = StartedOrSkip(state);
    if (!s) return;
    navtor::TNavtorAIOInspector& window = s->inspector();
    chartview::MapView& view = *s->form->MainView;
    window.show();
    const bool found = state.range(0) == 0;
    const std::string last = std::to_string(kSearched - 1) + " GB8SRCH1";  // "P 9999 GB8SRCH1"
    window.EditFind->setText(QString::fromStdString(found ? last : std::string("no notice holds this")));
    for (QCheckBox* box : {window.CheckBoxT, window.CheckBoxP}) box->setChecked(true);
    window.CheckBoxEP->setChecked(false);
    double worst = 0;
    bool moved = true;
    for (auto _ : state) {
        state.PauseTiming();
        view.SetCenter(s->position);
        Settled(view);
        const ce::GeoPoint before = view.askedCenter();
        state.ResumeTiming();
        QElapsedTimer took;
        took.start();
        window.EditFindKeyDown(kEnterKey);
        worst = std::max(worst, double(took.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        moved = moved && (view.askedCenter() != before) == found;
        Settled(view);
        state.ResumeTiming();
    }
    const QString listed = window.FeatureGrid->Cells(0, 1);
    state.counters["listed"] = found ? listed == QString::fromStdString("P " + last) : listed.isEmpty();
    state.counters["chart_moved_as_expected"] = moved;
    state.counters["worst_ms"] = worst;
    state.counters["goal_ms"] = 200;
    state.counters["load_avg"] = bench::LoadAverage();
    view.SetCenter(s->position);
    view.SetScale(60000, 0);
    Settled(view);
}
BENCHMARK(BM_NoticeSearch10000)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PictureTick(benchmark::State& state)
{
    Started* s = StartedOrSkip(state);
    if (!s) return;
    navtor::TNavtorAIOInspector& window = s->inspector();
    window.show();
    ShowPick(nullptr, *s, s->picked);
    for (int i = 0; i < window.TabControl->count(); ++i)
        if (window.TabControl->tabData(i).toInt() == 1000) window.TabControl->setCurrentIndex(i);
    QElapsedTimer waited;
    waited.start();
    while (window.mXPICREPView->State() != ce::picview::PictureState::Shown && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (window.mXPICREPView->State() != ce::picview::PictureState::Shown) {
        state.SkipWithError("the picked notice's picture is not shown");
        return;
    }
    const uint64_t decodes = window.mXPICREPView->DecodesBegun();
    for (auto _ : state) window.RefreshPicture();
    QCoreApplication::processEvents();
    state.counters["decodes_in_ticks"] = double(window.mXPICREPView->DecodesBegun() - decodes);
    state.counters["shown"] = window.mXPICREPView->State() == ce::picview::PictureState::Shown;
    state.counters["goal_ms"] = 1;
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_PictureTick)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// The distinct file names a pick's notices name.
size_t FilesNamed(const std::vector<navtor::aio_info::Feature>& features)
{
    std::set<std::u16string> names;
    for (const auto& f : features)
        for (const auto& a : f.attributes)
            if (a.code == navtor::aio_info::kTextFiles || a.code == navtor::aio_info::kPictureFiles) names.insert(a.text);
    return names.size();
}

size_t RepeatedNames(const std::vector<navtor::aio_info::AttributeBlob>& blobs)
{
    std::set<std::u16string> names;
    for (const auto& b : blobs) names.insert(b.fileName);
    return blobs.size() - names.size();
}

void BM_PickFilesHeldOnce(benchmark::State& state)
{
    Started* s = StartedOrSkip(state);
    if (!s) return;
    navtor::TNavtorAIOInspector& window = s->inspector();
    const navtor::cEcsAioInspectorPanel& panel = *window.Panel();
    window.show();
    const std::vector<sdk::gdb::IFeatureSP> fewer(s->picked.begin(), s->picked.begin() + kSecondPick);
    double blobsFirst = 0, filesFirst = 0, blobsSecond = 0, filesSecond = 0, repeated = 0, bytesFirst = 0;
    for (auto _ : state) {
        ShowPick(&state, *s, s->picked);
        blobsFirst = double(panel.Blobs().size());
        filesFirst = double(FilesNamed(panel.Features()));
        bytesFirst = 0;
        for (const auto& b : panel.Blobs()) bytesFirst += double(b.content.size());
        repeated += double(RepeatedNames(panel.Blobs()));
        ShowPick(&state, *s, fewer);
        blobsSecond = double(panel.Blobs().size());
        filesSecond = double(FilesNamed(panel.Features()));
        repeated += double(RepeatedNames(panel.Blobs()));
    }
    state.counters["blobs_200"] = blobsFirst;
    state.counters["files_200"] = filesFirst;
    state.counters["blob_kb_200"] = bytesFirst / 1024;
    state.counters["blobs_10"] = blobsSecond;
    state.counters["files_10"] = filesSecond;
    state.counters["repeated_names"] = repeated;
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_PickFilesHeldOnce)->Iterations(5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The heap in use, in bytes.
double HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

void BM_RenderedFeaturesMap(benchmark::State& state)
{
    Started* s = StartedOrSkip(state);
    if (!s) return;
    chartview::MapView& view = *s->form->MainView;
    s->inspector().hide();
    double mapBytes = 0, withTexts = 0;
    size_t listed = 0;
    view.SetCenter(ce::geo::toGeoPoint(-76.40, 38.50));
    view.SetScale(120000, 0);
    view.SetAioShown(true);
    // The same view drawn with no notice group shown (an empty map) and then with the notices.
    const auto heldByNotices = [&](bool texts) {
        view.SetAioLayerVisibility({false, false, false, false, true, true, texts});
        view.Refresh();
        Settled(view);
        const double without = HeapInUse();
        view.SetAioLayerVisibility({true, true, true, true, true, true, texts});
        view.Refresh();
        Settled(view);
        return HeapInUse() - without;
    };
    withTexts = heldByNotices(true);
    for (auto _ : state) {
        mapBytes = heldByNotices(false);
        std::vector<sdk::gdb::IFeatureSP> drawn;
        sdk::gdb::ObjectID none;
        view.PickAioFeatures(QPoint(0, 0), drawn, none);  // every notice the drawing drew
        listed = drawn.size();
    }
    state.counters["notices_in_map"] = double(listed);
    state.counters["map_MB"] = mapBytes / 1e6;
    state.counters["map_MB_per_5000"] = listed > 0 ? mapBytes / 1e6 * 5000.0 / double(listed) : 0.0;
    state.counters["with_texts_MB"] = withTexts / 1e6;
    state.counters["goal_MB_per_5000"] = 20;
    state.counters["load_avg"] = bench::LoadAverage();
    view.SetAioLayerVisibility({true, true, true, true, true, true, true});
    view.SetCenter(s->position);
    view.SetScale(60000, 0);
    Settled(view);
}
BENCHMARK(BM_RenderedFeaturesMap)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] { started.reset(); });
}
