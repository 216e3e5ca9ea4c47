// The repair programs: the object rules, the folder rebuild, the consistency check and the
// backup, the rebuild program as the wizard starts it (also killed while it works), and the
// wizard driven through its pages on a damaged store.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QRect>
#include <QGuiApplication>
#include <QCheckBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "apps/repair/common/DataFolders.h"
#include "apps/repair/common/ObjectRules.h"
#include "apps/repair/common/RepairLock.h"
#include "apps/repair/rebuild/FolderRebuild.h"
#include "apps/repair/rebuild/HelperWindow.h"
#include "apps/repair/rebuild/RebuildRun.h"
#include "apps/repair/test/StoreFixture.h"
#include "apps/repair/wizard/ConsistencyCheck.h"
#include "apps/repair/wizard/UserDataBackup.h"
#include "apps/repair/wizard/WizardWindow.h"
#include "objects/StoreKeys.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/Process.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

namespace korvan::repair {
namespace {

namespace fs = std::filesystem;
using objects::kKindCircle;
using objects::kKindIndexLine;
using objects::kKindLine;
using objects::kKindRectangle;
using objects::kKindRoute;
using objects::kKindSymbol;
using objects::kKindTrack;
using test::kMile;
using test::StoreFixture;

// What a data folder holds, read back through the engine.
struct StoreContents {
    std::map<int32_t, objects::IdRecord> objects;               // by number
    std::map<int32_t, std::vector<objects::PointRecord>> points;  // by owner, in index order
    std::map<std::pair<int32_t, int>, std::string> infos;       // (owner, number) -> text
    // Stays false when one of the three file sets cannot be opened, and the maps are then empty.
    // Tests check it first, so that a store that cannot be read is not taken for an empty one.
    bool opened = false;
};

// Opens the id, point and info files with an engine of its own and walks each along one index. A
// walk ends at the first status other than 0. An engine that wrote the folder is closed before
// this is called.
StoreContents ReadStore(const fs::path& folder) {
    StoreContents c;
    rec::RecordEngine engine;
    engine.InitISAM(kIndexBuffers, kEngineFiles, kNodeSectors);
    for (const char* base : {"id", "point", "info"}) {
        if (engine.OpenFileSet(*StoreFileDef(base, folder)) != rec::kNoError) return c;
    }
    c.opened = true;
    objects::IdRecord id;
    for (rec::Status s = engine.FirstRecord(objects::KindIdIndex, rec::Bytes(id)); s == 0;
         s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(id))) {
        // The map is keyed by number alone, so two records with the same number and different
        // kinds would count as one object.
        c.objects[id.id] = id;
    }
    objects::PointRecord p;
    for (rec::Status s = engine.FirstRecord(objects::PointIndex, rec::Bytes(p)); s == 0;
         s = engine.ReadNext(objects::PointIndex, rec::Bytes(p))) {
        // The first point of an owner creates its entry, so an object without points has no key
        // here. The checks on the number of owners rely on that.
        c.points[p.id].push_back(p);
    }
    objects::InfoHead head;
    for (rec::Status s = engine.FirstRecord(objects::InfoIndex, rec::Bytes(head)); s == 0;
         s = engine.ReadNext(objects::InfoIndex, rec::Bytes(head))) {
        // The index walk fills just the fixed head. The whole record is read a second time into a
        // buffer of its own length.
        std::vector<uint8_t> record(static_cast<std::size_t>(engine.VarRecordLength(objects::kInfoFile)));
        engine.ReadVarRecord(objects::kInfoFile, record);
        // The text follows the head directly and is taken up to its zero byte.
        c.infos[{head.id, head.number}] = reinterpret_cast<const char*>(record.data() + sizeof head);
    }
    engine.CloseISAM();
    return c;
}

// Stands in for the helper's window, so a rebuild can run without one while the test counts its
// progress steps.
struct NoSpinner final : RebuildProgress {
    int steps = 0;
    void StepSpinner() override { ++steps; }
};

// Covers the rules on bare chains and records, before the rebuild and the check apply them to
// whole folders. The inner block ends the fixture's life before the engine opens the same files.
TEST(ObjectRules, ChainsSizesAndReplicas) {
    korvan::test::TempProgramFolder home;
    {
        StoreFixture store(home / "Data_A");
        store.Chain(1, {1, 2, 3});
        // Numbering may start at 0 as well as at 1; a gap such as 1, 3, 4 in the next chain is
        // what counts as a sequence error.
        store.Chain(2, {0, 1, 2});
        store.Chain(3, {1, 3, 4});
        store.Chain(4, {0});
        store.Chain(5, {0, 1}, 0.0);
        // Five points make four legs, so route 7 is 4 x 0.75 = 3.0 NM long against the single 1 NM
        // leg of 10007. Route 8 has just as many points but is 4 x 0.25 = 1.0 NM, no longer than
        // 10008.
        store.Chain(7, {1, 2, 3, 4, 5}, 0.75);
        store.Chain(10007, {1, 2});
        store.Chain(8, {1, 2, 3, 4, 5}, 0.25);
        store.Chain(10008, {1, 2});
    }
    rec::RecordEngine engine;
    engine.InitISAM(kIndexBuffers, kEngineFiles, kNodeSectors);
    engine.OpenFileSet(*StoreFileDef("point", home / "Data_A"));
    EXPECT_FALSE(MeasurePointChain(engine, 1).sequenceError);
    EXPECT_FALSE(MeasurePointChain(engine, 2).sequenceError);
    EXPECT_TRUE(MeasurePointChain(engine, 3).sequenceError);
    const PointChain one = MeasurePointChain(engine, 4);
    EXPECT_EQ(one.count, 1);
    EXPECT_FALSE(IsUsableChain(one.count, one.lengthNm));
    const PointChain still = MeasurePointChain(engine, 5);
    // Two points on the same spot must give exactly zero. The comparison would also fail for a NaN
    // out of the distance formula.
    EXPECT_EQ(still.lengthNm, 0.0f);
    // Three points at the fixture's default spacing of about one mile give two legs; the tolerance
    // takes up the rounding of stored positions.
    EXPECT_NEAR(MeasurePointChain(engine, 1).lengthNm, 2.0f, 0.02f);

    objects::IdRecord replica;
    replica.kind = kKindRoute;
    replica.id = 10007;
    PointChain chain = MeasurePointChain(engine, 10007);
    // The source of a replica has its number less 10000. On a match the call also replaces the
    // caller's chain with that of the source, so the count goes from 2 to 5; without a match the
    // chain keeps its old values.
    EXPECT_EQ(FindReplicaSource(engine, replica, chain), 7);
    EXPECT_EQ(chain.count, 5);
    replica.id = 10008;  // the source has more points but is not longer
    chain = MeasurePointChain(engine, 10008);
    EXPECT_EQ(FindReplicaSource(engine, replica, chain), std::nullopt);
    EXPECT_EQ(chain.count, 2);

    objects::IdRecord box;
    box.kind = kKindRectangle;
    box.lon2 = 39;
    box.lat2 = 19;
    EXPECT_TRUE(IsTooSmall(box));
    // One side that is long enough saves the box, even when the other is 0.
    box.lon2 = 40;
    box.lat2 = 0;
    EXPECT_FALSE(IsTooSmall(box));
    // A damaged record whose corners lie at the ends of the number range is no small box.
    box.lon1 = INT32_MIN;
    // The true width is 4294967295, which becomes -1 when cut to 32 bits, and the height is 1. A
    // subtraction done in int32_t would therefore take this huge box for a tiny one.
    box.lon2 = INT32_MAX;
    box.lat1 = INT32_MIN;
    box.lat2 = INT32_MIN + 1;
    EXPECT_FALSE(IsTooSmall(box));
    box.lon1 = box.lat1 = 0;
    // A symbol is a single position, so having no extent is normal for it and the size rule must
    // not apply.
    box.kind = kKindSymbol;
    box.lon2 = 0;
    box.lat2 = 0;
    EXPECT_FALSE(IsTooSmall(box));
    engine.CloseISAM();
}

// A folder with one of every fault the rebuild removes, and objects it keeps.
void WriteDamagedFolder(const fs::path& folder) {
    // Several tests share this folder and expect exact counts from it: 11 objects go in and 6
    // survive a rebuild. An object added or changed here changes the numbers in those tests too.
    StoreFixture store(folder);
    // The argument after the four coordinates is the point count stored in the record, which may
    // differ from the chain written below it.
    store.Object(kKindTrack, 1, 0, 0, 0, 0, 1);  // one point
    store.Chain(1, {1});
    store.Info(1, 1, "gone with its track");
    store.Object(kKindTrack, 2, 0, 0, 0, 0, 2);  // two points 0.001 NM apart
    store.Chain(2, {1, 2}, 0.001);
    store.Object(kKindTrack, 3, 0, 0, 0, 0, 5);  // numbered from 0, wrong count, one point kept at 501
    store.Chain(3, {0, 1, 2, 501});
    // A text with a number other than 0 belongs to the point of that number, while number 0 is the
    // text of the object itself.
    store.Info(3, 501, "beyond the chain");
    store.Info(3, 0, "own text of track 3");
    store.Object(kKindRoute, 4, 0, 0, 0, 0, 6);
    store.Chain(4, {1, 2, 3, 4, 5, 6}, 0.6);
    store.Info(4, 3, "third waypoint");
    // Route 4 has six points over 5 x 0.6 = 3.0 NM and this replica two points over 0.5 NM, so the
    // source has more points and is longer, and the replica can be restored from it.
    store.Object(kKindRoute, 10004, 0, 0, 0, 0, 2);  // replica that lost its points
    store.Chain(10004, {1, 2}, 0.5);
    store.Object(kKindRectangle, 20, 0, 0, 5, 10);   // too small
    store.Object(kKindRectangle, 21, 0, 0, 0, 40);   // kept
    store.Object(kKindCircle, 22, 0, 0, 0, 0);       // too small
    // The last argument of an index line is the number of its route. No route 99 is written,
    // whereas the next line refers to route 4.
    store.Object(kKindIndexLine, 30, 0, 0, 0, 0, 0, 99);  // its route is gone
    store.Object(kKindIndexLine, 31, 0, 0, 0, 0, 0, 4);
    store.Object(kKindSymbol, 40, 0, 0, 0, 0, 3);
    store.Info(40, 0, "a wreck");
    store.Chain(77, {1, 2, 3});  // points and text of an object that does not exist
    store.Info(77, 0, "orphan");
}

TEST(FolderRebuild, KeepsOnlyWhatTheMainProgramCanUse) {
    korvan::test::TempProgramFolder home;
    WriteDamagedFolder(home / "Data_A");
    // RebuildDataFolder is called here without RunRebuild around it, so the test creates the
    // output folder itself and finds the result there, not in Data_A.
    fs::create_directory(home / kTempFolderName);
    RepairLog log(home.path(), kHelperMark);
    rec::RecordEngine engine;
    engine.InitISAM(kIndexBuffers, kEngineFiles, kNodeSectors);
    NoSpinner spinner;
    std::string error;
    ASSERT_TRUE(RebuildDataFolder(engine, 0, home.path(), log, spinner, error)) << error;
    // The files must be closed before ReadStore opens them with a second engine.
    engine.CloseISAM();

    const StoreContents after = ReadStore(home / kTempFolderName);
    ASSERT_TRUE(after.opened);
    std::vector<int32_t> kept;
    for (const auto& [id, record] : after.objects) kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<int32_t>{3, 4, 21, 31, 40, 10004}));
    EXPECT_EQ(spinner.steps, 6);

    const auto& track = after.points.at(3);
    ASSERT_EQ(track.size(), 4u);
    // The points numbered 0, 1 and 2 become 1, 2 and 3.
    EXPECT_EQ(track[0].number, 1);
    EXPECT_EQ(track[2].number, 3);
    // The stray last point keeps its number 501, but its text moves to 4, its place in the chain.
    EXPECT_EQ(track[3].number, 501);
    // The stored count of 5 is corrected to the number of points really written.
    EXPECT_EQ(after.objects.at(3).count, 4);
    EXPECT_EQ(after.infos.at({3, 4}), "beyond the chain");  // the text takes the running number
    EXPECT_EQ(after.infos.at({3, 0}), "own text of track 3");

    const auto& replica = after.points.at(10004);
    // All six points come from route 4, and so does the text checked below, since the replica had
    // no text of its own.
    ASSERT_EQ(replica.size(), 6u);
    EXPECT_EQ(replica[5].number, 6);
    EXPECT_EQ(after.objects.at(10004).count, 6);
    EXPECT_NEAR(after.objects.at(10004).length, 30, 1);  // route 4's 3.0 NM in tenths
    EXPECT_EQ(after.infos.at({10004, 3}), "third waypoint");
    EXPECT_EQ(after.points.count(77), 0u);
    EXPECT_EQ(after.infos.count({77, 0}), 0u);
    EXPECT_EQ(after.infos.count({1, 1}), 0u);
    EXPECT_EQ(after.infos.at({40, 0}), "a wreck");
    EXPECT_EQ(log.Lines().back(), "-----");
}

