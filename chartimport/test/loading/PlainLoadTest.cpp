// Loads of plain S-57 data through the load job on its thread: the S-58 exchange sets of the
// shared data, each into an S-57 database, and loaded again (nothing new); a folder of the
// generated cells with the own verification; the summary and count lines in the day's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/loading/ChartLoadThread.h"
#include "chartimport/loading/JobFlags.h"
#include "chartimport/test/loading/LoadingFixture.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using test::LoadingSetup;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(PlainLoad, TheS58ExchangeSetsLoadAndLoadAgainAsNothingNew)
{
    const fs::path data = korvan::test::sharedDataRoot();
    if (data.empty()) GTEST_SKIP() << "KORVAN_SHARED_DATA is not set";
    LoadingSetup s;
    const struct {
        const char* set;
        int files;
    } sets[] = {{"AA500003", 2}, {"AA500006", 3}, {"AA400001", 1}, {"AA3MSPAN", 1}};
    for (const auto& c : sets) {
        SCOPED_TRACE(c.set);
        fs::remove(s.LogPath());
        s.Select(data / "s57" / c.set / "ENC_ROOT", "(S57-S58)");
        ASSERT_TRUE(s.Load());
        const std::string log = s.Log();
        EXPECT_TRUE(Has(log, "Starting import of S57 cells from '")) << log;
        EXPECT_TRUE(Has(log, "Import completed\r\n")) << log;
        EXPECT_TRUE(Has(log, "SUMMARY\r\n")) << log;
        EXPECT_TRUE(Has(log, "Cell: " + std::string(c.set) + "  (Edition ")) << log;
        EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     " + std::to_string(c.files) + "\r\n"))
            << log;
        EXPECT_TRUE(Has(log, "Cell files not loaded from this exchange set:     0\r\n")) << log;
        EXPECT_EQ(s.DatabaseCells("(S57-S58)").count(c.set), 1u);
        EXPECT_FALSE(fs::exists(s.DatabaseFolder("(S57-S58)") / "sorna-updating.dat")) << "finalized";
        EXPECT_FALSE(fs::exists(s.manager.workFolder)) << "the work folder is removed";
    }
    EXPECT_TRUE(ChartLoadingStopRequested) << "set between jobs";
    EXPECT_FALSE(ChartLoadingBusy);

    // The catalogue gives no editions, so the cells are queued again; the own verification
    // finds them loaded.
    ASSERT_TRUE(s.manager.SetFullVerification(true));
    fs::remove(s.LogPath());
    s.Select(data / "s57" / "AA500006" / "ENC_ROOT", "(S57-S58)");
    ASSERT_TRUE(s.Load());
    const std::string again = s.Log();
    EXPECT_TRUE(Has(again, "AA500006.002: A more recent cell has already been loaded")) << again;
    EXPECT_TRUE(Has(again, "(Import automatically skipped)")) << again;
    EXPECT_TRUE(Has(again, "No changes to SENC.")) << again;
    EXPECT_TRUE(Has(again, "Cell files skipped (Equivalent or newer present in SENC):  3\r\n")) << again;
    EXPECT_EQ(s.DatabaseCells("(S57-S58)").at("AA500006").update, 2);
}

