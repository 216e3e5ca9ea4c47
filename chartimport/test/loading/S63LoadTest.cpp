// Loads of S-63 media made by tools/s63gen through the load job: a BASE medium into "(S63-PM)"
// with its contents file and bases.dat; its UPDATE medium refused before the BASE is installed
// and loaded after it; a tampered and an encrypted cell in a signed set left out and named in the
// summary while the other cells load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chartimport/ImportResults.h"
#include "chartimport/test/MediaFixture.h"
#include "chartimport/test/loading/LoadingFixture.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using test::LoadingSetup;

// Generates signed exchange sets in the test's home folder, runs the load job over them and judges
// the result by the log text, the questions asked, the contents file, and the cells read back from
// the database. One LoadingSetup lives through a whole test, so a later load meets what an earlier
// one installed; the first test depends on this order. The log file is removed between loads so
// that a match comes from the latest one. The write helpers take the default plan and change just
// the fields a medium needs.
constexpr const char* kDatabase = "(S63-PM)";

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The generated cells by file name: KV500001.000, KV500001.001, KV500002.000.
std::vector<fs::path> Cells(std::initializer_list<size_t> which)
{
    // Indexes follow the order of the names above; at() throws for an index past the end, so a
    // shortened cell list fails the test at once.
    std::vector<fs::path> cells;
    for (size_t i : which) cells.push_back(test::TestCells().at(i));
    return cells;
}

// Takes both 000 files and leaves out the 001, so KV500001 is still at update 0 when the update
// medium comes.
void WriteBase(const fs::path& folder)
{
    test::WriteSignedSet(folder, [](s63gen::ExchangeSetPlan& plan) {
        plan.cells = Cells({0, 2});
        plan.serial.name = "WEEK10_09";
    });
}

void WriteUpdate(const fs::path& folder)
{
    test::WriteSignedSet(folder, [](s63gen::ExchangeSetPlan& plan) {
        plan.cells = Cells({1});
        plan.serial.name = "WEEK11_09";
        plan.serial.type = "UPDATE";
        plan.serial.date = "20240308";
        // The second status line names the required base, WEEK10-09, and its title 'Base 1' comes
        // back in the question asked. The plan's serial names have an underscore where these
        // lines, the log and bases.dat have a hyphen.
        plan.statusLines = {"PMWEEK11-09 UPDATE    20240308", "B1,PM,WEEK10-09,'Base 1',20240301"};
    });
}

TEST(S63Load, TheUpdateWaitsForItsBaseMedium)
{
    LoadingSetup s;
    WriteBase(s.home / "base");
    WriteUpdate(s.home / "update");

    s.Select(s.home / "update");
    // Load returns true here although the load is aborted, so the outcome has to be read from the
    // log and the questions.
    ASSERT_TRUE(s.Load());
    std::string log = s.Log();
    // An ASSERT, because the next checks index questions[0].
    ASSERT_EQ(s.window.questions.size(), 1u) << log;
    EXPECT_TRUE(Has(s.window.questions[0], "The required BASE media have not been installed yet. Please install \n'Base 1'\n"))
        << s.window.questions[0];
    EXPECT_TRUE(s.window.questions[0].ends_with("\nContinue anyway?"));
    EXPECT_TRUE(Has(log, "Chart loading aborted! Reason: Aborted by user.")) << log;
    EXPECT_FALSE(Has(log, "Finalizing import...")) << log;

    // Without this, text left by the aborted load could satisfy or spoil the checks that follow.
    fs::remove(s.LogPath());
    s.Select(s.home / "base");
    ASSERT_TRUE(s.Load());
    log = s.Log();
    EXPECT_TRUE(Has(log, "Starting import of Primar BASE CD, Issue: WEEK10-09")) << log;
    EXPECT_TRUE(Has(log, "Confidence is High")) << log;
    // The line end is part of the match, so a count such as 20 would not pass for 2.
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     2\r\n")) << log;
    EXPECT_TRUE(Has(log, "Cells files loaded: 000")) << log;
    DatabaseStateMap contents;
    ASSERT_EQ(s.manager.LoadDatabaseContents(kDatabase, contents), kSuccess);
    EXPECT_EQ(contents.size(), 2u);
    // This entry records the base medium that the update's status line asks for; the last load
    // below expects no question once it is there.
    EXPECT_TRUE(Has(korvan::test::readFile(s.home / "S63SYS" / "bases.dat"), "PM,WEEK10-09,")) << "the BASE is installed";

    fs::remove(s.LogPath());
    // Emptied so that the check below sees just the questions of this load.
    s.window.questions.clear();
    s.Select(s.home / "update");
    ASSERT_TRUE(s.Load());
    log = s.Log();
    EXPECT_TRUE(s.window.questions.empty());
    EXPECT_TRUE(Has(log, "KV500001.001 loaded successfully")) << log;
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     1\r\n")) << log;
    ASSERT_EQ(s.manager.LoadDatabaseContents(kDatabase, contents), kSuccess);
    // KV500001 goes from update 0 to 1 in two places, the contents file and the database's own
    // cells, and each is checked by itself.
    EXPECT_EQ(contents.at("KV500001").update, 1) << "the contents file follows";
    EXPECT_EQ(s.DatabaseCells(kDatabase).at("KV500001").update, 1);
}