// A length is stored in tenths of a mile in 16 bits, which reach up to 6553.5 NM. The calls cover
// a length that fits, a route beyond the limit and a track beyond it.
TEST(FolderRebuild, LengthsBeyondTheFieldAreKeptAsTheMainProgramDoes) {
    int16_t type = 0;
    uint16_t length = 0;
    StoreChainLength(kKindTrack, 12.34f, type, length);
    EXPECT_EQ(length, 123);
    // 70006 tenths do not fit, so a route changes to type 30 and stores whole miles. The fraction
    // is cut off: 7000.6 gives 7000, not 7001.
    StoreChainLength(kKindRoute, 7000.6f, type, length);
    EXPECT_EQ(type, 30);
    EXPECT_EQ(length, 7000);
    // The call above left 30 here; without the reset the next check could not tell whether a track
    // leaves the type alone.
    type = 0;
    StoreChainLength(kKindTrack, 9000.0f, type, length);
    EXPECT_EQ(type, 0);
    // 90000 tenths are held at the largest value of the field; wrapping would have stored 24464, a
    // believable but wrong length.
    EXPECT_EQ(length, 65535);  // not wrapped
}

// Runs on the same damaged folder as the rebuild test, so what the check reports can be compared
// with what the rebuild drops or mends.
TEST(ConsistencyCheck, CountsWhatTheRebuildRemoves) {
    korvan::test::TempProgramFolder home;
    WriteDamagedFolder(home / "Data_A");
    RepairLog log(home.path(), kWizardMark);
    rec::RecordEngine engine;
    engine.InitISAM(kIndexBuffers, kEngineFiles, kNodeSectors);
    const CheckResult result = CheckUserObjects(engine, 0, home.path(), log, /*detailed=*/true);
    engine.CloseISAM();
    // The two flags are independent: ok says that the check could be carried out, problems says
    // that it found something to repair.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.problems);
    // Compares whole log lines, so blanks at the end of an expected text, as in the one for track
    // 3, are part of the match.
    auto has = [&](const std::string& line) {
        return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
    };
    // Track 1 has a single point and track 2 is too short, and both count as empty.
    EXPECT_TRUE(has("2 empty tracks"));
    EXPECT_TRUE(has("1 serviceable tracks"));
    EXPECT_TRUE(has("1 serviceable routes"));
    EXPECT_TRUE(has("1 invisible circles"));
    EXPECT_TRUE(has("1 invisible rectangles"));
    // These are the three points written for number 77, which has no object record; its one text
    // is the info orphan below.
    EXPECT_TRUE(has("3 point orphans found"));
    EXPECT_TRUE(has("1 info orphans found"));
    EXPECT_TRUE(has("1 indexline orphans found"));
    // The line names the kind and the number, then the count stored in the record. For a replica
    // the actual count is that of its source, hence 6 although two points are on file.
    EXPECT_TRUE(has("id#2-10004  db points:2, actual points:6 (+replication error)"));
    EXPECT_TRUE(has("id#1-3  db points:5, actual points:4 "));

    // An index line without its route alone is no problem.
    korvan::test::TempProgramFolder clean;
    {
        StoreFixture store(clean / "Data_B");
        store.Object(kKindIndexLine, 30, 0, 0, 0, 0, 0, 99);
        store.Object(kKindTrack, 5, 0, 0, 0, 0, 2);
        // The chain agrees with the stored count of 2, so the index line is the one irregular
        // thing in this folder.
        store.Chain(5, {1, 2});
        store.Info(5, 0, "track");
    }
    RepairLog quiet(clean.path(), kWizardMark);
    rec::RecordEngine second;
    second.InitISAM(kIndexBuffers, kEngineFiles, kNodeSectors);
    // Index 1 selects Data_B, as 0 selects Data_A and 2 Data_C.
    const CheckResult onlyIndexLine = CheckUserObjects(second, 1, clean.path(), quiet, false);
    second.CloseISAM();
    EXPECT_TRUE(onlyIndexLine.ok);
    EXPECT_FALSE(onlyIndexLine.problems);
}