TEST(PlainLoad, LooseCellsWithTheirUpdateOneByOne)
{
    LoadingSetup s;
    const fs::path cells = s.home / "loose";
    s57gen::writeTestCells(cells);
    ASSERT_TRUE(s.manager.SetFullVerification(false));
    s.Select(cells, "(S57-loose)");
    ASSERT_TRUE(s.Load());
    const std::string log = s.Log();
    EXPECT_TRUE(Has(log, "Media contains 2 cells and 1 updates")) << log;
    EXPECT_TRUE(Has(log, "KV500001.001 loaded successfully")) << log;
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     3\r\n")) << log;
    EXPECT_TRUE(Has(log, "Cells files loaded: 000,001")) << log;
    const DatabaseStateMap db = s.DatabaseCells("(S57-loose)");
    ASSERT_EQ(db.count("KV500001"), 1u);
    EXPECT_EQ(db.at("KV500001").update, 1);
    const std::vector<std::string> lines = s.TakeLines();
    // The base cell and its update load together: the base's line is finished when its update
    // is taken, the update's with the cell's result.
    bool base = false, update = false;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.ends_with("Preparing...")) << line;
        base |= line.starts_with("KV500001.000 Preparing...") && line.ends_with("done");
        update |= line.starts_with("KV500001.001 Preparing...") && line.ends_with("loaded successfully");
    }
    EXPECT_TRUE(base);
    EXPECT_TRUE(update);
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A load that notes what the work folder holds as each file's result comes in.
class LoadSeeingTheWorkFolder final : public ChartLoadThread {
public:
    LoadSeeingTheWorkFolder(const ChartJobContext& context, const std::string& log, const S63Manager& manager)
        : ChartLoadThread(context, log, {}), manager_(manager)
    {
    }
    void AddCellLoaded(const std::string& cell) override
    {
        ChartLoadThread::AddCellLoaded(cell);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(manager_.workFolder))
            if (e.path().filename() != "CATALOG.031") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        seen[cell] = names;
    }
    std::map<std::string, std::vector<std::string>> seen;

private:
    const S63Manager& manager_;
};

// The NOAA cell with its updates, each file or a copy of update 1 in the place of update 2.
fs::path NoaaCells(const fs::path& folder, bool secondIsACopyOfTheFirst)
{
    const fs::path source = korvan::test::sharedDataRoot() / "enc-noaa" / "US4MD81M";
    fs::create_directories(folder);
    for (const char* ext : {"000", "001", "002", "003"}) {
        const std::string name = std::string("US4MD81M.") + ext;
        fs::copy_file(source / (secondIsACopyOfTheFirst && name.ends_with("002") ? "US4MD81M.001" : name), folder / name);
    }
    return folder;
}

// The engine reads the cell with its history once, for the base and all its queued updates;
// the load's lines and results stay those of each file.
TEST(PlainLoad, ACellIsImportedOnceWithItsQueuedUpdates)
{
    if (korvan::test::sharedDataRoot().empty()) GTEST_SKIP() << "KORVAN_SHARED_DATA is not set";
    LoadingSetup s;
    ASSERT_TRUE(s.manager.SetFullVerification(true));
    s.Select(NoaaCells(s.home / "noaa", false), "(S57-noaa)");
    auto load = std::make_unique<LoadSeeingTheWorkFolder>(s.runner.Context(), s.LogPath(), s.manager);
    LoadSeeingTheWorkFolder* seen = load.get();
    ASSERT_TRUE(s.runner.Start(std::move(load)));
    s.runner.Join();
    const std::vector<std::string> all{"US4MD81M.000", "US4MD81M.001", "US4MD81M.002", "US4MD81M.003"};
    const std::string log = s.Log();
    for (const std::string& file : all) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(Has(log, file + " Preparation\r\n")) << log;
        EXPECT_TRUE(Has(log, file + " CM93/3 Compilation\r\n")) << log;
        EXPECT_TRUE(Has(log, file + " loaded successfully\r\n")) << log;
        EXPECT_EQ(seen->seen[file], all) << "one import of the four files";
    }
    EXPECT_TRUE(Has(log, "Cells files loaded: 000,001,002,003")) << log;
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     4\r\n")) << log;
    EXPECT_EQ(s.DatabaseCells("(S57-noaa)").at("US4MD81M").update, 3);
    EXPECT_EQ(Count(korvan::test::readFile(s.DatabaseFolder("(S57-noaa)") / "US4MD81M.LLL"), "Loaded successfully"), 4);
}

