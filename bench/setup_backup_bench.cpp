// The settings backup archive that Setup writes at every close, measured on a full program
// folder's settings (the settings block, the other ".res" files, "Brisline.ini" as Setup saves
// it, the other ini files of an installation and the colour files), beside `zip -q` of the same
// files as a whole process in the same run (target: at most 100 ms).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "apps/setup/SetupMessages.h"
#include "apps/setup/backup/SettingsBackup.h"
#include "apps/setup/settings/SetupSettings.h"
#include "apps/setup/settings/SetupValues.h"
#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "platform/win/PlatformIni.h"

namespace fs = std::filesystem;

namespace {

// The throwaway folder tree shared by both benchmarks: root is what main deletes at the end,
// program holds the files to back up, and platform maps drive E to the service folder beside it.
struct Installation {
    fs::path root;
    fs::path program;
    korvan::win::PlatformSettings platform;
};

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A program folder with the settings an installation holds, and a service drive.
const Installation& Folder()
{
    // The static is built once, on the first call, so both benchmarks archive the same files. Each
    // of them calls Folder() ahead of its loop, which keeps the building out of the measured time.
    static const Installation inst = [] {
        Installation i;
        i.root = fs::temp_directory_path() / ("korvan-backup-bench-" + std::to_string(::getpid()));
        i.program = i.root / "prog";
        fs::create_directories(i.program / "Color");
        fs::create_directories(i.root / "svc");
        // The marker goes into the folder that drive E stands for on the next line;
        // BM_SettingsBackup later looks for its archive in the same place.
        Write(i.root / "svc" / korvan::setup::kServiceMarker, "");
        i.platform.drives['E'] = i.root / "svc";
        korvan::core::SettingsBlock_typ block{};
        block.save_marker = korvan::core::kSaveMarker;
        // The fixed seed gives the same track and colours in every run, so archive sizes can be
        // compared between runs. Random latitudes also compress badly, unlike the single-letter
        // filler files below.
        std::mt19937 random(7);
        for (auto& p : block.OwnTrackRing) p.lat = static_cast<int32_t>(random());  // a 12-hour track
        Write(i.program / "dta4.res", korvan::core::EncodeSettingsBlockFile(block));
        korvan::setup::ResetSetupValues();
        // SaveSetupSettings is handed only the folder and the hooks, not the block, so the global
        // is given the same contents as dta4.res before the call.
        korvan::core::SettingsBlock = block;
        korvan::setup::SetupSettingsHooks hooks;
        korvan::setup::SaveSetupSettings(i.program, hooks);  // Brisline.ini in full
        for (const char* res : {"Dta42.res", "nmea24.res", "conf.res"}) Write(i.program / res, std::string(4096, 'r'));
        for (const char* ini : {"Network.ini", "Platform.ini", "Wxcentre.ini", "Transvik.ini", "Vidorra.ini", "Users.ini",
                                "Layers.ini", "Reports.ini"})
            Write(i.program / ini, std::string(3000, 'i'));
        for (const char* pal : {"s52-day.pal", "s52-dusk.pal", "s52-night.pal"}) {
            std::string palette;
            for (int n = 0; n < 64; ++n) palette += "COLOUR" + std::to_string(n) + "=" + std::to_string(random() % 256) + "," +
                                                    std::to_string(random() % 256) + "," + std::to_string(random() % 256) + "\r\n";
            Write(i.program / "Color" / pal, palette);
        }
        Write(i.program / "Color" / "Monitor.cfg", "[Monitor]\r\nType=JH19T14MMD manual\r\n");
        Write(i.program / "Color" / "HattelandDisplayType.txt", "JH19T14MMD\r\n");
        return i;
    }();
    return inst;
}

// User plus system time of this process alone. RUSAGE_SELF leaves child processes out, so the zip
// benchmark takes its CPU time from ProgramRun instead.
double CpuSeconds()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_SettingsBackup(benchmark::State& state)
{
    const Installation& inst = Folder();
    const double cpu0 = CpuSeconds();
    for (auto _ : state) {
        const auto r = korvan::setup::WriteSettingsBackup(inst.program, "12345", inst.platform);
        if (!r.written) state.SkipWithError(r.error.c_str());
    }
    state.counters["cpu_ms"] = (CpuSeconds() - cpu0) * 1e3 / static_cast<double>(state.iterations());
    // The file name carries the number passed to WriteSettingsBackup, so the two must be changed
    // together.
    state.counters["bytes"] = static_cast<double>(fs::file_size(inst.root / "svc" / "T-setup-12345.tsz"));
}
// Wall time is reported, so waiting for the disk counts; cpu_ms shows the processor's part of it.
BENCHMARK(BM_SettingsBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipQuietPeer(benchmark::State& state)
{
    const Installation& inst = Folder();
    const fs::path archive = inst.root / "peer.zip";
    std::vector<std::string> args = {"zip", "-q", "-j", archive.string()};
    // The file list comes from BackupFiles, and -j stores the files without their directories.
    for (const fs::path& f : korvan::setup::BackupFiles(inst.program)) args.push_back(f.string());
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        // Given an existing archive, zip would update it, which is different work from creating
        // one, so each pass starts without it.
        fs::remove(archive);
        const korvan::bench::ProgramRun run = korvan::bench::timeProgram(args);
        if (run.exitCode != 0) state.SkipWithError("zip is not installed");
        wall += run.wallMs();
        cpu += run.cpuMs();
        // Only the run of zip is timed; removing the old archive is left out.
        state.SetIterationTime(run.wallSeconds);
    }
    state.counters["wall_ms"] = wall / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ZipQuietPeer)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    const int rc = korvan::bench::RunBenchmarks<void>(argc, argv);
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so the benchmarks' result
    // is still returned.
    fs::remove_all(Folder().root, ec);
    return rc;
}