// The backup repeats the folder layout of the program folder but takes only certain files: the
// depth file stays behind while its folder is still created.
TEST(UserDataBackup, CopiesTheStoreFilesUnderTheirFolderNames) {
    korvan::test::TempProgramFolder home;
    WriteDamagedFolder(home / "Data_A");
    home.write("Data_B/seadpt.dat", "depths");
    home.write("Replay/aisinfo.dat", "ais");
    const fs::path target = home / "backup";
    fs::create_directory(target);
    std::string error;
    ASSERT_TRUE(CopyUserData(home.path(), target, error)) << error;
    EXPECT_EQ(korvan::test::readFile(target / "Data_A/id.dat"), korvan::test::readFile(home / "Data_A/id.dat"));
    EXPECT_TRUE(fs::exists(target / "Data_A/info.idx"));
    EXPECT_TRUE(fs::is_directory(target / "Data_B"));
    EXPECT_FALSE(fs::exists(target / "Data_B/seadpt.dat"));
    EXPECT_EQ(korvan::test::readFile(target / "Replay/aisinfo.dat"), "ais");
    // The backup has the same layout as a program folder, so the search for user data works on it
    // too.
    EXPECT_TRUE(HasAnyUserData(target));

    // The folder has to go first, because a file of the same name cannot be written while it
    // exists. That file then makes creating the subfolder fail.
    fs::remove_all(target / "Data_A");
    home.write("backup/Data_A", "a file where the folder should go");
    EXPECT_FALSE(CopyUserData(home.path(), target, error));
    EXPECT_EQ(error, "Failed to create '\\Data_A' subdirectory.");
}