// An update refused on the way is taken out of the work folder: the cell is imported as it
// stands before it; the refused update and the one after it are not loaded.
TEST(PlainLoad, AnUpdateRefusedBetweenItsNeighboursLeavesTheCellAtTheOneBefore)
{
    if (korvan::test::sharedDataRoot().empty()) GTEST_SKIP() << "KORVAN_SHARED_DATA is not set";
    LoadingSetup s;
    ASSERT_TRUE(s.manager.SetFullVerification(true));
    s.Select(NoaaCells(s.home / "noaa", true), "(S57-refused)");
    ASSERT_TRUE(s.Load());
    const std::string log = s.Log();
    EXPECT_TRUE(Has(log, "US4MD81M.001 loaded successfully")) << log;
    EXPECT_FALSE(Has(log, "US4MD81M.002 loaded")) << log;
    EXPECT_FALSE(Has(log, "US4MD81M.003 loaded")) << log;
    EXPECT_TRUE(Has(log, "Cells files loaded: 000,001\r\n")) << log;
    EXPECT_EQ(s.DatabaseCells("(S57-refused)").at("US4MD81M").update, 1);
}

// A damaged cell of a folder without a catalogue is counted and named in the log and the
// summary as not loaded; the others load.
TEST(PlainLoad, ADamagedCellIsNamedAsNotLoaded)
{
    LoadingSetup s;
    const fs::path cells = s.home / "damaged";
    const std::vector<fs::path> written = s57gen::writeTestCells(cells);
    s57gen::writeDamagedCell(written.front(), cells / "KV500099.000");
    ASSERT_TRUE(s.manager.SetFullVerification(false));
    s.Select(cells, "(S57-damaged)");
    EXPECT_EQ(s.manager.currentSet.damagedCells, std::vector<std::string>{"KV500099.000"});
    EXPECT_EQ(s.manager.currentSet.encryptedCellCount, 0);
    ASSERT_TRUE(s.Load());
    const std::string log = s.Log();
    EXPECT_TRUE(Has(log, std::string("KV500099.000 ERROR: ") + kDamagedCellText)) << log;
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     " + std::to_string(written.size()) + "\r\n"))
        << log;
    EXPECT_TRUE(Has(log, "Cell files not loaded from this exchange set:     1\r\n")) << log;
    EXPECT_TRUE(Has(log, "WARNING! The cell files listed below were NOT LOADED.")) << log;
    EXPECT_TRUE(Has(log, "Cell: KV500099 (Not present in SENC) Cell files NOT LOADED: 000")) << log;
    EXPECT_EQ(s.DatabaseCells("(S57-damaged)").count(s57gen::kHarbourCell), 1u);
}

// A load of which every cell fails leaves no database behind that it made; one that was there
// before stays.
TEST(PlainLoad, ALoadOfWhichNoCellGoesInLeavesNoEmptyDatabase)
{
    LoadingSetup s;
    const fs::path cells = s.home / "failing";
    s57gen::writeTestCells(s.home / "good");
    // An update whose base cell the database does not hold: the engine refuses it.
    const std::string update = std::string(s57gen::kHarbourCell) + ".001";
    fs::create_directories(cells);
    fs::copy_file(s.home / "good" / update, cells / update);
    ASSERT_TRUE(s.manager.SetFullVerification(false));
    s.Select(cells, "(S57-failing)");
    ASSERT_EQ(s.manager.currentSet.cells.size(), 1u);
    ASSERT_TRUE(s.Load());
    const std::string log = s.Log();
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     0\r\n")) << log;
    EXPECT_TRUE(Has(log, "No cell was loaded: the empty chart database (S57-failing) was removed")) << log;
    EXPECT_FALSE(fs::exists(s.DatabaseFolder("(S57-failing)")));

    s.Select(s.home / "good", "(S57-failing)");
    ASSERT_TRUE(s.Load());
    ASSERT_EQ(s.DatabaseCells("(S57-failing)").count(s57gen::kHarbourCell), 1u);
    s.Select(cells, "(S57-failing)");
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.DatabaseCells("(S57-failing)").count(s57gen::kHarbourCell), 1u) << "a database that was there stays";
}

}  // namespace
}  // namespace korvan::chartimport