TEST(S63Load, TamperedAndEncryptedCellsAreLeftOutAndNamed)
{
    LoadingSetup s;
    const fs::path set = s.home / "signed";
    // Of the three files, KV500001.000 stays good, KV500001.001 gets a foreign signature and
    // KV500002.000 is encrypted, which gives the 1 loaded and 2 not loaded expected below.
    const auto written = test::WriteSignedSet(set, [](s63gen::ExchangeSetPlan& plan) {
        plan.encryptedCells = {"KV500002.000"};
    });
    // The update's signature file from a set whose data server key another administrator signed.
    const auto other = test::WriteSignedSet(s.home / "other", [](s63gen::ExchangeSetPlan& plan) {
        plan.keySigner = &test::TestAuthorities().otherAdministrator;
    });
    // Index 1 is KV500001.001 in both sets. Just its signature file is exchanged, the cell file
    // stays as written; overwrite_existing is needed because copy_file throws when the target
    // exists.
    fs::copy_file(other[1].signaturePath, written[1].signaturePath, fs::copy_options::overwrite_existing);

    s.Select(set);
    ASSERT_TRUE(s.Load());
    const std::string log = s.Log();
    EXPECT_TRUE(Has(log, "KV500001.001 SSE 09 - ENC Signature is invalid")) << log;
    EXPECT_TRUE(Has(log, "Cell KV500002.000 is encrypted; only unencrypted cells can be loaded")) << log;
    EXPECT_TRUE(Has(log, "KV500002.000 ERROR: This system does not support the S63 version of specified data")) << log;
    // KV500001 is expected under both headings, with 000 loaded and 001 not loaded, and with the
    // state the database really has, update 0.
    EXPECT_TRUE(Has(log, "Cell: KV500001  (Edition 1, Update 0, Issue date 01.01.2026) Cells files loaded: 000")) << log;
    EXPECT_TRUE(Has(log, "Cell: KV500001  (Edition 1, Update 0, Issue date 01.01.2026) Cells files NOT LOADED: 001")) << log;
    // No file of KV500002 was loaded, so there is no edition or date to print for it.
    EXPECT_TRUE(Has(log, "Cell: KV500002 (Not present in SENC) Cell files NOT LOADED: 000")) << log;
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     1\r\n")) << log;
    EXPECT_TRUE(Has(log, "Cell files not loaded from this exchange set:     2\r\n")) << log;
    const DatabaseStateMap db = s.DatabaseCells(kDatabase);
    EXPECT_EQ(db.count("KV500002"), 0u);
    EXPECT_EQ(db.at("KV500001").update, 0);
    // The error must also reach the progress lines, at whatever position, so all of them are
    // searched.
    bool shown = false;
    for (const std::string& line : s.TakeLines())
        shown |= Has(line, "KV500001.001 Preparing...Error: SSE 09 - ENC Signature is invalid");
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace korvan::chartimport
