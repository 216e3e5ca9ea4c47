/*
 * Runs CatalogueManager on real and broken cells and compares what it returns, the events it sends
 * and what the database then holds. A Recorder turns the events into lines of text and answers the
 * manager's questions. The tests cover whole imports, updates imported without their base, and
 * applyUpdates on a stored cell. Those that need the shared sample cells are skipped where these
 * are absent. The temporary program folder is declared before the manager each time, so it is
 * destroyed after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <vector>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/import/UpdateFile.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/store/Notifier.h"
#include "tests/TestSupport.h"

namespace ce::import {
namespace {

using namespace korvan::win;

// Records the events and answers error reports with a fixed answer.
struct Recorder {
    // One line per event: "phase" and its name, "message" with kind, file and report, or "result"
    // with cell and flags. The tests compare whole lines or their beginnings.
    std::vector<std::string> lines;
    // Read when a question arrives, so a test may change it after setEvents.
    int32_t answer = kAnswerContinue;

    // The callbacks hold a pointer to this Recorder, so it has to stay in place for as long as
    // they can be called.
    CatalogueEvents events()
    {
        return {
            [this](const std::string& phase) { lines.push_back("phase " + phase); },
            [this](int32_t kind, const std::string& file, const std::string& report, int32_t& a) {
                // Only the first line of a report is kept. An empty file name leaves two blanks in
                // a row, as in "message 64  0".
                lines.push_back("message " + std::to_string(kind) + " " + file +
                                (report.empty() ? "" : " " + report.substr(0, report.find('\n'))));
                // Other kinds are not questions here, and their answer is left as it came.
                if (kind == kMsgErrors || kind == kMsgWarnings) a = answer;
            },
            [this](const std::string& cell, const std::string&, int32_t, int32_t flags) {
                lines.push_back("result " + cell + " " + std::to_string(flags));
            },
        };
    }
};

// Fetches one id at a time until the iterator no longer returns S_OK. A cell stored under two ids
// would be named twice, which is how the tests notice a cell that was added where it should have
// been replaced.
std::vector<std::string> cellNames(Database& db)
{
    std::shared_ptr<DataSetIterator> it;
    db.dataSets(it);
    std::vector<std::string> names;
    GeoId id;
    uint32_t got = 0;
    while (it->nextIds(1, &id, &got) == S_OK) names.push_back(cellNameOf(id));
    return names;
}

TEST(CatalogueManager, ImportsAndReplacesACell)
{
    KORVAN_SHARED_DATA_OR_SKIP(folder, "s57/AA500006/ENC_ROOT");
    korvan::test::TempProgramFolder home;
    CatalogueManager manager;
    Recorder recorder;
    manager.setEvents(recorder.events());
    ASSERT_EQ(manager.importFolder(folder.string()), E_UNEXPECTED);  // no database selected
    ASSERT_EQ(manager.selectDatabase("(S57-AA)"), S_OK);
    int announcements = 0;
    // Only code 0 is counted. The subscription ends right after the first import, so the second
    // import further down cannot raise the count.
    const int token = Notifier::instance().subscribe(updatingNotificationName(manager.database()->identity()),
                                                     [&](int32_t code) { announcements += code == 0; });
    ASSERT_EQ(manager.importFolder(folder.string()), S_OK);
    Notifier::instance().unsubscribe(token);
    EXPECT_EQ(announcements, 1);

    // An ASSERT, because the fixed indexes and size() - 2 below would run out of range on a
    // shorter list.
    ASSERT_GE(recorder.lines.size(), 4u);
    EXPECT_EQ(recorder.lines[0], "message 1 AA500006.000");
    EXPECT_EQ(recorder.lines[1], "phase S57 verification");
    EXPECT_EQ(recorder.lines[recorder.lines.size() - 2], "phase compilation");
    const std::string& result = recorder.lines.back();
    // The cell may load with or without warnings; both count as loaded.
    EXPECT_TRUE(result == "result AA500006 " + std::to_string(kCellLoaded) ||
                result == "result AA500006 " + std::to_string(kCellWarnings)) << result;

    auto db = manager.database();
    EXPECT_EQ(cellNames(*db), std::vector<std::string>{"AA500006"});
    std::shared_ptr<DataSet> set;
    // The 2 is the update number in the id: the folder holds the base and updates 1 and 2, so the
    // lookup also shows that both were applied.
    ASSERT_EQ(db->dataSet(makeDataSetId(2, "AA500006"), set), S_OK);
    std::shared_ptr<ObjectIterator> objects;
    ASSERT_EQ(set->objects(objects), S_OK);
    size_t count = 0;
    for (std::shared_ptr<ChartObject> o; objects->next(o) == S_OK;) ++count;
    EXPECT_GT(count, 10u);

    // Its update list names the updated cell: 12 bytes, the cell name and the update number.
    std::vector<uint8_t> list;
    ASSERT_EQ(db->updateList(list), S_OK);
    const GeoId id = makeDataSetId(2, "AA500006");
    std::vector<uint8_t> expected(id.bytes.begin() + 8, id.bytes.end());
    // The update number 2 as four bytes, lowest first.
    expected.insert(expected.end(), {2, 0, 0, 0});
    EXPECT_EQ(list, expected);

    // Importing it again replaces it.
    ASSERT_EQ(manager.importFolder(folder.string()), S_OK);
    // One name, not two: the second import left no duplicate data set.
    EXPECT_EQ(cellNames(*db), std::vector<std::string>{"AA500006"});

    // The database is installed and finalizes with progress reports.
    std::shared_ptr<Database> installed;
    EXPECT_EQ(EngineInstall().open("(S57-AA)", installed), S_OK);
    recorder.lines.clear();
    EXPECT_EQ(manager.finalize("(S57-AA)"), S_OK);
    // The lines were cleared before finalize, so these two reports, 0 and 100 with an empty file
    // name, are all that it sent.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"message 64  0", "message 64  100"}));
}

// A folder with one unreadable and one good cell. AA0JUNK1 sorts before AA3MSPAN, and the tests
// rely on the broken cell being met first: otherwise a stop would leave the good cell stored.
class BrokenCellFolder : public testing::Test {
protected:
    void SetUp() override
    {
        source = korvan::test::sharedDataFile("s57/AA3MSPAN/ENC_ROOT/AA3MSPAN.000");
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the copy below is
        // not reached without its source.
        if (source.empty()) GTEST_SKIP() << korvan::test::sharedDataMissing("s57/AA3MSPAN/ENC_ROOT/AA3MSPAN.000");
        home.write("cells/AA0JUNK1.000", "this is not an ISO 8211 file");
        std::filesystem::copy_file(source, home / "cells" / "AA3MSPAN.000");
        ASSERT_EQ(manager.selectDatabase("Target"), S_OK);
        manager.setEvents(recorder.events());
    }

    korvan::test::TempProgramFolder home;
    std::filesystem::path source;
    CatalogueManager manager;
    Recorder recorder;
};

TEST_F(BrokenCellFolder, SkippingACellGoesOnWithTheNext)
{
    recorder.answer = kAnswerSkip;
    // The run reports the failed cell even though the next one was imported.
    EXPECT_EQ(manager.importFolder((home / "cells").string()), E_INVALIDARG);
    EXPECT_EQ(cellNames(*manager.database()), std::vector<std::string>{"AA3MSPAN"});
    EXPECT_NE(std::find(recorder.lines.begin(), recorder.lines.end(), "result AA0JUNK1 " + std::to_string(kCellNotLoaded)),
              recorder.lines.end());
    // rfind with position 0 tests for a beginning, so the rest of the report's first line is free
    // to vary.
    const auto report = std::find_if(recorder.lines.begin(), recorder.lines.end(),
                                     [](const std::string& l) { return l.rfind("message 2 AA0JUNK1.000 Critical Errors:", 0) == 0; });
    EXPECT_NE(report, recorder.lines.end());
}

TEST_F(BrokenCellFolder, StoppingEndsTheImport)
{
    recorder.answer = kAnswerStop;
    EXPECT_EQ(manager.importFolder((home / "cells").string()), E_INVALIDARG);
    EXPECT_TRUE(cellNames(*manager.database()).empty());
}

TEST_F(BrokenCellFolder, AbortWhileStoringLeavesNothingHalfWritten)
{
    recorder.answer = kAnswerSkip;
    CatalogueEvents events = recorder.events();
    // Replaces the recorder's own phase callback, so this test records no "phase" lines.
    events.phase = [&](const std::string& phase) {
        if (phase == "compilation") manager.abort();  // as the abort button would, mid-cell
    };
    manager.setEvents(events);
    // The broken cell is skipped first and the good one cancelled during its compilation. The
    // cancellation decides the result, not the earlier failure.
    EXPECT_EQ(manager.importFolder((home / "cells").string()), kImportCancelled);
    EXPECT_TRUE(cellNames(*manager.database()).empty());
    std::vector<std::shared_ptr<ChartObject>> objects;
    // A search over the whole world finds nothing, so no objects stay behind without their data
    // set either.
    EXPECT_EQ(manager.database()->objectsIn(geo::GeoCover(kWorldRect), objects), S_FALSE);
}

TEST_F(BrokenCellFolder, AbortCancelsUntilTheNextRun)
{
    // An abort given before a run is remembered: the import ends before its first event and does
    // not clear the mark itself. Only after beginRun does the same import go ahead.
    manager.abort();
    EXPECT_EQ(manager.importFolder((home / "cells").string()), kImportCancelled);
    EXPECT_TRUE(recorder.lines.empty());
    manager.beginRun();
    recorder.answer = kAnswerSkip;
    EXPECT_EQ(manager.importFolder((home / "cells").string()), E_INVALIDARG);
    // A missing folder has a result of its own, apart from the one for a failed cell.
    EXPECT_EQ(manager.importFolder((home / "missing").string()), E_FAIL);
}

// Updates that come without their base (an update medium after its base medium): applied to the
// installed cell's kept files one by one; refused when an update is missing before them or the
// cell is not installed.
TEST(CatalogueManager, UpdatesWithoutTheirBaseApplyToTheInstalledCell)
{
    KORVAN_SHARED_DATA_OR_SKIP(folder, "s57/AA500006/ENC_ROOT");
    korvan::test::TempProgramFolder home;
    CatalogueManager manager;
    Recorder recorder;
    manager.setEvents(recorder.events());
    ASSERT_EQ(manager.selectDatabase("(S57-UP)"), S_OK);
    // Imports a folder that holds just this one file. The folder is emptied first, so no file of
    // an earlier call is imported along with it, and the lines are cleared so that the checks see
    // the latest import only.
    const auto alone = [&](const std::string& file) {
        const std::filesystem::path one = home / "one" / file;
        std::filesystem::remove_all(one.parent_path());
        std::filesystem::create_directories(one.parent_path());
        std::filesystem::copy_file(folder / file, one);
        recorder.lines.clear();
        return manager.importFolder(one.parent_path().string());
    };
    const std::filesystem::path kept = manager.database()->folder() / "Sources" / "AA500006";
    // Sorted, as directory_iterator gives no fixed order. The folder has to exist, or the iterator
    // throws, so this is first called once the base is installed.
    const auto keptFiles = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(kept)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    EXPECT_EQ(alone("AA500006.002"), E_INVALIDARG) << "no base installed";
    EXPECT_EQ(recorder.lines.back(), "result AA500006 " + std::to_string(kCellNotLoaded));
    ASSERT_EQ(alone("AA500006.000"), S_OK);
    EXPECT_EQ(keptFiles(), std::vector<std::string>{"AA500006.000"});
    // The recorder answers with continue here, and the update is still refused: the answer does
    // not bridge a gap in the sequence.
    EXPECT_EQ(alone("AA500006.002"), E_INVALIDARG) << "update 1 is missing";
    EXPECT_NE(std::find_if(recorder.lines.begin(), recorder.lines.end(),
                           [](const std::string& l) { return l.find("Critical Errors:") != std::string::npos; }),
              recorder.lines.end());
    // A refused update must not join the kept files, or later updates would be applied on top of
    // it.
    EXPECT_EQ(keptFiles(), std::vector<std::string>{"AA500006.000"});
    recorder.answer = kAnswerContinue;  // the updates' warnings
    ASSERT_EQ(alone("AA500006.001"), S_OK);
    ASSERT_EQ(alone("AA500006.002"), S_OK);
    // The same .002 that was refused above is accepted once .001 is in place, and each accepted
    // update is kept beside the base.
    EXPECT_EQ(keptFiles(), (std::vector<std::string>{"AA500006.000", "AA500006.001", "AA500006.002"}));
    EXPECT_EQ(cellNames(*manager.database()), std::vector<std::string>{"AA500006"});
    EXPECT_FALSE(std::filesystem::exists(manager.database()->folder() / "Sources" / "Staging" / "AA500006"));

    ASSERT_EQ(manager.openCatalogue(manager.database()->folder() / Database::kFileName), S_OK);
    // The entry is removed from the opened catalogue and the catalogue then saved; the kept files
    // are checked after both steps.
    ASSERT_EQ(manager.removeEntry("AA500006.C00", kCatalogueCellEntry), S_OK);
    ASSERT_EQ(manager.saveCatalogue(), S_OK);
    EXPECT_FALSE(std::filesystem::exists(kept)) << "a removed cell's files go with it";
}

// The number of feature records a cell holds once its updates are applied, counted from the
// ISO 8211 text dumps beside the cells (an independent reading): the base's records, plus
// each update's insertions, less its deletions.
size_t featureRecordsInDumps(const std::filesystem::path& cellFolder, const std::string& cell)
{
    // Counts the feature records of one dump: all of them for instruction 0, otherwise those whose
    // last value is that instruction. atoi reads the digits after the last '<' and stops at the
    // first other character.
    auto records = [](const std::filesystem::path& dump, int instruction) {
        std::ifstream in(dump);
        size_t n = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("FRID:\t<", 0) != 0) continue;  // the record, not its field description
            const auto last = line.rfind('<');
            if (instruction == 0 || std::atoi(line.c_str() + last + 1) == instruction) ++n;
        }
        return n;
    };
    size_t count = records(cellFolder / (cell + "_000.txt"), 0);
    // The dumps are tried as _001, _002 and so on, and the first missing number ends the count.
    for (int k = 1;; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%03d.txt", cell.c_str(), k);
        if (!std::filesystem::exists(cellFolder / name)) break;
        // Instruction 1 inserts and 2 deletes. A modified record (3) leaves the number as it is,
        // so it is not looked at.
        count += records(cellFolder / name, 1);
        count -= records(cellFolder / name, 2);
    }
    return count;
}

// Every feature record of the shared S-58 cells becomes an object of its own, also where two
// records share an identity; the shared identities are named as warnings of the cell.
TEST(CatalogueManager, KeepsEveryFeatureRecord)
{
    KORVAN_SHARED_DATA_OR_SKIP(root, "s57");
    korvan::test::TempProgramFolder home;
    CatalogueManager manager;
    Recorder recorder;
    manager.setEvents(recorder.events());
    ASSERT_EQ(manager.selectDatabase("(S57-all)"), S_OK);
    for (const std::string cell : {"AA3MSPAN", "AA400001", "AA500003", "AA500006"}) {
        SCOPED_TRACE(cell);
        ASSERT_EQ(manager.importFolder((root / cell / "ENC_ROOT").string()), S_OK);
        std::shared_ptr<DataSetIterator> it;
        manager.database()->dataSets(it);
        size_t objects = 0;
        std::shared_ptr<DataSet> set;
        uint32_t got = 0;
        while (it->next(1, &set, &got) == S_OK) {
            // All the cells go into one database, so the data sets of those imported earlier are
            // passed over.
            if (set->record().cellName != cell) continue;
            std::shared_ptr<ObjectIterator> all;
            ASSERT_EQ(set->objects(all), S_OK);
            for (std::shared_ptr<ChartObject> o; all->next(o) == S_OK;) ++objects;
        }
        // Equality in both directions: a lost record and an object made twice both show.
        EXPECT_EQ(objects, featureRecordsInDumps(root / cell, cell));
    }
    // AA500003 has two building areas and two depth contours whose identities clash.
    const std::string warnings = std::accumulate(recorder.lines.begin(), recorder.lines.end(), std::string(),
                                                 [](std::string a, const std::string& b) { return a + b + "\n"; });
    EXPECT_NE(warnings.find("result AA500003 " + std::to_string(kCellWarnings)), std::string::npos) << warnings;
    std::shared_ptr<ChartObject> second;
    // An id can be made from the numbers of an object's identity or, with makeRecordObjectId, from
    // its record number. Records 22 and 75 are looked up the second way, which tells objects apart
    // even when their identities clash.
    EXPECT_EQ(manager.database()->findObject(makeObjectId(1810, 0x15C50809, 0x3039, "AA500003"), second), S_OK);
    EXPECT_EQ(manager.database()->findObject(makeRecordObjectId(22, "AA500003"), second), S_OK);
    ASSERT_EQ(manager.database()->findObject(makeRecordObjectId(75, "AA500003"), second), S_OK);
    EXPECT_EQ(second->classCode(), 43);  // the depth contour that shared its identity
}

// The base cell AA500006 imported alone; its two updates (numbers 1 and 2) at hand to apply.
class UpdateRun : public testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path cells = korvan::test::sharedDataFile("s57/AA500006/ENC_ROOT");
        if (cells.empty()) GTEST_SKIP() << korvan::test::sharedDataMissing("s57/AA500006/ENC_ROOT");
        std::filesystem::create_directories(home / "base");
        std::filesystem::copy_file(cells / "AA500006.000", home / "base" / "AA500006.000");
        for (const char* update : {"AA500006.001", "AA500006.002"}) update_[update] = cells / update;
        ASSERT_EQ(manager.selectDatabase("(S57-AA)"), S_OK);
        ASSERT_EQ(manager.importFolder((home / "base").string()), S_OK);
        // Set after the base import, so the lines begin with what the test itself does.
        manager.setEvents(recorder.events());
    }

    // A folder holding the named update files as `as` names them.
    std::string updates(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> files)
    {
        // copy_file fails on a file that exists, so each call within a test needs a folder name of
        // its own.
        const std::filesystem::path folder = home / name;
        std::filesystem::create_directories(folder);
        for (const auto& [from, as] : files) std::filesystem::copy_file(update_[from], folder / as);
        return folder.string();
    }
    // The update number the stored cell stands at (-1 without the cell).
    int storedUpdate()
    {
        // The number is the leading word of the data set's id; the first id with this cell name is
        // taken.
        std::shared_ptr<DataSetIterator> it;
        manager.database()->dataSets(it);
        GeoId id;
        uint32_t got = 0;
        while (it->nextIds(1, &id, &got) == S_OK)
            if (cellNameOf(id) == "AA500006") return int(leadingWord(id));
        return -1;
    }
    // True when a recorded line begins with this text, so a kind, a file and the start of its
    // report can be checked together.
    bool asked(const std::string& start)
    {
        return std::any_of(recorder.lines.begin(), recorder.lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    korvan::test::TempProgramFolder home;
    CatalogueManager manager;
    Recorder recorder;
    // Set by applyUpdates: -1 when nothing was applied, otherwise 0 or more.
    int32_t owner = 0;
    std::map<std::string, std::filesystem::path> update_;
};

TEST_F(UpdateRun, AppliesTheUpdatesInTheirOrderOnTheStoredBase)
{
    ASSERT_EQ(storedUpdate(), 0);
    // Update 2 is written and listed first, yet the first message must be about update 1.
    EXPECT_EQ(manager.applyUpdates(updates("u", {{"AA500006.002", "AA500006.002"}, {"AA500006.001", "AA500006.001"}}), owner), S_OK);
    EXPECT_EQ(storedUpdate(), 2);
    EXPECT_GE(owner, 0);
    EXPECT_EQ(recorder.lines.front(), "message 1 AA500006.001");
    EXPECT_FALSE(asked("message 8 AA500006.001") || asked("message 8 AA500006.002") || asked("message 2"))
        << testing::PrintToString(recorder.lines);

    // The kept sources hold both updates now (in sequence): applying one again is asked about.
    const std::filesystem::path sources = manager.database()->folder() / "Sources";
    EXPECT_TRUE(std::filesystem::exists(sources / "AA500006" / "AA500006.002"));
    EXPECT_FALSE(std::filesystem::exists(sources / "Staging" / "AA500006"));
    recorder.answer = kAnswerContinue;
    // Continue leaves the repeated update out, which leaves nothing to apply: the run fails, owner
    // is -1 and the cell stays at update 2.
    EXPECT_EQ(manager.applyUpdates(updates("again", {{"AA500006.001", "AA500006.001"}}), owner), E_INVALIDARG);
    EXPECT_TRUE(asked("message 8 AA500006.001 Non critical errors:"));
    EXPECT_EQ(owner, -1);
    EXPECT_EQ(storedUpdate(), 2);
}

// The run takes the updates in the order of the numbers their records carry, whatever the
// files are named and in whichever order they were written into the folder.
TEST_F(UpdateRun, TheRecordsUpdateNumberOrdersTheRunNotTheFileName)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;  // written in this order
    };
    const std::vector<Case> cases = {
        {"names swapped", {{"AA500006.002", "AA500006.001"}, {"AA500006.001", "AA500006.002"}}},
        {"names swapped, written the other way", {{"AA500006.001", "AA500006.002"}, {"AA500006.002", "AA500006.001"}}},
        {"update 1 under a later name", {{"AA500006.002", "AA500006.002"}, {"AA500006.001", "AA500006.007"}}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case starts from the base of SetUp; the later ones find the cell at update 2
        // and import the base again. The lines are cleared only afterwards, as that import records
        // events too.
        if (storedUpdate() != 0) {  // the cell back at its base edition
            ASSERT_EQ(manager.importFolder((home / "base").string()), S_OK);
        }
        recorder.lines.clear();
        const std::filesystem::path folder = home / ("named" + std::to_string(run++));
        std::filesystem::create_directories(folder);
        // Copied here in the order of the case, since updates() takes an initializer list and not
        // a vector.
        for (const auto& [from, as] : c.files) std::filesystem::copy_file(update_[from], folder / as);
        EXPECT_EQ(manager.applyUpdates(folder.string(), owner), S_OK) << testing::PrintToString(recorder.lines);
        EXPECT_EQ(storedUpdate(), 2);
        for (const auto& [from, as] : c.files)
            EXPECT_FALSE(asked(std::string("message 8 ") + as) || asked(std::string("message 2 ") + as))
                << testing::PrintToString(recorder.lines);
        // The kept sources hold them in sequence: each under the extension of its number.
        const std::filesystem::path kept = manager.database()->folder() / "Sources" / "AA500006";
        // The number is read back from the records, as the name alone would not show which update
        // a file holds. In the third case, update 1 arrives as .007 and is kept as .001.
        EXPECT_EQ(readUpdateFile(kept / "AA500006.001").updateNumber, 1u);
        EXPECT_EQ(readUpdateFile(kept / "AA500006.002").updateNumber, 2u);
    }
}

// Update 1 twice (the copy under a later name): continue leaves the copy out and applies
// update 1, skip leaves the cell as it stands, stop also ends the run before the next cell.
TEST_F(UpdateRun, EachAnswerToAnUpdateOutOfSequenceHasItsEffect)
{
    struct Case {
        int32_t answer;
        int standsAt;
        bool nextCellAsked;
    };
    // The third value tells whether the run got as far as the other cell, AA600000: after continue
    // and skip it does, after stop it does not.
    for (const Case& c : {Case{kAnswerContinue, 1, true}, Case{kAnswerSkip, 0, true}, Case{kAnswerStop, 0, false}}) {
        SCOPED_TRACE(c.answer);
        if (storedUpdate() != 0) {  // the cell back at its base edition
            ASSERT_EQ(manager.importFolder((home / "base").string()), S_OK);
        }
        recorder.lines.clear();
        recorder.answer = c.answer;
        // All three files hold the same update 1. The cell is taken from the file name here, so
        // the last one counts as an update of AA600000, which the database does not have.
        const std::string folder = updates("again" + std::to_string(c.answer), {{"AA500006.001", "AA500006.002"},
                                                                               {"AA500006.001", "AA500006.001"},
                                                                               {"AA500006.001", "AA600000.001"}});
        // The same result for each answer, even where update 1 was applied; storedUpdate and owner
        // tell the cases apart.
        EXPECT_EQ(manager.applyUpdates(folder, owner), E_INVALIDARG);
        EXPECT_TRUE(asked("message 8 AA500006.002 Non critical errors:"))
            << testing::PrintToString(recorder.lines);
        EXPECT_EQ(storedUpdate(), c.standsAt);
        EXPECT_EQ(owner >= 0, c.standsAt > 0);
        EXPECT_EQ(asked("message 2 AA600000.001 Critical Errors:"), c.nextCellAsked) << "no base in the database";
    }
}

TEST_F(UpdateRun, TheQuestionNamesWhatIsWrong)
{
    std::string report;
    // Keeps the first warning report in full, which the Recorder would cut to one line, and
    // answers every message with skip. The phase and result callbacks are left empty.
    manager.setEvents({{}, [&](int32_t kind, const std::string&, const std::string& text, int32_t& answer) {
                           if (kind == kMsgWarnings && report.empty()) report = text;
                           answer = kAnswerSkip;
                       }, {}});
    // Update 2 under the name of update 1: the number in its record is the one that counts.
    EXPECT_EQ(manager.applyUpdates(updates("gap", {{"AA500006.002", "AA500006.001"}}), owner), E_INVALIDARG);
    EXPECT_EQ(report, "Non critical errors:\nAA500006.001: update 2 of AA500006 is out of sequence (the cell stands at update 0)");
    // The callback stores a report only while this is empty, so without the clearing the second
    // check would see the first report.
    report.clear();
    EXPECT_EQ(manager.applyUpdates(updates("twice", {{"AA500006.001", "AA500006.001"}, {"AA500006.001", "AA500006.005"}}), owner),
              E_INVALIDARG);
    // The stored cell is still at update 0. The report says 1 because the position counts the
    // update taken earlier in the same run.
    EXPECT_EQ(report, "Non critical errors:\nAA500006.005: update 1 of AA500006 is already applied (the cell stands at update 1)");
}

TEST_F(UpdateRun, FailuresAreReportedAsSuch)
{
    EXPECT_EQ(manager.applyUpdates((home / "missing").string(), owner), kFolderNotFound);
    std::filesystem::create_directories(home / "empty");
    // A folder without update files is told apart from a missing one.
    EXPECT_EQ(manager.applyUpdates((home / "empty").string(), owner), kNoUpdateFiles);
    // The name is that of an update file but the content is not, so the failure comes from reading
    // it and is reported as a critical error.
    home.write("junk/AA500006.001", "this is not an ISO 8211 file");
    recorder.answer = kAnswerContinue;  // the file is left out, there is no other
    EXPECT_EQ(manager.applyUpdates((home / "junk").string(), owner), E_INVALIDARG);
    EXPECT_TRUE(asked("message 2 AA500006.001 Critical Errors:"));
    EXPECT_EQ(owner, -1);
    EXPECT_EQ(storedUpdate(), 0);
}

}  // namespace
}  // namespace ce::import

namespace ce::import {
namespace {

// A cell imported again (its official update) keeps the manual updates of its objects.
TEST(CatalogueManager, ImportingACellAgainKeepsItsManualUpdates)
{
    KORVAN_SHARED_DATA_OR_SKIP(folder, "s57/AA500006/ENC_ROOT");
    korvan::test::TempProgramFolder home;
    CatalogueManager manager;
    ASSERT_EQ(manager.selectDatabase("(S57-MU)"), S_OK);
    ASSERT_EQ(manager.importFolder(folder.string()), S_OK);
    const std::shared_ptr<Database> db = manager.database();
    const std::shared_ptr<IManualUpdate> layer = makeManualUpdateLayer();
    ASSERT_EQ(layer->attach(db), S_OK);
    std::shared_ptr<DataSet> set;
    ASSERT_EQ(db->dataSet(makeDataSetId(2, "AA500006"), set), S_OK);
    std::shared_ptr<ObjectIterator> objects;
    ASSERT_EQ(set->objects(objects), S_OK);
    std::shared_ptr<ChartObject> hidden;
    // Stops at the first point object, whose geometry also serves for the added object below.
    while (objects->next(hidden) == S_OK && hidden->primitive() != kGeomPoint) {
    }
    ASSERT_TRUE(hidden);
    const GeoId cell = makeDatasetKey("AA500006");
    ASSERT_EQ(layer->apply(&cell, hidden->id(), UpdateOperation::Hide, 0, nullptr, 0, {}, nullptr), S_OK);
    std::vector<uint8_t> metrics;
    ASSERT_EQ(hidden->metrics(metrics), S_OK);
    GeoId added;
    // An added object has no existing one to refer to, hence the empty id; the new object's id
    // comes back in added.
    ASSERT_EQ(layer->apply(&cell, GeoId{}, UpdateOperation::Add, 86, nullptr, kGeomPoint, metrics, &added), S_OK);
    ASSERT_EQ(layer->finish(cell), S_OK);

    // The import replaces the cell while the layer stays attached. The checks below use the ids
    // from before it, so these have to remain valid.
    ASSERT_EQ(manager.importFolder(folder.string()), S_OK);
    std::shared_ptr<ChartObject> read;
    ASSERT_EQ(db->findObject(hidden->id(), read), S_OK);
    EXPECT_NE(read->record().flags & kUpdateRemovedFromDisplay, 0u);
    ASSERT_EQ(db->findObject(added, read), S_OK);
    EXPECT_EQ(read->classCode(), 86);
    std::shared_ptr<UpdateObjectIterator> updates;
    ASSERT_EQ(layer->updateObjects(cell, updates), S_OK);
    int count = 0;
    for (std::shared_ptr<ChartObject> u; updates->next(u) == S_OK;) ++count;
    // The hidden object and the added one, each listed once.
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace ce::import
