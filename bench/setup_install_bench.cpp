// Setup's chart database install from a medium folder, as a whole process (the probe program:
// Setup's chart database set-up with its wait window), beside `cp -r` of the same database
// folder on the same disk in the same run:
//   - the NOAA demo database (the chart of the demo installation, made by demosetup): at most
//     2 s more than cp -r;
//   - a 500 MB database: its time beside cp -r, and the probe's peak resident size below
//     150 MB (the copy is streamed);
//   - the signature check of the 500 MB medium (tools/mediumcheck, the engine's own check)
//     beside openssl dgst -sha1 over the same files, both reading from the page cache.
// The page cache is flushed to disk (sync) before each timed install.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tools/cemedium/DatabaseMedium.h"
#include "tools/s63gen/S63Files.h"

namespace fs = std::filesystem;
using namespace korvan;

namespace {

constexpr std::uintmax_t kLargeBytes = 500ull * 1024 * 1024;
constexpr std::uintmax_t kFileBytes = 50ull * 1024 * 1024;

// The benchmark's folder on the disk of the temporary folder; removed at the end.
const fs::path& WorkFolder()
{
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("korvan-setup-install-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

const cemedium::MediumSigners& Signers()
{
    static const auto signers = cemedium::GenerateSigners();
    return signers;
}

// The scheme administrator key that checks the media's signatures.
const fs::path& SignatureKeyFile()
{
    static const fs::path file = [] {
        cemedium::WriteEngineSignatureKey(WorkFolder(), Signers());
        return WorkFolder() / ce::kSignatureKeyFile;
    }();
    return file;
}

// A medium holding the database `name` of `sourceDatabase`'s files (a chart store database
// folder), or of a fresh database with `extraBytes` of chart data files, each signed.
fs::path MakeMedium(const std::string& name, const fs::path& sourceDatabase, std::uintmax_t extraBytes)
{
    const fs::path medium = WorkFolder() / ("medium-" + name);
    fs::remove_all(medium);
    cemedium::WriteMedium(medium, {name, 1}, Signers());
    if (!sourceDatabase.empty()) {
        fs::remove_all(medium / name);
        fs::copy(sourceDatabase, medium / name, fs::copy_options::recursive);
    }
    std::mt19937_64 random(7);
    std::vector<uint64_t> block(1 << 17);  // 1 MB
    for (std::uintmax_t written = 0, file = 0; written < extraBytes; ++file) {
        const fs::path cells = medium / name / ("cells-" + std::to_string(file) + ".dat");
        {
            std::ofstream out(cells, std::ios::binary);
            for (std::uintmax_t inFile = 0; inFile < kFileBytes && written < extraBytes; inFile += block.size() * 8) {
                for (uint64_t& v : block) v = random();
                out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 8));
                written += block.size() * 8;
            }
        }
        fs::path signature = cells;
        signature += ce::kSignatureSuffix;
        s63gen::WriteSignatureFile(signature, cells, Signers().producer, Signers().administrator);
    }
    return medium;
}

// The 500 MB medium, made once.
const fs::path& LargeMedium()
{
    static const fs::path medium = MakeMedium("Large", {}, kLargeBytes);
    return medium;
}

// A program folder whose chart engine has made its first start.
fs::path MakeProgramFolder(const std::string& leaf)
{
    const fs::path home = WorkFolder() / leaf;
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("KORVAN_HOME", home.c_str(), 1);
    if (ce::EngineInstall::ensureInstalled() != korvan::win::S_OK) return {};
    return home;
}

// The NOAA database of a demo installation made by demosetup.
fs::path NoaaDatabase()
{
    static const fs::path database = [] {
        const fs::path demo = WorkFolder() / "demo";
        if (std::string(DEMOSETUP_PROGRAM).empty()) return fs::path();  // a build without the demo
        if (bench::runProgram({DEMOSETUP_PROGRAM, demo.string(), DEMO_SOURCE}) != 0) return fs::path();
        const fs::path db = demo / "CM93v3" / "DataBases" / "NOAA";
        return fs::is_directory(db) ? db : fs::path();
    }();
    return database;
}

std::uintmax_t FolderBytes(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) bytes += e.file_size();
    return bytes;
}

