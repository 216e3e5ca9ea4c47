// Loads of plain S-57 data through the load job on its thread: the S-58 exchange sets of the
// shared data, each into an S-57 database, and loaded again (nothing new); a folder of the
// generated cells with the own verification; the summary and count lines in the day's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chartimport/ImportResults.h"
#include "chartimport/loading/JobFlags.h"
#include "chartimport/test/loading/LoadingFixture.h"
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
    bool prepared = false;
    for (const std::string& line : lines) prepared |= Has(line, "KV500001.001 Preparing...");
    EXPECT_TRUE(prepared);
}

}  // namespace
}  // namespace korvan::chartimport
