// The import manager's lists in S63SYS: a chart database's contents file and the list of
// outdated S-57 cells, their bad rows, and the upkeep of the outdated list after an import.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/test/GeneratedCellsInEngine.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// The loader refuses a contents file with a shorter header, and the round-trip test compares the
// saved file with this text byte for byte, so the column order, the last semicolon and the CRLF
// all count.
constexpr const char* kContentsHeader = "Cellname;EDTN;UPDN;ISDT;UADT;Base cell EDTN;Base cell UPDN;\r\n";
// EDTN and UPDN are what the database holds, while the two Seen columns are what a medium offered.
// A row is outdated when the second pair is ahead of the first.
constexpr const char* kOutdatedHeader = "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n";

class Bookkeeping : public ::testing::Test {
protected:
    Bookkeeping() : manager(home.path())
    {
        // EXPECT and not ASSERT, because a fatal assertion expands to a return statement that a
        // constructor cannot hold.
        EXPECT_GE(ce::EngineInstall::ensureInstalled(), 0);
        std::shared_ptr<ce::Database> db;
        EXPECT_GE(ce::EngineInstall().create("(S63-GB)", db), 0);
        // The save tests write into this folder without having put a file there first.
        fs::create_directories(home / "S63SYS");
    }
    // Must stay declared before manager: members are built in this order, and manager takes its
    // folder from home.
    korvan::test::TempProgramFolder home;
    S63Manager manager;
};

TEST_F(Bookkeeping, ContentsRowsAndTheirFailures)
{
    // Edition 3 update 1, issued 10 January 2020, updated 1 February 2020, on a base cell of
    // edition 3 update 0.
    const std::string good = "GB100001;3;1;20200110;20200201;3;0;\r\n";
    // Each case begins with the good row, so a count of 1 after a failure means that loading stops
    // at the bad row and keeps what it had read. A row with too few columns gives
    // kInvalidArgument, a full row with a bad value kContentsListFormatError.
    const struct {
        const char* what;
        std::string rows;
        int32_t result;
        size_t cells;
    } cases[] = {
        {"a row", good, kSuccess, 1},
        {"month 13 after a good row", good + "GB100002;3;1;20201310;20200201;3;0;\r\n", kContentsListFormatError, 1},
        {"short row", good + "GB1;3;1;\r\n", kInvalidArgument, 1},
        {"not a number", good + "GB100002;x;1;20200110;20200201;3;0;\r\n", kContentsListFormatError, 1},
        {"negative", good + "GB100002;-1;1;20200110;20200201;3;0;\r\n", kContentsListFormatError, 1},
        {"1 MB row", good + std::string(1 << 20, 'G') + ";3;1;20200110;20200201;3;0;\r\n" + good,
         kContentsListFormatError, 1},
        {"the same cell twice", good + "GB100001;4;0;20210110;20210110;4;0;\r\n", kSuccess, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        home.write("S63SYS/S63-GB contents.csv", kContentsHeader + c.rows);
        // A fresh map for each case, since rows left from the one before would hide a load that
        // read nothing.
        DatabaseStateMap cells;
        EXPECT_EQ(manager.LoadDatabaseContents("(S63-GB)", cells), c.result);
        EXPECT_EQ(cells.size(), c.cells);
        ASSERT_TRUE(cells.contains("GB100001"));
    }
    // The file on disk is still that of the last case, so the case with the same cell twice has to
    // stay at the end of the table.
    DatabaseStateMap cells;
    ASSERT_EQ(manager.LoadDatabaseContents("(S63-GB)", cells), kSuccess);
    EXPECT_EQ(cells["GB100001"].edition, 4) << "the later row";

    home.write("S63SYS/S63-GB contents.csv", "Cellname;EDTN;UPDN;\r\n" + good);
    // The good row below the three-column header doesn't help: the header is judged on its own and
    // has its own code.
    EXPECT_EQ(manager.LoadDatabaseContents("(S63-GB)", cells), kInstalledBasesError) << "header";
    // The file with the bad header is still there. A code other than kInstalledBasesError shows
    // that the name without parentheses did not lead to it.
    EXPECT_EQ(manager.LoadDatabaseContents("S63-GB", cells), kContentsListFormatError) << "not in parentheses";
    EXPECT_EQ(manager.LoadDatabaseContents("(S63-XX)", cells), kContentsListFormatError) << "no file";
}

TEST_F(Bookkeeping, ContentsRoundTripAndCellRemoval)
{
    DatabaseStateMap cells;
    S57_VerifyData dated;
    // Parse takes a row without its CRLF, which the save adds again.
    ASSERT_EQ(dated.Parse("GB100001;3;1;20200110;20200201;3;0;"), kSuccess);
    S57_VerifyData undated;
    // 18991231 is how a date that is not set looks in the file. It is read as kDateNotSet and
    // written back as the same eight digits.
    ASSERT_EQ(undated.Parse("GB100002;1;0;18991231;18991231;1;0;"), kSuccess);
    EXPECT_EQ(undated.issueDate, kDateNotSet);
    cells[dated.cellName] = dated;
    cells[undated.cellName] = undated;
    ASSERT_EQ(manager.SaveDatabaseContents("(S63-GB)", cells), kSuccess);
    EXPECT_EQ(korvan::test::readFile(home / "S63SYS/S63-GB contents.csv"),
              std::string(kContentsHeader) + "GB100001;3;1;20200110;20200201;3;0;\r\nGB100002;1;0;18991231;18991231;1;0;\r\n");

    const fs::path file = home / "S63SYS/S63-GB contents.csv";
    // Taken before the first DeleteCell, so that an equal time afterwards shows the file was not
    // written again.
    const auto written = fs::last_write_time(file);
    EXPECT_EQ(manager.DeleteCell("(S63-GB)", "GB999999"), kSuccess);
    EXPECT_EQ(fs::last_write_time(file), written) << "an unlisted cell leaves the file alone";
    EXPECT_EQ(manager.DeleteCell("(S57-Demo)", "GB100001"), kUnspecifiedError) << "S-63 databases only";
    // The database is a valid one here, so it is the empty cell name alone that is refused.
    EXPECT_EQ(manager.DeleteCell("(S63-GB)", ""), kUnspecifiedError);
    EXPECT_EQ(manager.DeleteCell("(S63-GB)", "GB100001"), kSuccess);
    DatabaseStateMap left;
    ASSERT_EQ(manager.LoadDatabaseContents("(S63-GB)", left), kSuccess);
    EXPECT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.contains("GB100002"));

    // The states are keyed across databases, so the code from the database name goes in front of
    // the cell name: GB of (S63-GB) and GB100002 make GBGB100002.
    manager.LoadS63CellStates();
    const auto states = manager.S63CellStates();
    ASSERT_EQ(states->count("GBGB100002"), 1u) << "by data server code and cell name";
    EXPECT_EQ(states->at("GBGB100002").edition, 1);
}

