// The chart loader Chartivo as a whole process, from its start to "Ready" and its own end right
// after (KORVAN_EXIT_AFTER_STARTUP_MS=0), on a program folder with 50 installed and trusted
// certificates (the scheme administrator's and 49 data servers'), a list of 20,000 outdated
// S-57 cells and 20 installed chart databases. Goal: at most 1.5 s. No other chart loader is
// installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "chartimport/files/FileCrc32.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tools/s63gen/ExchangeSet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCertificates = 50;
constexpr int kOutdatedRows = 20000;
constexpr int kDatabases = 20;

void InstallTrusted(const fs::path& certificates, const std::string& name, const fs::path& from)
{
    const fs::path crt = certificates / (name + ".CRT");
    fs::copy_file(from, crt, fs::copy_options::overwrite_existing);
    uint32_t crc = 0;
    korvan::chartimport::CalcFileCrc32(crc, crt);
    for (const char* marker : {".LOADED", ".TRUSTED"})
        std::ofstream(certificates / (name + marker), std::ios::binary) << korvan::chartimport::FormatCrc32(crc) << "\r\n";
}

struct LoaderFolder {
    QTemporaryDir home;
    bool ready = false;

    LoaderFolder()
    {
        const fs::path folder = home.path().toStdString();
        setenv("KORVAN_HOME", folder.c_str(), 1);
        const korvan::s63gen::TestAuthority authority = korvan::s63gen::WriteTestAuthority(folder / "authority");
        const fs::path certificates = folder / "S63SYS/CERT";
        fs::create_directories(certificates);
        InstallTrusted(certificates, "IHO", authority.administratorCertificate);
        for (int n = 1; n < kCertificates; ++n)
            InstallTrusted(certificates, "DS" + std::to_string(n), authority.dataServerCertificate);
        std::ofstream outdated(folder / "S63SYS/S57 outdated.csv", std::ios::binary);
        outdated << "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n";
        for (int n = 0; n < kOutdatedRows; ++n)
            outdated << "(S57-db" << n % kDatabases << ");US5X" << 1000 + n << "M;3;0;4;0;\r\n";
        outdated.close();
        if (ce::EngineInstall::ensureInstalled() < 0) return;
        for (int n = 0; n < kDatabases; ++n) {
            std::shared_ptr<ce::Database> db;
            if (ce::EngineInstall().create("(S57-db" + std::to_string(n) + ")", db) < 0) return;
        }
        fs::create_directories(folder / "cache/Content.IE5");
        std::ofstream(folder / "Platform.ini") << "[Folders]\nInternetCache=" << (folder / "cache").string() << "\n";
        ready = true;
    }
};

void BM_ChartivoStartToReady(benchmark::State& state)
{
    static LoaderFolder folder;
    if (!folder.ready) {
        state.SkipWithError("the program folder could not be prepared");
        return;
    }
    // A box (a stop or a certificate problem) would mean a start-up other than the one measured.
    const fs::path boxes = fs::path(folder.home.path().toStdString()) / "boxes.txt";
    korvan::bench::ProgramOptions options;
    options.addedEnvironment = {"KORVAN_HOME=" + folder.home.path().toStdString(), "QT_QPA_PLATFORM=offscreen",
                                "KORVAN_EXIT_AFTER_STARTUP_MS=0", "KORVAN_MESSAGE_LOG=" + boxes.string()};
    double wall = 0, cpu = 0;
    int runs = 0;
    for (auto _ : state) {
        const korvan::bench::ProgramRun run = korvan::bench::runProgramWith({CHARTIVO_PROGRAM}, options);
        if (run.exitCode != 0 || fs::exists(boxes)) {
            state.SkipWithError("Chartivo failed or stopped with a box");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        cpu += run.cpuSeconds;
        ++runs;
    }
    state.counters["wall_ms"] = wall * 1e3 / runs;
    state.counters["cpu_ms"] = cpu * 1e3 / runs;
    korvan::bench::reportLoad(state);
}
BENCHMARK(BM_ChartivoStartToReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QCoreApplication>(argc, argv); }