// A result of 0 is a valid index and differs from no result, so "x" is accepted as folder 0 while
// a wrong command word is refused.
TEST(RebuildCommand, AcceptsOnlyDoRebuildWithAnOptionalIndex) {
    EXPECT_EQ(ParseRebuildCommand({"DoRebuild"}), 0);
    EXPECT_EQ(ParseRebuildCommand({"DoRebuild", "x"}), 0);
    EXPECT_EQ(ParseRebuildCommand({"DoRebuild", "2"}), 2);
    EXPECT_EQ(ParseRebuildCommand({}), std::nullopt);
    EXPECT_EQ(ParseRebuildCommand({"dorebuild", "1"}), std::nullopt);
    EXPECT_EQ(ParseRebuildCommand({"DoRebuild", "1", "2"}), std::nullopt);
}

// The rebuild program as the wizard starts it, in a program folder of its own.
class RebuildProgram : public ::testing::Test {
protected:
    // The arguments of the started program do not name this folder; the helper asks
    // ProgramFolder() for it, which is $KORVAN_HOME when that is set.
    korvan::test::TempProgramFolder home;

    // Returns while the program is still running, so that a test can kill it halfway. A failed
    // start is recorded as a test failure and gives an empty result, which the caller has to check
    // before use.
    std::optional<win::Process> Start(const std::string& index) {
        std::string error;
        auto p = win::Process::Start(LAVENDO_HELPER_PROGRAM, {"DoRebuild", index}, {}, &error);
        EXPECT_TRUE(p.has_value()) << error;
        return p;
    }
    // Waits for the end of the program. The -1 for a failed start cannot be confused with the exit
    // codes 0 and 1.
    int Run(const std::string& index) {
        auto p = Start(index);
        if (!p) return -1;
        p->WaitForever();
        return p->ExitCode();
    }
};

