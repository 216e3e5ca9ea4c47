// Chart media analysis on real and generated media:
//   BM_FileCrc32: CalcFileCrc32 of a 200 MB file made of the real NOAA cell US4MD81M repeated,
//     in bytes per second; beside it the same file through `rhash --crc32` (Debian rhash) and
//     through our probe program, each timed as a whole process (wall and CPU milliseconds) in
//     the same run. x_rhash_wall is rhash's wall time over ours (1 or more: at least as fast).
//   BM_ReadSignedSet: S63_CD::Read of a signed exchange set of 500 tools/s57gen cells made by
//     tools/s63gen, trusting its administrator; beside it `rhash --crc32` plus
//     `openssl dgst -sha1` over the set's cell and signature files, and the probe program
//     running the same analysis, each as a whole process. read_over_peers is our wall time
//     over the peers' (the goal: 1.5 or less).
// The files are read once before timing, so every run reads from the page cache. loadavg is
// the machine's one-minute load average at the end of the run; probe_max_rss_kb the probe
// program's peak memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "bench/RunProgram.h"
#include "bench/ScratchFolder.h"
#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/media/S63CD.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;

using bench::ProgramRun;

// The best of three runs of a program (the least disturbed by the machine's other work); its
// exit code is not 0 when one failed.
ProgramRun Best(const std::vector<std::string>& args)
{
    ProgramRun best;
    for (int i = 0; i < 3; ++i) {
        const ProgramRun run = bench::timeProgram(args);
        if (run.exitCode != 0) return run;
        if (i == 0 || run.wallSeconds < best.wallSeconds) best = run;
    }
    return best;
}

// The probe's own account of its peak memory ("max_rss_kb <n>" on its output), or -1.
double ProbePeakKb(const std::vector<std::string>& args)
{
    bench::ProgramOptions options;
    options.captureOutput = true;
    const ProgramRun run = bench::runProgramWith(args, options);
    const size_t at = run.output.find("max_rss_kb ");
    return at == std::string::npos ? -1 : std::atof(run.output.c_str() + at + 11);
}


const bench::ScratchFolder scratch{"media"};

const fs::path& Scratch() { return scratch.path(); }

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the files once, so that every timed run finds them in the page cache.
void Warm(const std::vector<fs::path>& files)
{
    std::vector<char> block(64 * 1024);
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0) {}
    }
}

void BM_FileCrc32(benchmark::State& state)
{
    const char* shared = std::getenv("KORVAN_SHARED_DATA");
    const fs::path cell = fs::path(shared ? shared : "../shared/data") / "enc-noaa" / "US4MD81M" / "US4MD81M.000";
    if (!fs::exists(cell)) {
        state.SkipWithError("the NOAA cell is missing (set KORVAN_SHARED_DATA)");
        return;
    }
    const fs::path file = Scratch() / "crc-200MB.bin";
    if (!fs::exists(file)) {
        const std::string bytes = ReadAll(cell);
        std::ofstream out(file, std::ios::binary);
        for (size_t written = 0; written < (200u << 20); written += bytes.size()) out << bytes;
    }
    Warm({file});
    uint32_t crc = 0;
    for (auto _ : state) {
        if (chartimport::CalcFileCrc32(crc, file) != chartimport::kSuccess) state.SkipWithError("CalcFileCrc32 failed");
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(file)));
    const ProgramRun ours = Best({KORVAN_PROBE, "crc", file.string()});
    state.counters["probe_wall_ms"] = ours.wallMs();
    state.counters["probe_cpu_ms"] = ours.cpuMs();
    state.counters["probe_max_rss_kb"] = ProbePeakKb({KORVAN_PROBE, "crc", file.string()});
    const ProgramRun rhash = Best({"rhash", "--crc32", file.string()});
    if (rhash.exitCode == 0) {
        state.counters["rhash_wall_ms"] = rhash.wallMs();
        state.counters["rhash_cpu_ms"] = rhash.cpuMs();
        state.counters["x_rhash_wall"] = rhash.wallMs() / ours.wallMs();
        state.counters["x_rhash_cpu"] = rhash.cpuMs() / ours.cpuMs();
    } else {
        std::fprintf(stderr, "rhash is not installed (Debian rhash): the peer is skipped\n");
    }
    state.counters["loadavg"] = bench::LoadAverage();
}