TEST_F(Bookkeeping, OutdatedRowsAndTheirFailures)
{
    // Edition 3 update 0 is installed and edition 4 update 0 was seen, so the cell counts as
    // outdated.
    const std::string good = "(S57-noaa);US4MD81M;3;0;4;0;\r\n";
    // As with the contents file, the good row comes first and must outlive the bad one. An empty
    // cell name is a format error here, because the name is part of the row's key.
    const struct {
        const char* what;
        std::string rows;
        int32_t result;
    } cases[] = {
        {"short row", good + "(S57;B;\r\n", kInvalidArgument},
        {"not a number", good + "(S57-noaa);US5MD11M;3;x;4;0;\r\n", kOutdatedListFormatError},
        {"empty cell", good + "(S57-noaa);;3;0;4;0;\r\n", kOutdatedListFormatError},
        {"1 MB row", good + "(S57-noaa);" + std::string(1 << 20, 'U') + ";3;0;4;0;\r\n", kOutdatedListFormatError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        home.write("S63SYS/S57 outdated.csv", kOutdatedHeader + c.rows);
        EXPECT_EQ(manager.LoadS57OutdatedList(), c.result);
        EXPECT_EQ(manager.S57Outdated()->size(), 1u);
        EXPECT_TRUE(manager.IsCellOutdated("(S57-noaa)", "US4MD81M")) << "the rows before it stay";
    }
    // Both rows have the same key, the database name followed by the cell name. The second
    // replaces the first, so the saved file has one row where this one has two.
    home.write("S63SYS/S57 outdated.csv", kOutdatedHeader + good + "(S57-noaa);US4MD81M;3;1;4;0;\r\n");
    ASSERT_EQ(manager.LoadS57OutdatedList(), kSuccess);
    EXPECT_EQ(manager.S57Outdated()->at("(S57-noaa)US4MD81M").update, 1) << "the later row";
    ASSERT_EQ(manager.SaveS57OutdatedList(), kSuccess);
    EXPECT_EQ(korvan::test::readFile(home / "S63SYS/S57 outdated.csv"),
              std::string(kOutdatedHeader) + "(S57-noaa);US4MD81M;3;1;4;0;\r\n");
}

TEST_F(Bookkeeping, TheOutdatedListAfterAnImport)
{
    const std::string database = "(S57-test)";
    // A fatal failure inside the helper would only leave the helper, so this macro is needed to
    // end the test as well.
    ASSERT_NO_FATAL_FAILURE(test::ImportGeneratedCells(home / "cells", database));
    DatabaseStateMap installed;
    // The expected editions and updates are read from the database and not written out here, so
    // the test holds whatever numbers the generated cells have.
    ASSERT_EQ(manager.ReadDatabaseCells(database, installed), kSuccess);
    ASSERT_EQ(installed.size(), 2u);
    const S57_VerifyData harbour = installed.at("KV500001");

    // Before: a row of a cell gone from the database, one of another database, one short name.
    home.write("S63SYS/S57 outdated.csv", std::string(kOutdatedHeader) + database + ";KV599999;1;0;2;0;\r\n" + database +
                                              ";KV5;1;0;2;0;\r\n(S57-other);KV599999;1;0;2;0;\r\n" + database +
                                              ";KV500002;1;0;9;0;\r\n");
    ASSERT_EQ(manager.LoadS57OutdatedList(), kSuccess);
    // Set by hand in place of a medium's analysis: the update works on the current set and
    // database, and is skipped unless the set is plain S-57.
    manager.currentSet.plainS57 = true;
    manager.databaseName = database;
    const auto pending = [&](const char* cell, int32_t seenEdition, int32_t seenUpdate) {
        // The installed edition and update go in as -1, so the right numbers in the row checked
        // below can only have been filled in by UpdateS57OutdatedList.
        S57_OutdatedEntry e{database, cell, -1, -1, seenEdition, seenUpdate};
        manager.pendingOutdated[e.Key()] = e;
    };
    pending("KV500001", harbour.edition, harbour.update + 2);  // offered two updates more
    // The list still has this cell as seen at 9.0. The pending entry, equal to what is installed,
    // takes the place of that row and so removes it.
    pending("KV500002", installed.at("KV500002").edition, installed.at("KV500002").update);  // now up to date
    pending("KV500009", 1, 0);  // not loaded at all
    // Merges the pending entries into the list, drops the rows that no longer apply, saves the
    // file and empties the pending entries.
    ASSERT_EQ(manager.UpdateS57OutdatedList(), kSuccess);
    EXPECT_TRUE(manager.pendingOutdated.empty());
    const auto list = manager.S57Outdated();
    ASSERT_TRUE(list->contains(database + "KV500001"));
    const S57_OutdatedEntry& row = list->at(database + "KV500001");
    EXPECT_EQ(row.edition, harbour.edition);
    EXPECT_EQ(row.update, harbour.update);
    EXPECT_EQ(row.seenUpdate, harbour.update + 2);
    EXPECT_FALSE(list->contains(database + "KV500002")) << "brought up to date";
    EXPECT_FALSE(list->contains(database + "KV500009")) << "never installed";
    EXPECT_FALSE(list->contains(database + "KV599999")) << "no longer in the database";
    // KV5 is as absent from the database as KV599999, but its short name exempts it from the
    // removal.
    EXPECT_TRUE(list->contains(database + "KV5")) << "short names stay";
    EXPECT_TRUE(manager.IsCellOutdated("(S57-other)", "KV599999")) << "another database";

    // A second manager knows only what is in the file. Of the four rows KV599999 and KV500002 are
    // gone and KV500001 has come in, which leaves three.
    S63Manager reread(home.path());
    ASSERT_EQ(reread.LoadS57OutdatedList(), kSuccess);
    EXPECT_EQ(reread.S57Outdated()->size(), list->size()) << "saved";

    manager.currentSet.plainS57 = false;
    EXPECT_EQ(manager.UpdateS57OutdatedList(), kSkipped);
}

TEST_F(Bookkeeping, TheLastMediumsProductListPerDataServer)
{
    // Writes a medium's files and points the current set at them. A null products leaves
    // PRODUCTS.TXT out.
    const auto medium = [&](const std::string& folder, const std::string& serial, const char* products) {
        home.write(folder + "/ENC_ROOT/SERIAL.ENC", serial);
        if (products) home.write(folder + "/INFO/PRODUCTS.TXT", products);
        // Clears first, so that nothing of the medium before carries over into this one.
        manager.currentSet.Clear();
        manager.currentSet.path = (home / folder).string();
        manager.currentSet.serialPath = (home / folder / "ENC_ROOT/SERIAL.ENC").string();
        manager.currentSet.dataServerCode = "GB";
        manager.currentSet.analysed = true;
    };
    const fs::path store = home / "S63SYS/Products/GB";
    medium("week1", "serial 1", "products 1");
    ASSERT_EQ(manager.SaveProductList(), kSuccess);
    medium("week2", "serial 2", "products 2");
    ASSERT_EQ(manager.SaveProductList(), kSuccess);
    // The serial file lies at the top of the store, not in ENC_ROOT as on the medium. The second
    // medium overwrites the first, so one pair is kept for each data server.
    EXPECT_EQ(korvan::test::readFile(store / "SERIAL.ENC"), "serial 2");
    EXPECT_EQ(korvan::test::readFile(store / "INFO/PRODUCTS.TXT"), "products 2");
    EXPECT_TRUE(fs::is_directory(store / "ENC_ROOT"));

    medium("week3", "serial 3", nullptr);
    EXPECT_EQ(manager.SaveProductList(), kNoValidChartData) << "no product list";
    // The missing list is noticed before anything is copied. Otherwise serial 3 would stand beside
    // products 2.
    EXPECT_EQ(korvan::test::readFile(store / "SERIAL.ENC"), "serial 2") << "the store untouched";
    medium("week4", "serial 4", "products 4");
    // Used as a folder name, this code would lead out of Products into S63SYS itself.
    manager.currentSet.dataServerCode = "..";
    EXPECT_EQ(manager.SaveProductList(), kNoValidChartData) << "a code names a folder of the store only";
    manager.currentSet.plainS57 = true;
    // The bad code is still set, so kSkipped shows that the plain S-57 check comes before the
    // check of the code.
    EXPECT_EQ(manager.SaveProductList(), kSkipped);
}

}  // namespace
}  // namespace korvan::chartimport