TEST_F(RebuildProgram, WashesTheFolderAndLeavesNoTemporaryFolder) {
    WriteDamagedFolder(home / "Data_C");
    home.write("Data_C/seadpt.dat", "depth data");
    // A line already in the log shows that the helper appends to the wizard's log and does not
    // start it anew.
    home.write(kRepairLogName, "wizard line\r\n");
    ASSERT_EQ(Run("2"), kRebuildSucceeded);
    EXPECT_FALSE(fs::exists(home / kTempFolderName));
    // This file is not rebuilt; it has to come along into the new folder before the exchange, or
    // it would disappear with the old one.
    EXPECT_EQ(korvan::test::readFile(home / "Data_C/seadpt.dat"), "depth data");
    const StoreContents after = ReadStore(home / "Data_C");
    ASSERT_TRUE(after.opened);
    EXPECT_EQ(after.objects.size(), 6u);
    const std::string log = korvan::test::readFile(home / kRepairLogName);
    // A search backwards from position 0 can match at the very start only, so this tests how the
    // log begins.
    EXPECT_EQ(log.rfind("wizard line\r\n", 0), 0u);
    EXPECT_NE(log.find(" <HELPER>: Data successfully washed.\r\n"), std::string::npos);
    EXPECT_NE(log.find("\r\n2 valid routes\r\n"), std::string::npos);
}

TEST_F(RebuildProgram, FailureLeavesTheOldFilesAndSaysSo) {
    WriteDamagedFolder(home / "Data_A");
    const std::string before = korvan::test::readFile(home / "Data_A/id.dat");
    // A plain file under the name of the temporary folder stops the run before it has touched the
    // data folder.
    home.write(kTempFolderName, "a file in the way of the temporary folder");
    EXPECT_EQ(Run("0"), kRebuildFailed);
    EXPECT_EQ(korvan::test::readFile(home / "Data_A/id.dat"), before);
    EXPECT_NE(korvan::test::readFile(home / kRepairLogName).find("Failed to create temporary data directory"),
              std::string::npos);
}

