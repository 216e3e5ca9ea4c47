// The chart update monitor over fixture folders: an S-63 exchange set against its database's
// contents file, a medium with MEDIA.TXT, chart engine media, AIO sets against the overlay's
// data sets, and the folders and files that fail; the monitor's thread, its notice lock and its
// stop.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "chartimport/S63Manager.h"
#include "chartloading/monitor/ChartUpdateMonitorThread.h"
#include "chartloading/monitor/UpdateMonitor.h"
#include "chartloading/setup/SetupManager.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"
#include "tools/cemedium/DatabaseMedium.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"
#include "tools/s63gen/MediaListing.h"

namespace korvan::chartloading {
namespace {

namespace fs = std::filesystem;
using chartimport::S63_Cell;

// The loader expects this header line; a file that starts differently counts as unreadable in the
// tests below. The rows give edition, update, issue date, update date, then the base cell's
// edition and update.
constexpr const char* kContentsHeader = "Cellname;EDTN;UPDN;ISDT;UADT;Base cell EDTN;Base cell UPDN;\r\n";

const cemedium::MediumSigners& Signers()
{
    // Generated once per process, so that the media written later are signed with the same keys
    // whose engine key the fixture stores in the engine folder.
    static const auto keys = cemedium::GenerateSigners();
    return keys;
}

// A program folder with an installed chart engine holding the S-63 database "(S63-PM)" and no
// chart engine database, the import manager on it, and the generated test cells.
class UpdateMonitorTest : public ::testing::Test {
protected:
    UpdateMonitorTest() : manager(home.path())
    {
        EXPECT_EQ(ce::EngineInstall::ensureInstalled(), 0);
        ce::EngineInstall install;
        EXPECT_EQ(install.removeAt(0), 0);
        std::shared_ptr<ce::Database> db;
        EXPECT_GE(install.create("(S63-PM)", db), 0);
        cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), Signers());
        fs::create_directories(home / "S63SYS");
        cells = s57gen::writeTestCells(home / "plain-cells");
    }

    std::string ExchangeSet(const std::string& leaf, bool aio = false)
    {
        // Created on first use and then shared by the sets of one test, so that they are signed
        // under the same authority.
        if (!authority) authority = s63gen::WriteTestAuthority(home / "authority");
        s63gen::ExchangeSetPlan plan = s63gen::SignedSetPlan(home / leaf, cells, *authority);
        if (aio) plan.serial.dataServerCode = "GB";
        s63gen::WriteExchangeSet(plan);
        if (aio) {
            // An AIO set carries SERIAL.AIO in place of SERIAL.ENC.
            fs::rename(plan.folder / "SERIAL.ENC", plan.folder / "SERIAL.AIO");
        }
        return plan.folder.string();
    }

    // An empty argument still writes the header: a readable contents file with nothing installed,
    // unlike a missing file, which is a failure.
    void Contents(const std::string& rows) { home.write("S63SYS/S63-PM contents.csv", kContentsHeader + rows); }

    std::string EngineMedium(const std::string& leaf, int edition)
    {
        const fs::path folder = home / leaf;
        cemedium::WriteMedium(folder, {"World", edition}, Signers());
        return folder.string();
    }

    // The default leaves AIO data out, so a test must pass a map, even an empty one, to have AIO
    // sets compared.
    MonitorInputs Inputs(std::optional<InstalledAioSets> aio = std::nullopt)
    {
        MonitorInputs inputs;
        inputs.manager = &manager;
        inputs.aio = std::move(aio);
        inputs.makeSetup = [] { return std::make_unique<SetupManager>(); };
        return inputs;
    }

    // Runs on the test's own thread. A default stop_token can never be stopped, so the run goes
    // through to its end.
    UpdateNotice Run(const std::string& charts, const std::string& aio, MonitorInputs inputs)
    {
        ChartUpdateMonitorThread run(charts, aio, std::move(inputs));
        return run.Execute(std::stop_token());
    }

    test::TempProgramFolder home;
    // Must stay below home: members are built in the order they are declared, and the manager
    // takes its path from home.
    chartimport::S63Manager manager;
    std::vector<fs::path> cells;
    std::optional<s63gen::TestAuthority> authority;
};

