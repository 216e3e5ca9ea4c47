// A full language switch of the running main program: the main window started on the real
// NOAA cell (bench/NoaaProgramFolder.h) with the program's top-level windows of its window
// table, switched between the shipped English file and a second language that sets every key
// of the language key table, as the operator's pick in the language list does.
// Reported: the wall and CPU time of one switch (goal: 150 ms), the machine's load average
// ("load_avg"), and what the switches keep in memory (goal: no growth).
//
// The memory is measured as the running program switches: each switch is followed by the events
// it left to the main loop, and the program's timers run. The measurement begins once the
// start-up's chart drawings are done (no view has committed a new scene for two seconds) and a
// warm-up of 200 switches has filled what is filled once; it is read after 1000 and after 3000
// more switches, each time with the posted events served and the allocator's free pages handed
// back. Growth that the switches cause scales with their number; a high-water mark of the
// allocator or a cache filled once does not. So the figures per 1000 switches are taken between
// the 1000th and the 3000th: "rss_kb_per_1000" (resident memory) and "heap_kb_per_1000" (bytes
// the allocator holds in use, mapped blocks included, which fragmentation does not blur). Beside
// them: the same over the first 1000 ("rss_first_1000_kb", "heap_first_1000_kb"), the Qt
// objects of all windows gained over the 3000 ("objects_growth"), and the chart views' scenes
// committed during the measurement ("scenes_drawn"): a scene's pictures are held in memory, so a
// drawing that falls into the measurement shows in the first figures and not as growth.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/kestrava/WindowTable.h"
#include "bench/BenchmarkMain.h"
#include "bench/LoadAverage.h"
#include "bench/StartedOnTheCell.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "platform/win/TextCodec.h"
#include "reports/language/LanguageTable.h"

namespace {

using namespace korvan;

// The second language: every key with a text of its own.
std::string SecondLanguage()
{
    std::string text;
    for (const std::string_view section : reports::language::LanguageSections()) {
        text += "[" + std::string(section) + "]\r\n";
        std::set<std::string> keys;
        for (const reports::language::LanguageRow& row : reports::language::LanguageRows())
            if (section == row.section && keys.insert(row.key).second)
                text += std::string(row.key) + "=Zweite " + std::string(row.english) + "\r\n";
    }
    return text;
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Program {
    std::unique_ptr<mainwindow::TForm1> form;
    std::vector<std::unique_ptr<QWidget>> windows;  // the window table's others
    const char* why = nullptr;
};

Program& Started()
{
    static Program program = [] {
        Program p;
        const std::filesystem::path home = bench::NoaaFolder().home.path().toStdString();
        std::ofstream(home / reports::language::kEnglishLanguageFile, std::ios::binary)
            << win::Utf8ToCp1252(reports::language::EnglishLanguageFile());
        std::ofstream(home / "Zweite.lng", std::ios::binary) << SecondLanguage();
        for (const kestrava::WindowEntry& entry : kestrava::ProgramWindows())
            if (entry.create && entry.name != std::string("TForm1")) p.windows.push_back(entry.create());
        p.form = bench::StartOnTheCell(p.why);
        return p;
    }();
    return program;
}

// The resident memory and the allocator's bytes in use, once what the switches left to the
// event loop has run (posted events, objects deleted later) and the allocator has handed its free
// pages back, so that only what the switches keep counts.
struct Memory {
    long residentKb = 0;
    long heapKb = 0;
};

Memory SettledMemory()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return {ResidentKb(), long((heap.uordblks + heap.hblkhd) / 1024)};
}

// The Qt objects of every top-level widget, its children included.
size_t AllObjects()
{
    size_t count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) count += 1 + size_t(top->findChildren<QObject*>().size());
    return count;
}

// The scenes the three chart views have committed.
uint64_t ScenesCommitted(const mainwindow::TForm1& form)
{
    uint64_t scenes = 0;
    for (const auto* view : {form.MainView.get(), form.OverviewView.get(), form.ThirdView.get()})
        if (view != nullptr) scenes += view->committedScenes();
    return scenes;
}

// Serves the main loop until no view has committed a scene for two seconds, at most 30 s.
void UntilTheChartsAreDrawn(const mainwindow::TForm1& form)
{
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    for (uint64_t scenes = ScenesCommitted(form); quiet.elapsed() < 2000 && total.elapsed() < 30000;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (const uint64_t now = ScenesCommitted(form); now != scenes) {
            scenes = now;
            quiet.restart();
        }
    }
}

void Switch(mainwindow::TForm1& form, int index)
{
    form.cmbLanguage->setCurrentIndex(index);
    form.cmbLanguageChange(nullptr);
}

// A switch as the operator's pick makes it: the main loop serves what it left before the next.
void SwitchInTheRunningProgram(mainwindow::TForm1& form, int index)
{
    Switch(form, index);
    QCoreApplication::processEvents();
}

void BM_LanguageSwitch(benchmark::State& state)
{
    Program& program = Started();
    if (!program.form) return state.SkipWithError(program.why);
    mainwindow::TForm1& form = *program.form;
    if (form.cmbLanguage->count() != 2) return state.SkipWithError("the two language files are not listed");
    int next = 0;
    for (auto _ : state) {
        Switch(form, next);
        next = 1 - next;
    }
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(40);

void BM_ThousandSwitchesMemory(benchmark::State& state)
{
    Program& program = Started();
    if (!program.form) return state.SkipWithError(program.why);
    mainwindow::TForm1& form = *program.form;
    if (form.cmbLanguage->count() != 2) return state.SkipWithError("the two language files are not listed");
    for (auto _ : state) {
        UntilTheChartsAreDrawn(form);
        int next = 0;
        const auto switches = [&](int count) {
            for (int i = 0; i < count; ++i, next = 1 - next) SwitchInTheRunningProgram(form, next);
        };
        switches(200);
        const uint64_t scenesBefore = ScenesCommitted(form);
        const size_t objectsBefore = AllObjects();
        const Memory start = SettledMemory();
        switches(1000);
        const Memory at1000 = SettledMemory();
        switches(2000);
        const Memory at3000 = SettledMemory();
        state.counters["rss_kb_per_1000"] = double(at3000.residentKb - at1000.residentKb) / 2;
        state.counters["heap_kb_per_1000"] = double(at3000.heapKb - at1000.heapKb) / 2;
        state.counters["rss_first_1000_kb"] = double(at1000.residentKb - start.residentKb);
        state.counters["heap_first_1000_kb"] = double(at1000.heapKb - start.heapKb);
        state.counters["objects_growth"] = double(AllObjects()) - double(objectsBefore);
        state.counters["scenes_drawn"] = double(ScenesCommitted(form) - scenesBefore);
    }
    state.counters["load_avg"] = bench::LoadAverage();
}
BENCHMARK(BM_ThousandSwitchesMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] {
        Started().form.reset();
        Started().windows.clear();
    });
}