// Forty tracks of 500 points keep the helper busy long enough for the kills to fall into different
// stages of its work. The object count tells the outcome: 41 in the old files, 40 in the new ones.
TEST_F(RebuildProgram, KilledAnyMomentLeavesTheOldOrTheNewFilesWhole) {
    {
        StoreFixture store(home / "Data_A");
        for (int32_t track = 1; track <= 40; ++track) {
            store.Object(kKindTrack, track, 0, 0, 0, 0, 500);
            std::vector<uint16_t> numbers(500);
            for (uint16_t i = 0; i < 500; ++i) numbers[i] = static_cast<uint16_t>(i + 1);
            store.Chain(track, numbers, 0.1);
        }
        store.Object(kKindTrack, 999, 0, 0, 0, 0, 1);  // the one object the rebuild drops
        store.Chain(999, {1});
    }
    // Taken once the fixture is gone and its files are finished; each attempt starts again from
    // this copy.
    const fs::path pristine = home / "pristine";
    fs::copy(home / "Data_A", pristine);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Run("0"), kRebuildSucceeded);
    // The length of one complete run serves as the scale for the kill times below.
    const auto runtime = std::chrono::steady_clock::now() - started;
    for (int attempt = 1; attempt <= 12; ++attempt) {
        // The folder is removed first because fs::copy reports an error for files that already
        // exist.
        fs::remove_all(home / "Data_A");
        fs::copy(pristine, home / "Data_A");
        auto helper = Start("0");
        ASSERT_TRUE(helper);
        // Attempt 6 kills after about half the run and attempt 12 at about its end, when the
        // helper may already have finished. Both outcomes are accepted below.
        std::this_thread::sleep_for(runtime * attempt / 12);
        helper->Kill(true);
        // The files may be read only after the process has really gone, since a kill need not take
        // effect at once.
        helper->WaitForever();
        const StoreContents now = ReadStore(home / "Data_A");
        ASSERT_TRUE(now.opened) << "attempt " << attempt;
        EXPECT_TRUE(now.objects.size() == 41 || now.objects.size() == 40) << "attempt " << attempt;
        // Track 999 has a point as well, so owners and objects agree in either set. Old id records
        // beside new points would give 41 against 40.
        EXPECT_EQ(now.points.size(), now.objects.size()) << "attempt " << attempt;
        // The next run cleans up what the killed one left and finishes the work.
        ASSERT_EQ(Run("0"), kRebuildSucceeded) << "attempt " << attempt;
        EXPECT_EQ(ReadStore(home / "Data_A").objects.size(), 40u);
    }
}

// Tears the id file: a record cut short in the data file, and its index file removed.
void TearIdFile(const fs::path& folder) {
    // A failed ASSERT leaves this function only, and the calling test goes on. The database is
    // closed before the index file is removed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "id.dat").c_str(), &db), SQLITE_OK);
    // Five bytes are fewer than a full id record, so whoever rebuilds the index from the data file
    // has to get past this row.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO rec(data) VALUES (x'0100020003')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    fs::remove(folder / "id.idx");
}

// Answers the wizard's question for a folder without a dialog: each call uses up the next prepared
// answer, and none is given once the list is empty.
class FixedFolder final : public FolderChooser {
public:
    std::vector<std::optional<fs::path>> answers;
    std::optional<fs::path> BrowseForFolder(const std::string&) override {
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// A program folder whose object folder Data_A is damaged, with a folder for the backup.
struct DamagedProgramFolder {
    korvan::test::TempProgramFolder home;
    // Is built from home, so it has to be declared after it.
    fs::path backup = home / "backup";
    vcl::RecordingMessageBoxes boxes;
    // Refers to boxes and therefore follows it: members are destroyed in reverse order, so the
    // service is withdrawn before the recorder goes.
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    FixedFolder folders;
    DamagedProgramFolder() {
        WriteDamagedFolder(home / "Data_A");
        // Comes after the call above has returned, when the fixture has finished with the files.
        TearIdFile(home / "Data_A");
        fs::create_directory(backup);
        folders.answers = {backup};
    }
};

TEST(Wizard, RepairsADamagedStoreThroughItsPages) {
    DamagedProgramFolder damaged;
    korvan::test::TempProgramFolder& home = damaged.home;
    vcl::RecordingMessageBoxes& boxes = damaged.boxes;
    const fs::path& backup = damaged.backup;
    home.write("Replay/placeholder", "");
    // The wizard looks for the helper in the program folder; without this copy the run ends as in
    // the next test.
    fs::copy_file(LAVENDO_HELPER_PROGRAM, home / kHelperProgram);
    TMainWin window(home.path(), damaged.folders);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QString::fromStdString((fs::path(::testing::TempDir()) / "lavendo-welcome.png").string())));
    window.CheckBoxDetailedLog->setChecked(true);
    window.ButtonStart->click();
    ASSERT_EQ(window.PageControl->currentWidget(), window.TabSheetBackup);
    // The answer is queued before the click, because the click handler shows its box and goes on
    // before control returns here.
    boxes.Answer(vcl::IDOK);
    // This one click carries out the backup, the file repair, the check and the helper run, so the
    // next lines already see the final state.
    window.ButtonDoBackup->click();
    EXPECT_TRUE(fs::exists(backup / "Data_A/id.dat"));
    ASSERT_EQ(window.PageControl->currentWidget(), window.TabSheetError);
    // Success and failure end on the same page, and the label tells them apart.
    EXPECT_EQ(window.LabelError->text(), "Repair process complete.");
    EXPECT_EQ(window.ProgressBar->value(), window.ProgressBar->maximum());

