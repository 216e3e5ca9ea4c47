// A full language switch of the running main program: the main window started on the real
// NOAA cell (bench/NoaaProgramFolder.h) with the program's top-level windows of its window
// table, switched between the shipped English file and a second language that sets every key
// of the language key table, as the operator's pick in the language list does.
// Reported: the wall and CPU time of one switch (goal: 150 ms), the machine's load average
// ("load_avg"), and the growth of the resident memory over 1000 switches after a warm-up of
// 100 ("rss_growth_kb"; goal: none beyond noise).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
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

// The resident memory once what the switches left to the event loop has run (posted events,
// objects deleted later) and the allocator has handed its free pages back, so that only what the
// switches keep counts.
long SettledResidentKb()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return ResidentKb();
}

// The Qt objects of every top-level widget, its children included.
size_t AllObjects()
{
    size_t count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) count += 1 + size_t(top->findChildren<QObject*>().size());
    return count;
}

void Switch(mainwindow::TForm1& form, int index)
{
    form.cmbLanguage->setCurrentIndex(index);
    form.cmbLanguageChange(nullptr);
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
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Switch(form, i % 2);
        const long before = SettledResidentKb();
        const auto objectsBefore = AllObjects();
        for (int i = 0; i < 1000; ++i) Switch(form, i % 2);
        state.counters["rss_growth_kb"] = double(SettledResidentKb() - before);
        state.counters["objects_growth"] = double(AllObjects() - objectsBefore);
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
