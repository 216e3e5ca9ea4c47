// The rebuild program's work on a data folder of 100,000 track points (100 tracks of 1,000
// points, each with a text on every tenth point): rebuild into Data_Temp and exchange the
// folders. Target: at most 5 s.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/repair/common/StoreEngine.h"
#include "apps/repair/rebuild/RebuildRun.h"
#include "objects/StoreRecords.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;

constexpr int kTracks = 100;
constexpr int kPointsPerTrack = 1000;

// Writes the source folder through the engine in one transaction. The benchmark calls it once and
// copies the result for each round.
void WriteFolder(const fs::path& folder) {
    fs::create_directories(folder);
    rec::RecordEngine engine;
    engine.InitISAM(repair::kIndexBuffers, repair::kEngineFiles, repair::kNodeSectors);
    // The definition is dereferenced unchecked, so each base name must be one that StoreFileDef
    // knows.
    for (const char* base : {"id", "point", "info"}) engine.CreateFileSet(*repair::StoreFileDef(base, folder));
    engine.Begin();
    for (int32_t track = 1; track <= kTracks; ++track) {
        objects::IdRecord id;
        id.kind = objects::kKindTrack;
        id.id = track;
        id.lat1 = track;
        engine.InsertRecord(objects::kIdFile, rec::Bytes(id));
        for (int i = 0; i < kPointsPerTrack; ++i) {
            objects::PointRecord p;
            p.id = track;
            p.number = static_cast<uint16_t>(i);  // numbered from 0: every number changes
            p.lat = i * 1000;
            p.lon = track * 1000;
            engine.InsertRecord(objects::kPointFile, rec::Bytes(p));
            // Numbers 0, 10, 20 and so on get a text: 100 a track, 10,000 in all.
            if (i % 10 == 0) {
                objects::InfoHead head;
                head.id = track;
                head.number = static_cast<uint16_t>(i);
                // A variable record is the head's bytes, the text and a closing zero that counts
                // in the length: "mark 10" adds 8 bytes to the head.
                std::string record(reinterpret_cast<const char*>(&head), sizeof head);
                record += "mark " + std::to_string(i);
                record.push_back('\0');
                engine.InsertVarRecord(objects::kInfoFile, {reinterpret_cast<const uint8_t*>(record.data()), record.size()});
            }
        }
    }
    engine.Commit();
    // Closed before the benchmark copies the files, so that they are complete on disk.
    engine.CloseISAM();
}

// Ignores the progress steps, so no output enters the time.
struct Quiet final : repair::RebuildProgress {
    void StepSpinner() override {}
};

void BM_RebuildHundredThousandTrackPoints(benchmark::State& state) {
    const fs::path home = fs::temp_directory_path() / ("repair-bench-" + std::to_string(::getpid()));
    const fs::path pristine = home / "pristine";
    WriteFolder(pristine);
    for (auto _ : state) {
        state.PauseTiming();
        // A rebuild exchanges the folders, so each round needs the unrepaired data again. Both
        // must be gone first: fs::copy without options fails on a file that already exists.
        fs::remove_all(home / "Data_A");
        fs::remove_all(home / "Data_Temp");
        fs::copy(pristine, home / "Data_A");
        repair::RepairLog log(home, repair::kHelperMark);
        Quiet quiet;
        state.ResumeTiming();
        if (!repair::RunRebuild(0, home, log, quiet)) state.SkipWithError("rebuild failed");
    }
    state.counters["points"] = kTracks * kPointsPerTrack;
    fs::remove_all(home);
}
// Three rounds, with the clock running just for RunRebuild and the destructors that follow it.
BENCHMARK(BM_RebuildHundredThousandTrackPoints)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