    const std::string log = korvan::test::readFile(home / kRepairLogName);
    // The expected texts come from successive stages: the repair of the files, the consistency
    // check and the helper, which writes to the same log.
    for (const char* expected : {"Rebuild of 'id.dat' succeeded.", "Successfully compressed 'info.dat'.",
                                 "Consistency check uncovered problems, running Lavendo helper...",
                                 " <HELPER>: Data successfully washed.", "Lavendo helper succeeded.",
                                 "id#1-1  actual points:1 actual lengt:0.0 ", "Contents of CTSTATUS.FCS:",
                                 ": Rebuilding data file.", "Repair process complete."}) {
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
    }
    // Each line in the file ends with a newline, while the memo has newlines only between its
    // lines. Three log lines thus mean 3 in the file and 2 in the memo, hence the + 1.
    EXPECT_EQ(window.Memo->toPlainText().count("\n") + 1, static_cast<int>(std::count(log.begin(), log.end(), '\n')));
    const StoreContents after = ReadStore(home / "Data_A");
    ASSERT_TRUE(after.opened);
    // The same six objects as without the torn record, which adds nothing.
    EXPECT_EQ(after.objects.size(), 6u);

    window.resize(608, 457);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QString::fromStdString((fs::path(::testing::TempDir()) / "lavendo-window.png").string())));
}

// Problems that only the rebuild program fixes, and no rebuild program: the wizard ends on its
// error page saying so, not on the success of a complete repair.
TEST(Wizard, WithoutTheRebuildProgramTheUnfixedProblemsEndOnTheErrorPage) {
    DamagedProgramFolder damaged;
    TMainWin window(damaged.home.path(), damaged.folders);
    window.show();
    window.ButtonStart->click();
    ASSERT_EQ(window.PageControl->currentWidget(), window.TabSheetBackup);
    damaged.boxes.Answer(vcl::IDOK);
    window.ButtonDoBackup->click();
    ASSERT_EQ(window.PageControl->currentWidget(), window.TabSheetError);
    EXPECT_NE(window.LabelError->text(), "Repair process complete.");
    EXPECT_TRUE(window.LabelError->text().contains("LavendoHelper")) << window.LabelError->text().toStdString();
    const std::string log = korvan::test::readFile(damaged.home / kRepairLogName);
    EXPECT_NE(log.find("'LavendoHelper.exe' is missing"), std::string::npos) << log;
}

TEST(HelperWindow, RefusesToWorkAloneAndTurnsItsSpinner) {
    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    // The lower-case command is refused, as the match is exact.
    HelperWindow window({"dorebuild", "1"}, home.path());
    window.show();
    window.StepSpinner();
    window.StepSpinner();
    QApplication::processEvents();
    EXPECT_EQ(window.iLedSpiral->Position(), 2);
    EXPECT_EQ(window.size(), QSize(53, 53));
    EXPECT_TRUE(window.grab().save(QString::fromStdString((fs::path(::testing::TempDir()) / "lavendohelper.png").string())));
    // Calls the timer's handler directly, where the program itself starts the timer and lets the
    // event loop do it.
    window.TimerTimer();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, kNotAloneText);
    EXPECT_EQ(boxes.Calls()[0].caption, "LavendoHelper");
    EXPECT_EQ(window.ExitCode(), kRebuildFailed);
    // The refusal comes before the log is opened, so a program started by mistake leaves no file
    // behind.
    EXPECT_FALSE(fs::exists(home / kRepairLogName));
}

TEST(Wizard, FailedBackupIsReportedAndStartsNoRepair) {
    korvan::test::TempProgramFolder home;
    WriteDamagedFolder(home / "Data_A");
    const std::string before = korvan::test::readFile(home / "Data_A/id.idx");
    home.write("backup/Data_A", "a file where the folder should go");
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    FixedFolder folders;
    folders.answers = {home / "backup"};
    TMainWin window(home.path(), folders);
    window.ButtonStart->click();
    window.ButtonDoBackup->click();
    // The wizard stays on the backup page, so the user can choose another folder.
    EXPECT_EQ(window.PageControl->currentWidget(), window.TabSheetBackup);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Backup of user data to the specified directory failed.\nPlease select a different directory.");
    EXPECT_NE(korvan::test::readFile(home / kRepairLogName).find("' failed (Failed to create '\\Data_A' subdirectory.)."),
              std::string::npos);
    // The index file would be among the first things a repair rewrites, so equal bytes show that
    // none began.
    EXPECT_EQ(korvan::test::readFile(home / "Data_A/id.idx"), before);  // nothing repaired

    // Skipping needs both confirmations; a No leaves everything as it was.
    boxes.Clear();
    boxes.Answer(vcl::IDNO);
    window.ButtonSkipBackup->click();
    EXPECT_EQ(window.PageControl->currentWidget(), window.TabSheetBackup);
    boxes.Answer(vcl::IDYES);
    boxes.Answer(vcl::IDCANCEL);
    window.ButtonSkipBackup->click();
    EXPECT_EQ(window.PageControl->currentWidget(), window.TabSheetBackup);
    // The No ends the first click after one box; the Yes and the Cancel take two boxes in the
    // second click, 1 + 2 = 3.
    EXPECT_EQ(boxes.Calls().size(), 3u);
}