void RaceInstallAgainstCp(benchmark::State& state, const std::string& name, const fs::path& medium)
{
    const std::string probe = SETUP_INSTALL_PROBE;
    bench::ProgramRun ours, peer;
    long peakKb = 0;
    int runs = 0;
    for (auto _ : state) {
        const fs::path home = MakeProgramFolder("home-" + std::to_string(runs));
        const fs::path copy = WorkFolder() / ("cp-" + std::to_string(runs));
        if (home.empty()) {
            state.SkipWithError("the chart engine could not be installed");
            return;
        }
        ::sync();
        bench::ProgramOptions options;
        options.captureOutput = true;
        const bench::ProgramRun a = bench::runProgramWith({probe, home.string(), medium.string()}, options);
        ::sync();
        const bench::ProgramRun b = bench::timeProgram({"cp", "-r", (medium / name).string(), copy.string()});
        if (a.exitCode != 0 || b.exitCode != 0) {
            state.SkipWithError(a.exitCode != 0 ? "the install failed" : "cp -r failed");
            return;
        }
        std::istringstream out(a.output);
        int result = -1, reports = 0;
        long kb = 0;
        out >> result >> reports >> kb;
        peakKb = std::max(peakKb, kb);
        state.SetIterationTime(a.wallSeconds);
        ours.wallSeconds += a.wallSeconds;
        ours.cpuSeconds += a.cpuSeconds;
        peer.wallSeconds += b.wallSeconds;
        peer.cpuSeconds += b.cpuSeconds;
        ++runs;
        fs::remove_all(home);
        fs::remove_all(copy);
    }
    if (runs == 0) return;
    state.counters["bytes_MB"] = double(FolderBytes(medium / name)) / (1024.0 * 1024.0);
    state.counters["ours_wall_s"] = ours.wallSeconds / runs;
    state.counters["ours_cpu_s"] = ours.cpuSeconds / runs;
    state.counters["cp_wall_s"] = peer.wallSeconds / runs;
    state.counters["cp_cpu_s"] = peer.cpuSeconds / runs;
    state.counters["wall_ratio_ours_over_cp"] = ours.wallSeconds / peer.wallSeconds;
    state.counters["wall_more_than_cp_s"] = (ours.wallSeconds - peer.wallSeconds) / runs;
    state.counters["peak_resident_MB"] = double(peakKb) / 1024.0;
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) > 0) state.counters["load_1min"] = load[0];
}

void BM_InstallNoaaDemoDatabase(benchmark::State& state)
{
    const fs::path noaa = NoaaDatabase();
    if (noaa.empty()) {
        state.SkipWithError("demosetup could not make the demo installation");
        return;
    }
    static const fs::path medium = MakeMedium("NOAA", noaa, 0);
    RaceInstallAgainstCp(state, "NOAA", medium);
}
BENCHMARK(BM_InstallNoaaDemoDatabase)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Install500MbDatabase(benchmark::State& state) { RaceInstallAgainstCp(state, "Large", LargeMedium()); }
BENCHMARK(BM_Install500MbDatabase)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// The files the check reads whole: the descriptor and the database's files (the small
// signature files beside them are read by ours only).
std::vector<std::string> SignedFiles(const fs::path& medium, const std::string& name)
{
    std::vector<std::string> files{(medium / ce::kMediumDescriptorFile).string()};
    for (const auto& e : fs::recursive_directory_iterator(medium / name))
        if (e.is_regular_file() && e.path().extension() != ce::kSignatureSuffix) files.push_back(e.path().string());
    return files;
}

void BM_SignatureCheck500MbMedium(benchmark::State& state)
{
    const fs::path& medium = LargeMedium();
    const std::vector<std::string> ours{MEDIUMCHECK_PROGRAM, medium.string(), SignatureKeyFile().string()};
    std::vector<std::string> peer{"openssl", "dgst", "-sha1"};
    const std::vector<std::string> files = SignedFiles(medium, "Large");
    peer.insert(peer.end(), files.begin(), files.end());
    // Both read the medium from the page cache: one untimed run of each fills it. x_wall and
    // x_cpu are openssl's times over ours (the goal: ours at most 1.2 times openssl's).
    bench::ProgramRace race;
    bench::runProgram(peer);
    if (!race.run(state, ours, peer)) return;
    race = {};
    for (auto _ : state)
        if (!race.run(state, ours, peer)) return;
    race.report(state);
    state.counters["bytes_MB"] = double(FolderBytes(medium / "Large")) / (1024.0 * 1024.0);
    state.counters["ours_over_openssl_wall"] = race.ours.wallSeconds / race.peer.wallSeconds;
    bench::reportLoad(state);
}
BENCHMARK(BM_SignatureCheck500MbMedium)->Iterations(5)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv, [] { fs::remove_all(WorkFolder()); });
}