struct SignedSet {
    fs::path folder, ihoCertificate;
    std::vector<fs::path> files;  // cells and signature files
};

const SignedSet& FiveHundredCells()
{
    static const SignedSet set = [] {
        SignedSet s;
        const std::vector<fs::path> cells = s57gen::writeGridCells(Scratch() / "cells", {25, 20, {10.0, 54.0}, 0.05, 400});
        const s63gen::TestAuthority authority = s63gen::WriteTestAuthority(Scratch() / "authority");
        s63gen::ExchangeSetPlan plan;
        plan.folder = Scratch() / "set";
        plan.cells = cells;
        plan.dataServer = &authority.dataServer;
        plan.keySigner = &authority.administrator;
        plan.ihoCertificate = authority.administratorCertificate;
        plan.dataServerCertificate = authority.dataServerCertificate;
        for (const s63gen::WrittenCell& cell : s63gen::WriteExchangeSet(plan)) {
            s.files.push_back(cell.cellPath);
            s.files.push_back(cell.signaturePath);
        }
        s.folder = plan.folder;
        s.ihoCertificate = authority.administratorCertificate;
        return s;
    }();
    return set;
}

void BM_ReadSignedSet(benchmark::State& state)
{
    const SignedSet& media = FiveHundredCells();
    Warm(media.files);
    chartimport::S63Manager manager("/nonexistent");
    chartimport::S63_PublicKey iho;
    iho.LoadCertificate(media.ihoCertificate);
    iho.Name = "IHO";
    iho.Valid = iho.Trusted = true;
    manager.certificates = {iho};
    chartimport::S63_CD set;
    set.manager = &manager;
    for (auto _ : state) {
        if (set.Read(media.folder.string(), false, false, false) != chartimport::kSuccess || set.cells.size() != 500 ||
            !set.signedByIho)
            state.SkipWithError("the set was not read as signed by the administrator");
    }
    state.counters["cells"] = double(set.cells.size());
    state.counters["set_mb"] = [&] {
        double bytes = 0;
        for (const fs::path& f : media.files) bytes += double(fs::file_size(f));
        return bytes / 1e6;
    }();
    const ProgramRun ours = Best({KORVAN_PROBE, "read", media.folder.string(), media.ihoCertificate.string()});
    state.counters["probe_wall_ms"] = ours.wallMs();
    state.counters["probe_cpu_ms"] = ours.cpuMs();
    state.counters["probe_max_rss_kb"] = ProbePeakKb({KORVAN_PROBE, "read", media.folder.string(), media.ihoCertificate.string()});
    std::vector<std::string> rhashArgs{"rhash", "--crc32"}, opensslArgs{"openssl", "dgst", "-sha1"};
    for (const fs::path& f : media.files) {
        rhashArgs.push_back(f.string());
        opensslArgs.push_back(f.string());
    }
    const ProgramRun rhash = Best(rhashArgs);
    const ProgramRun openssl = Best(opensslArgs);
    if (rhash.exitCode == 0 && openssl.exitCode == 0) {
        state.counters["peers_wall_ms"] = rhash.wallMs() + openssl.wallMs();
        state.counters["peers_cpu_ms"] = rhash.cpuMs() + openssl.cpuMs();
        state.counters["read_over_peers"] = ours.wallMs() / (rhash.wallMs() + openssl.wallMs());
        state.counters["read_over_peers_cpu"] = ours.cpuMs() / (rhash.cpuMs() + openssl.cpuMs());
    } else {
        std::fprintf(stderr, "rhash (Debian rhash) or openssl is not installed: the peers are skipped\n");
    }
    state.counters["loadavg"] = bench::LoadAverage();
}

BENCHMARK(BM_FileCrc32)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadSignedSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