TEST(Wizard, ProgramStartsOnItsWelcomePage) {
    korvan::test::TempProgramFolder home;
    std::string error;
    auto lavendo = win::Process::Start(LAVENDO_PROGRAM, {}, {}, &error);
    ASSERT_TRUE(lavendo) << error;
    // Wait gives false when the time runs out with the program still running, which is the wanted
    // result here.
    EXPECT_FALSE(lavendo->Wait(std::chrono::milliseconds(1500)));  // it waits for the user
    lavendo->Kill(true);
    lavendo->WaitForever();
    EXPECT_FALSE(fs::exists(home / kRepairLogName));  // nothing is logged before "Start"
}

// The wizard stands in the middle of the screen with the close box as its only border icon; it
// can be made taller or shorter, never narrower or wider.
TEST(Wizard, StandsInTheMiddleOfTheScreenWithTheCloseBoxOnly) {
    korvan::test::TempProgramFolder home;
    FixedFolder folders;
    TMainWin window(home.path(), folders);
    window.show();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The geometry leaves out the window frame, so a title bar moves the centre a little; the
    // tolerance allows for that.
    EXPECT_LE(std::abs(window.geometry().center().x() - screen.center().x()), 40);
    EXPECT_LE(std::abs(window.geometry().center().y() - screen.center().y()), 40);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum fix the width, while the height has a lower limit.
    EXPECT_EQ(window.minimumWidth(), 608);
    EXPECT_EQ(window.maximumWidth(), 608);
    EXPECT_EQ(window.minimumHeight(), 220);
}

// While a wizard or a rebuild works on a program folder, a second one started there refuses with
// a word and leaves the files alone; another program folder is not held up.
TEST(RepairLock, ASecondWizardOrRebuildOnOneProgramFolderRefuses) {
    korvan::test::TempProgramFolder home;
    WriteDamagedFolder(home / "Data_A");
    const std::string before = korvan::test::readFile(home / "Data_A/id.dat");
    // Starts a real second process, since the refusal has to work between programs. The variable
    // sends its message boxes to a file, where a box on the screen would wait for a user.
    const auto run = [&](const char* program, const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(vcl::kMessageLogVariable, QString::fromStdString((home / "messages.txt").string()));
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        // A program that did not refuse would stay open for good, so it is killed after 20 seconds
        // and the test fails instead of hanging.
        const bool ended = p.waitForFinished(20000);
        if (!ended) p.kill(), p.waitForFinished(5000);
        EXPECT_TRUE(ended) << program << " did not refuse";
        return p.exitCode();
    };
    {
        // The test itself plays the first wizard by holding the lock until the end of this block.
        const auto wizard = TakeRepairLock("Lavendo", home.path());
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(run(LAVENDO_PROGRAM, {}), 1);
        EXPECT_EQ(korvan::test::readFile(home / "messages.txt"),
                  std::string(kWizardCaption) + "|" + kWizardRunsText + "\n");
        const korvan::test::TempProgramFolder other;
        // The lock belongs to one program folder, so the same name can be taken for another one.
        EXPECT_NE(TakeRepairLock("Lavendo", other.path()), nullptr);
    }
    {
        const auto rebuild = TakeRepairLock(kHelperCaption, home.path());
        ASSERT_NE(rebuild, nullptr);
        EXPECT_EQ(run(LAVENDO_HELPER_PROGRAM, {"DoRebuild", "0"}), kRebuildFailed);
        // The helper reports the refusal in the log, where the wizard shows a message box.
        EXPECT_NE(korvan::test::readFile(home / kRepairLogName).find("Another rebuild of this program folder runs"),
                  std::string::npos);
        EXPECT_EQ(korvan::test::readFile(home / "Data_A/id.dat"), before);
    }
    EXPECT_NE(TakeRepairLock("Lavendo", home.path()), nullptr) << "freed when its holder lets go";
}

// With nothing to back up or repair, the Start button skips the backup page and goes straight to
// the last one.
TEST(Wizard, WithoutUserDataEndsOnTheFinalPage) {
    korvan::test::TempProgramFolder home;
    FixedFolder folders;
    TMainWin window(home.path(), folders);
    EXPECT_EQ(window.maximumWidth(), 608);
    EXPECT_EQ(window.minimumHeight(), 220);
    window.ButtonStart->click();
    EXPECT_EQ(window.PageControl->currentWidget(), window.TabSheetError);
    EXPECT_TRUE(window.LabelError->text().startsWith("Cound not find any user data."));
}

// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, LavendoHelperPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(LAVENDO_HELPER_PROGRAM, "LavendoHelper"); }
TEST(ProgramUsage, LavendoPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(LAVENDO_PROGRAM, "Lavendo"); }

}  // namespace
}  // namespace korvan::repair