TEST_F(UpdateMonitorTest, AnExchangeSetAgainstItsContentsFile)
{
    const std::string set = ExchangeSet("medium");
    // The generated set holds KV500001 at edition 1, update 1 and KV500002 at edition 1, update 0.
    // With KV500001 installed at 1/0 and KV500002 absent, the first is updated and the second new.
    // In the case with dates in 2030, update 1 is still higher than 0 but the set's dates are
    // older, so only KV500002 is left to count.
    const struct {
        const char* what;
        std::string rows;
        const char* finding;
    } cases[] = {
        {"nothing new", "KV500001;1;1;20000101;20000101;1;0;\r\nKV500002;1;0;20000101;20000101;1;0;\r\n", ""},
        {"a new and an updated cell", "KV500001;1;0;20000101;20000101;1;0;\r\n", "1 new, 1 updated cells"},
        {"all new", "", "2 new cells"},
        {"installed dates newer than the set's hold the update back", "KV500001;1;0;20300101;20300101;1;0;\r\n", "1 new cells"},
        {"updated only", "KV500001;1;0;20000101;20000101;1;0;\r\nKV500002;1;0;20000101;20000101;1;0;\r\n",
         "1 updated cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Contents(c.rows);
        const UpdateNotice notice = Run(set, "", Inputs());
        EXPECT_EQ(notice.text, c.finding);
        // An empty text comes with an empty notice, so there is no database name to compare in
        // that case.
        if (*c.finding) {
            EXPECT_EQ(notice.database, "(S63-PM)");
            EXPECT_EQ(notice.folder, set);
            EXPECT_EQ(notice.alternativeFolder, "");
        } else {
            EXPECT_EQ(notice.folder, "") << "nothing found empties the chart folder";
        }
    }
}

TEST_F(UpdateMonitorTest, FoldersAndFilesThatFailLeaveNoNotice)
{
    const std::string set = ExchangeSet("medium");
    // A good contents file is in place first, so the missing folder alone explains the empty
    // notice.
    Contents("");
    EXPECT_EQ(Run((home / "gone").string(), "", Inputs()).text, "") << "a folder that is not there";
    home.write("S63SYS/S63-PM contents.csv", "not the header\r\n");
    EXPECT_EQ(Run(set, "", Inputs()).text, "") << "an unreadable contents file";
    fs::remove(home / "S63SYS/S63-PM contents.csv");
    EXPECT_EQ(Run(set, "", Inputs()).text, "") << "no contents file";

    // A medium whose MEDIA.TXT is no listing.
    const fs::path listing = home / "listing";
    fs::create_directories(listing);
    // Bytes of 0xff in place of text give a MEDIA.TXT that exists but cannot be read as a listing.
    home.write("listing/MEDIA.TXT", std::string(5000, '\xff'));
    EXPECT_EQ(Run(listing.string(), "", Inputs()).text, "");

    // The folder goes while the run is asked to stop: nothing is reported.
    std::stop_source stop;
    // The stop is requested before Execute begins, so neither folder is looked at.
    stop.request_stop();
    // Puts back a contents file with nothing installed. Without the stop this run would report "2
    // new cells", which makes the stop the only reason for an empty text.
    Contents("");
    ChartUpdateMonitorThread run(set, "", Inputs());
    EXPECT_EQ(run.Execute(stop.get_token()).text, "");
}

TEST_F(UpdateMonitorTest, AMediumWithMediaListingCountsItsProductList)
{
    s63gen::MediumPlan medium;
    medium.folder = home / "media";
    medium.entries = {{"M1", "B1", "20240301", "Base", "All cells"}};
    s63gen::WriteMediaListing(medium);
    // The set goes into the folder that the medium's entry names, B1.
    ExchangeSet("media/B1");
    // The list puts KV500001 at update 2, while the set in B1 only reaches update 1. As update 1
    // is what the contents hold, the updated cell in the expected text can come only from the
    // product list. KV500002 is not installed and makes the new one.
    s63gen::WriteProductList(medium.folder, {{"KV500001.000", "20240301", 1, "20240301", 2}, {"KV500002.000", "20240301", 1}});
    Contents("KV500001;1;1;20240301;20240301;1;0;\r\n");
    const UpdateNotice notice = Run(medium.folder.string(), "", Inputs());
    EXPECT_EQ(notice.text, "1 new, 1 updated cells");
    EXPECT_EQ(notice.database, "(S63-PM)");
}

TEST_F(UpdateMonitorTest, AChartEngineMediumInTheFolderOrOneOfItsFirstEntries)
{
    // Not installed: a new issue, found in a sub-folder too.
    EngineMedium("cm93/disc", 4);
    // The folder passed in holds only the sub-folder disc, so the medium is found by probing
    // entries and not by reading the folder itself.
    UpdateNotice notice = Run((home / "cm93").string(), "", Inputs());
    EXPECT_EQ(notice.text, "New issue [4]");
    EXPECT_EQ(notice.database, "World");

    // Installed at the same edition: nothing; at an older one: the newer issue.
    SetupManager setup;
    // Set directly here, so the closing slash that the monitor would add has to be written out.
    setup.m_sMediumPath = (home / "cm93/disc").string() + "/";
    setup.ReadMediumDatabase();
    // An assertion that ends the test, because the next two checks mean nothing unless edition 4
    // is installed.
    ASSERT_EQ(setup.InstallDatabase(), kSetupSuccess);
    EXPECT_EQ(Run((home / "cm93").string(), "", Inputs()).text, "");
    const std::string newer = EngineMedium("newer", 5);
    // Edition 5 on the medium against the installed edition 4; the number in the text is the
    // medium's.
    EXPECT_EQ(Run(newer, "", Inputs()).text, "New issue [5]");

    // Without the chart engine set-up the folder is not looked at.
    MonitorInputs none = Inputs();
    // An empty factory skips the last branch of Execute, so the medium that gave "New issue [5]"
    // above now gives nothing.
    none.makeSetup = nullptr;
    EXPECT_EQ(Run(newer, "", std::move(none)).text, "");
}

TEST_F(UpdateMonitorTest, AioSetsAgainstTheOverlaysDataSets)
{
    const std::string overlay = ExchangeSet("aio", true);
    const std::string set = ExchangeSet("medium");
    // Exactly what the generated set holds, so comparing against this map finds no updates.
    const InstalledAioSets current{{"KV500001", {1, 1}}, {"KV500002", {1, 0}}};

    // The chart folder is the AIO set: it moves to the AIO slot.
    UpdateNotice notice = Run(overlay, "", Inputs(InstalledAioSets{}));
    // The map passed in is empty, so the first cell file already counts as new.
    EXPECT_EQ(notice.text, "Updates");
    EXPECT_EQ(notice.database, "AIO");
    // The one folder was passed as the chart folder but is reported only as the AIO folder.
    EXPECT_EQ(notice.folder, "");
    EXPECT_EQ(notice.alternativeFolder, overlay);
    EXPECT_EQ(Run(overlay, "", Inputs(current)).text, "");
    // The same set that gave "Updates" with an empty map gives nothing without a map, as it is not
    // compared at all.
    EXPECT_EQ(Run(overlay, "", Inputs()).text, "") << "no main view or no SENC support";

    // S-63 updates in the chart folder and AIO updates in the AIO folder.
    Contents("");
    // KV500001 is one update behind and KV500002 is missing from the map; either would be enough,
    // since AIO updates are reported without a count.
    notice = Run(set, overlay, Inputs(InstalledAioSets{{"KV500001", {1, 0}}}));
    EXPECT_EQ(notice.text, "2 new cells, AIO updates");
    // The S-63 finding comes first, so its database name stands for the whole notice.
    EXPECT_EQ(notice.database, "(S63-PM)");
    EXPECT_EQ(notice.folder, set);
    EXPECT_EQ(notice.alternativeFolder, overlay);
    notice = Run(set, overlay, Inputs(current));
    EXPECT_EQ(notice.text, "2 new cells");
    EXPECT_EQ(notice.alternativeFolder, "") << "an AIO folder without updates is emptied";
}

// The counting rules on analysed sets made by hand: cancellations, re-issues and dates.
TEST(UpdateCounts, CellsAgainstTheInstalledState)
{
    // The default issue date equals the one in the installed rows. Equal dates pass, so the cases
    // turn on edition and update unless they give another date.
    auto cell = [](const char* file, int32_t edition, int32_t update, double issued = 45000) {
        S63_Cell c;
        c.fileName = file;
        c.filePath = std::string("/m/") + file;
        c.edition = edition;
        c.update = update;
        c.issueDate = issued;
        c.noIssueDate = false;
        return c;
    };
    auto row = [](int32_t edition, int32_t update, int32_t baseEdition, int32_t baseUpdate) {
        chartimport::S57_VerifyData r;
        r.edition = edition;
        r.update = update;
        r.baseEdition = baseEdition;
        r.baseUpdate = baseUpdate;
        r.issueDate = 45000;
        r.updateDate = 1.0;
        return r;
    };
    // GB1 has update 3 on a base cell with update 0. The gap separates the two comparisons: a
    // re-issue is measured against 0, an ordinary update against 3.
    const chartimport::DatabaseStateMap installed{{"GB1", row(2, 3, 2, 0)}, {"GB2", row(1, 0, 1, 0)}};
    // GB1.000 at 2/2 is news because the base cell has update 0, while 1/5 is not, as edition 1 is
    // below 2. GB1.000 at 2/0 has no update number and goes through the ordinary comparison, where
    // 0 is not above 3. GB1.004 at 2/4 counts with date 45000 but not with 44000, which is before
    // the installed date.
    const struct {
        const char* what;
        std::vector<S63_Cell> cells;
        int32_t added, updated;
    } cases[] = {
        {"three new", {cell("GB3.000", 1, 0), cell("GB4.000", 1, 0), cell("GB5.000", 1, 0)}, 3, 0},
        {"a base cell and its update count once", {cell("GB3.000", 1, 0), cell("GB3.001", 1, 1)}, 1, 0},
        {"a cancellation of a cell not installed takes it out", {cell("GB3.000", 1, 0), cell("GB3.001", 0, 1)}, 0, 0},
        {"a cancellation of an installed cell is an update", {cell("GB2.002", 0, 2)}, 0, 1},
        {"a re-issue against the base cell, not UPDN", {cell("GB1.000", 2, 2)}, 0, 1},
        {"a re-issue the base cell already has", {cell("GB1.000", 2, 0)}, 0, 0},
        {"an older re-issue", {cell("GB1.000", 1, 5)}, 0, 0},
        {"the installed update again", {cell("GB1.003", 2, 3)}, 0, 0},
        {"the next update", {cell("GB1.004", 2, 4)}, 0, 1},
        {"an update issued before the installed one", {cell("GB1.004", 2, 4, 44000)}, 0, 0},
        {"a cell without a file in the set", {[&] { S63_Cell c = cell("GB3.000", 1, 0); c.filePath.clear(); return c; }()}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chartimport::S63_CD set;
        // Keyed by file name, so GB3.000 and GB3.001 are two entries and the count itself has to
        // merge them into one cell.
        for (const S63_Cell& one : c.cells) set.cells[one.fileName] = one;
        const CellCounts counts = CountS63Updates(set, installed);
        EXPECT_EQ(counts.newCells, c.added);
        EXPECT_EQ(counts.updatedCells, c.updated);
    }

    const InstalledAioSets aio{{"GB1", {2, 3}}};
    auto aioFound = [&](std::vector<S63_Cell> cells) {
        chartimport::S63_CD set;
        for (const S63_Cell& one : cells) set.cells[one.fileName] = one;
        return HasAioUpdates(set, aio);
    };
    EXPECT_FALSE(aioFound({cell("GB1.003", 2, 3)}));
    EXPECT_TRUE(aioFound({cell("GB1.004", 2, 4)}));
    // Update 1 is below the installed 3 and still counts, unlike in the S-63 count, where a
    // re-issue is compared with the base cell.
    EXPECT_TRUE(aioFound({cell("GB1.000", 2, 1)})) << "a re-issue";
    EXPECT_TRUE(aioFound({cell("GB1.004", 0, 4)})) << "a cancellation";
    EXPECT_TRUE(aioFound({cell("GB9.000", 1, 0)})) << "a new data set";

    // Execute takes the empty text as no finding, so zero counts must not produce words.
    EXPECT_EQ(CellCountFinding({0, 0}), "");
    EXPECT_EQ(CellCountFinding({3, 0}), "3 new cells");
    EXPECT_EQ(CellCountFinding({0, 2}), "2 updated cells");
    EXPECT_EQ(CellCountFinding({3, 2}), "3 new, 2 updated cells");
}

// The monitor's thread: `started` at once, the finding on the main thread, one run at a time,
// and a stop that gives back what `started` took.
TEST_F(UpdateMonitorTest, TheMonitorRunsOneRunAtATimeAndStopsItsThread)
{
    const std::string set = ExchangeSet("medium");
    Contents("");
    // The inputs are built anew at each Start, on the thread that calls it.
    UpdateMonitor monitor([this] { return Inputs(); });
    int started = 0, finished = 0;
    UpdateNotice found;
    monitor.Start(set, "", [&] { ++started; }, [&](const UpdateNotice& notice) {
        ++finished;
        found = notice;
    });
    // Dropped even if the first thread has already finished: the run counts as running until its
    // queued end is processed, and no events have been processed yet. Neither callback of this
    // call is used.
    monitor.Start(set, "", [&] { ++started; }, [&](const UpdateNotice&) { ++finished; });
    EXPECT_EQ(started, 1) << "a second run waits for none";
    // The result arrives only through the event loop, so the test must pump events; the deadline
    // keeps a lost result from hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (finished == 0 && std::chrono::steady_clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(found.text, "2 new cells");
    EXPECT_FALSE(monitor.Running());

    // Stopped before its end was delivered: `finished` comes once, with nothing found.
    monitor.Start(set, "", [&] { ++started; }, [&](const UpdateNotice& notice) {
        ++finished;
        found = notice;
    });
    // Whether the thread was still working or had already queued its end, Stop joins it and calls
    // finished itself before it returns.
    monitor.Stop();
    EXPECT_EQ(finished, 2);
    // The empty notice has replaced the "2 new cells" left by the first run.
    EXPECT_EQ(found.text, "");
    // Gives an end that was queued before the stop its chance to arrive; it finds the run already
    // ended and does not call finished again.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished, 2) << "a queued end of the stopped run is not delivered";
}

}  // namespace
}  // namespace korvan::chartloading
