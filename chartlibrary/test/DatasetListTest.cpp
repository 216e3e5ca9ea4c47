// The chart library's list and information over a chart database of generated data sets: the
// lines and their agency groups, the withdrawn, newer-edition and outdated notes, the details,
// the find by the start of a line and the cases in which a cell may be removed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chartlibrary/DatasetInformation.h"
#include "chartlibrary/DatasetList.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "tests/TestSupport.h"

namespace korvan::chartlibrary {
namespace {

using korvan::win::S_OK;

constexpr int32_t kNamelessAgency = 987654;  // no producing agency has this code
constexpr int32_t kUnitedStates = 550;       // "US" in the agency list

struct Cell {
    std::string name;
    std::string title;
    int32_t agency = kUnitedStates;
    uint32_t flags = 0;
    int32_t outdated = ce::kNotOutdated;
    uint32_t update = 0;
};

std::shared_ptr<ce::Database> MakeDatabase(const std::filesystem::path& folder, const std::vector<Cell>& cells)
{
    auto db = ce::Database::open(folder, true, "(S57-library)");
    for (const Cell& c : cells) {
        ce::DataSetRecord r;
        r.cellName = c.name;
        r.id = ce::makeDataSetId(c.update, c.name);
        r.info.level = 5;
        r.info.edition = 3;
        r.info.updateNumber = uint16_t(c.update);
        r.info.compilationScale = 22000;
        r.info.agency = c.agency;
        r.info.issueDate = ce::fileTimeFromOleDate(45000);  // 15.03.2023
        ce::setRecordName(r.info, c.title);
        r.flags = c.flags;
        r.outdated = c.outdated;
        EXPECT_EQ(db->addDataSet(r), S_OK);
    }
    return db;
}

class DatasetListTest : public ::testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::Database> db = MakeDatabase(
        home / "db", {{"US5MA1AA", "Boston"},
                      {"US5MA1WD", "Oldharbor", kUnitedStates, kFlagWithdrawn},
                      {"AB.CD", "Dotted"},
                      {"XX100001", "Nameless producer", kNamelessAgency},
                      {"US5MA1NE", "Newer", kUnitedStates, kFlagNewerEdition},
                      {"US5MA1OD", "Outdated", kUnitedStates, 0, 4, 2},
                      {"US5MA1SP", "Cape Cod", kUnitedStates},
                      {"US5MA1ET", "", kUnitedStates}});
    AgencyNames names = [this](int32_t agency) { return db->dictionary()->agencyName(agency); };

    DatasetList Read() { return ReadDatasetList(*db, names, {}); }
    const DatasetLine* LineOf(const DatasetList& list, const std::string& cell)
    {
        const auto it = std::find_if(list.lines.begin(), list.lines.end(),
                                     [&](const DatasetLine& l) { return CellNameOfKey(l.key) == cell; });
        return it == list.lines.end() ? nullptr : &*it;
    }
    std::vector<std::string> Info(const std::string& line, const OutdatedList& outdated = {})
    {
        return DatasetInfoLines(*db, "(S57-library)", KeyFromLine(line), outdated);
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(DatasetListTest, LinesShowTheSourceTextAndTheNameGroupedByAgency)
{
    const DatasetList list = Read();
    ASSERT_TRUE(list.complete);
    ASSERT_EQ(list.lines.size(), 8u);
    const struct {
        const char* cell;
        const char* line;
    } cases[] = {
        {"US5MA1AA", "Boston    US5MA1AA"},
        {"US5MA1WD", "Oldharbor    US5MA1WD (Withdrawn)"},
        {"AB.CD", "Dotted    AB"},  // only the part before the "."
        {"US5MA1ET", "    US5MA1ET"},  // an empty title
    };
    for (const auto& c : cases) {
        const DatasetLine* line = LineOf(list, c.cell);
        ASSERT_NE(line, nullptr) << c.cell;
        EXPECT_EQ(line->text, c.line) << c.cell;
    }
    // One group per agency, in the order the agencies first appear; a nameless one by its number.
    ASSERT_EQ(list.groups.size(), 2u);
    size_t members = 0;
    for (const AgencyGroup& g : list.groups) {
        members += g.members.size();
        if (g.agency == kNamelessAgency) EXPECT_EQ(g.text, "987654");
        else EXPECT_NE(g.text, std::to_string(g.agency)) << "the agency list names code 550";
    }
    EXPECT_EQ(members, list.lines.size());
}

TEST_F(DatasetListTest, TheInformationShowsTheCurrencyNotesAndTheDetails)
{
    const DatasetList list = Read();
    const std::vector<std::string> withdrawn = Info(LineOf(list, "US5MA1WD")->text);
    ASSERT_FALSE(withdrawn.empty());
    EXPECT_EQ(withdrawn.front(), kWithdrawnNote);

    const std::vector<std::string> newer = Info(LineOf(list, "US5MA1NE")->text);
    ASSERT_GE(newer.size(), 3u);
    EXPECT_EQ(newer[0], kNewerEditionNote);
    EXPECT_EQ(newer[1], kNotUpToDateNote);
    EXPECT_EQ(newer[2], "");

    // Outdated by property 261 of a cell with updates (its key is not the plain data-set key).
    const std::vector<std::string> outdated = DatasetInfoLines(*db, "(S57-library)", LineOf(list, "US5MA1OD")->key, {});
    EXPECT_EQ(outdated.front(), kNotUpToDateNote);

    const std::vector<std::string> current = Info(LineOf(list, "US5MA1AA")->text);
    EXPECT_FALSE(Has(current, kNotUpToDateNote));
    for (const char* detail : {"Cell name : US5MA1AA", "Title : Boston", "Edition : 3", "Update : 0",
                               "Issue date : 15.03.2023", "Compilation scale : 1:22000", "Level : Approach"})
        EXPECT_TRUE(Has(current, detail)) << detail;

    // The outdated-cell list of an "(S57" database.
    const std::vector<std::string> listed =
        Info(LineOf(list, "US5MA1AA")->text, [](const std::string& database, const std::string& cell) {
            return database == "(S57-library)" && cell == "US5MA1AA";
        });
    EXPECT_EQ(listed.front(), kNotUpToDateNote);
}

TEST_F(DatasetListTest, TheCellsImportLogFollowsTheDetails)
{
    home.write("db/US5MA1AA.LLL", "Imported 12 objects\r\nNo errors\r\n");
    const std::vector<std::string> lines = Info("Boston    US5MA1AA");
    const auto title = std::find(lines.begin(), lines.end(), kImportLogTitle);
    ASSERT_NE(title, lines.end());
    EXPECT_EQ(*(title - 1), "");
    ASSERT_EQ(lines.end() - title, 3);
    EXPECT_EQ(*(title + 1), "Imported 12 objects");
    EXPECT_EQ(*(title + 2), "No errors");
}

TEST_F(DatasetListTest, TheInformationIsLookedUpWithTheLinesSecondWord)
{
    // A source text with a space: the second word is part of it, not the cell name.
    const ce::GeoId key = KeyFromLine("Cape Cod    US5MA1SP");
    EXPECT_EQ(CellNameOfKey(key), "Cod");
    EXPECT_TRUE(Info("Cape Cod    US5MA1SP").empty());
    const struct {
        const char* line;
        const char* cell;
    } cases[] = {
        {"Boston    US5MA1AA", "US5MA1AA"},
        {"Boston   ", ""},
        {"Boston", ""},
        {"", ""},
        {"A    LONGERTHAN8", "LONGERTH"},
    };
    for (const auto& c : cases) EXPECT_EQ(CellNameOfKey(KeyFromLine(c.line)), c.cell) << c.line;
}

TEST_F(DatasetListTest, FindingTakesTheFirstLineThatBeginsWithTheTextInAnyCase)
{
    const DatasetList list = Read();
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"boston", "US5MA1AA"},
        {"OLDHARBOR    us5", "US5MA1WD"},
        {"*", nullptr},
        {"\x01", nullptr},
        {"", nullptr},
        {"Boston    US5MA1AA and more", nullptr},
    };
    for (const auto& c : cases) {
        const int64_t i = FindLineByPrefix(list.lines, c.text);
        if (c.cell == nullptr) EXPECT_EQ(i, -1) << c.text;
        else {
            ASSERT_GE(i, 0) << c.text;
            EXPECT_EQ(CellNameOfKey(list.lines[size_t(i)].key), c.cell) << c.text;
        }
    }
}

TEST(ChartLibraryRemoval, IsAllowedOnlyForImportedDatabasesOfMoreThanOneDataSet)
{
    const struct {
        const char* database;
        int32_t count;
        bool importer;
        bool allowed;
    } cases[] = {
        {"(S57-library)", 2, true, true}, {"(S63-PRIMAR)", 5, true, true}, {"(S57-library)", 1, true, false},
        {"(S57-library)", 2, false, false}, {"(S57-library", 2, true, false}, {"ENC", 2, true, false},
        {"(S5)", 2, true, false},          {"(S57)", 2, true, true},        {"World", 100, true, false},
    };
    for (const auto& c : cases) EXPECT_EQ(RemovalAllowed(c.database, c.count, c.importer), c.allowed) << c.database << " " << c.count;
}

TEST(ChartLibraryList, AnEmptyDatabaseAndAStoppedReadGiveNoLines)
{
    korvan::test::TempProgramFolder home;
    auto empty = ce::Database::open(home / "empty", true, "(S57-empty)");
    const DatasetList none = ReadDatasetList(*empty, {}, {});
    EXPECT_TRUE(none.complete);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.groups.empty());

    auto full = MakeDatabase(home / "full", {{"AA000001", "One"}, {"AA000002", "Two"}});
    std::stop_source stop;
    stop.request_stop();
    const DatasetList stopped = ReadDatasetList(*full, {}, {}, stop.get_token());
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.groups.empty());
}

}  // namespace
}  // namespace korvan::chartlibrary
