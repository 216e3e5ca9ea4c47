// The S-57 importer on the chart engine's catalogue manager, with a recorder in the place of
// the chart loading thread: generated cells (one the engine cannot read), the S-58 cell with
// warnings and the NOAA cell with its updates; the operator's Continue, Skip and Stop, the cell
// results, the import log and the ".LLL" logs, the marker of an unfinalized database (also after
// a kill in the middle of an import), and the events as the catalogue manager sends them.
#include <gtest/gtest.h>

#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using win::Variant;

// Exercises S57Importer in two ways: whole imports that run the engine on files on disk, and
// hand-built argument vectors passed straight to OnEvent. The fixture connects the importer to a
// scripted Recorder and to lists of log lines, messages and statuses, which the tests compare
// after a step. What an import leaves in the database folder, the marker and the cell logs, is
// read back from disk. TheS63Manager and ChartLoadProgress are process-wide pointers to objects of
// the running test, so they are cleared again before those objects go. The kill tests fork, so
// that the parent can inspect what a dead child left behind.
constexpr const char* kDatabase = "(S57-test)";

// The chart loading thread as the importer sees it: records the cells and answers each error
// report with the next scripted answer (Continue once the script is used up).
struct Recorder final : LoadThreadForImport {
    // Used up from the front, one per report: a script of one answer decides the first report, and
    // later reports get kReportContinue.
    std::vector<ErrorReportAnswer> answers;
    std::vector<std::string> asked, loaded, notLoaded;

    void AddCellNotLoaded(const std::string& cell) override { notLoaded.push_back(cell); }
    void AddCellLoaded(const std::string& cell) override { loaded.push_back(cell); }
    ErrorReportAnswer ShowErrorReport(const std::string& report, const std::string& cell) override
    {
        // Only the first line of the report is kept, so a critical report on KV0JUNK1 is recorded
        // as "KV0JUNK1: Critical Errors:". Without a line break find gives npos and substr keeps
        // the whole text.
        asked.push_back(cell + ": " + report.substr(0, report.find('\n')));
        if (answers.empty()) return kReportContinue;
        // Copied before the erase, which would leave a reference to the first element pointing at
        // something else.
        const ErrorReportAnswer next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    void SetVerificationCode(int32_t) override {}
    void ReportStateProgress(int32_t, int32_t) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

// Every line gets a closing line break, the last one too, so a search for a text plus "\n" also
// proves that the line ends there.
std::string Joined(const std::vector<std::string>& lines)
{
    return std::accumulate(lines.begin(), lines.end(), std::string(), [](std::string a, const std::string& b) {
        return a + b + "\n";
    });
}

class S57ImporterTest : public ::testing::Test {
protected:
    // The members are built in the order of their declaration, so home exists when manager takes
    // its path. The clock lambda reads `now` at each call, so a test moves the importer's time by
    // assigning to it.
    S57ImporterTest() : manager(home.path()), importer([this] { return now; })
    {
        EXPECT_GE(ce::EngineInstall::ensureInstalled(), 0);
        fs::create_directories(home / "S63SYS");
        TheS63Manager = &manager;
        // The empty last part adds a trailing separator. CellLog needs it, because it appends the
        // cell name to this string directly.
        databaseFolder = (ce::EngineInstall::databasesFolder() / kDatabase / "").string();
        EXPECT_EQ(importer.Initialize(), win::S_OK);
        importer.LoadThread = &recorder;
        // Both flags are folded into the text: a stamped line starts with "T " and an indented one
        // with two spaces. One string comparison then checks the wording and the flags together.
        importer.OnLog = [this](const std::string& text, bool stamped, bool indented) {
            log.push_back((stamped ? "T " : "") + std::string(indented ? "  " : "") + text);
        };
        importer.OnMessage = [this](const std::string& text, bool, bool) { messages.push_back(text); };
        importer.OnCellStatus = [this](const std::string& text) { statuses.push_back(text); };
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while
    // manager still exists.
    ~S57ImporterTest() override { TheS63Manager = nullptr; }

    // A folder of the generated cells' files whose names begin with `cell`.
    fs::path GeneratedCell(const std::string& cell)
    {
        // The cells are generated once per test, on the first call, and then copied by name
        // prefix: "KV500001" takes the base cell and its update. copy_file throws when the target
        // exists, so a test may ask for each cell only once.
        const fs::path all = home / "generated";
        if (!fs::exists(all)) s57gen::writeTestCells(all);
        const fs::path folder = home / "cells" / cell;
        fs::create_directories(folder);
        for (const auto& e : fs::directory_iterator(all))
            if (e.path().filename().string().starts_with(cell)) fs::copy_file(e.path(), folder / e.path().filename());
        return folder;
    }
    fs::path UnreadableCell()
    {
        // The file has the name of a base cell but plain text inside, so the failure comes from
        // reading the content and not from a missing file.
        return home.write("cells/KV0JUNK1/KV0JUNK1.000", "this is not an ISO 8211 file").parent_path();
    }
    bool Import(const fs::path& folder, const std::string& cell, int32_t verifyCode = 0)
    {
        return importer.Import((folder / "").string(), kDatabase, cell, databaseFolder, verifyCode);
    }
    std::string CellLog(const std::string& cell) const { return korvan::test::readFile(databaseFolder + cell + ".LLL"); }
    fs::path Marker() const { return fs::path(databaseFolder) / "sorna-updating.dat"; }

    // Must stay the first member: manager is built from its path, and as members are destroyed in
    // reverse order the folder outlives the manager and the importer.
    korvan::test::TempProgramFolder home;
    S63Manager manager;
    // Counted in days, so a minute is 1/1440, as the finalization test uses it.
    double now = 45000.0;
    S57Importer importer;
    Recorder recorder;
    std::string databaseFolder;
    std::vector<std::string> log, messages, statuses;
};

TEST_F(S57ImporterTest, ACellThatCannotBeReadIsAskedAbout)
{
    // Continue is the one answer that makes Import return false: the import goes on and fails on
    // the unreadable file. Skip and Stop return true, as the operator has dealt with the cell, yet
    // the cell still counts as not loaded in all three cases.
    const struct {
        ErrorReportAnswer answer;
        bool result;
        const char* decision;
        const char* lastLog;
    } cases[] = {
        {kReportContinue, false, "(Import of file continued)",
         "T Import aborted, error message: Import cancelled due to critical errors in the S57 system components or import data."},
        {kReportSkip, true, "(Import of file was skipped)", "T KV0JUNK1 NOT loaded"},
        {kReportStop, true, "(Import was stopped)", "T KV0JUNK1 NOT loaded"},
    };
    const fs::path cell = UnreadableCell();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decision);
        // Each case starts from empty records; otherwise the searches below could be satisfied by
        // text from the case before.
        log.clear();
        statuses.clear();
        // Assigned in place, so the importer's LoadThread pointer stays valid.
        recorder = {};
        recorder.answers = {c.answer};
        // The cell log is a file and outlives the loop round, so it is removed for the same reason
        // as the lists are cleared.
        fs::remove(databaseFolder + "KV0JUNK1.LLL");
        EXPECT_EQ(Import(cell, "KV0JUNK1"), c.result);
        // An assertion that ends the test, because the next line reads element 0.
        ASSERT_EQ(recorder.asked.size(), 1u);
        EXPECT_EQ(recorder.asked[0], "KV0JUNK1: Critical Errors:");
        EXPECT_EQ(recorder.notLoaded, std::vector<std::string>{"KV0JUNK1"});
        EXPECT_TRUE(recorder.loaded.empty());
        EXPECT_EQ(statuses.back(), "NOT loaded (See Log)");
        const std::string all = Joined(log);
        EXPECT_NE(all.find("T KV0JUNK1 Errors/Warnings:\n  --------------------------------------------\n"),
                  std::string::npos) << all;
        EXPECT_NE(all.find(std::string("  ") + c.decision + "\n"), std::string::npos) << all;
        EXPECT_EQ(log.back(), c.lastLog);
        const std::string cellLog = CellLog("KV0JUNK1");
        // The file on disk uses "\r\n" line ends, whereas the lines collected through OnLog carry
        // none and get "\n" from Joined.
        EXPECT_NE(cellLog.find(" Starting Import for KV0JUNK1\r\nImport Errors/Warnings:\r\n" + std::string(44, '-')),
                  std::string::npos) << cellLog;
        EXPECT_NE(cellLog.find(std::string(c.decision) + "\r\n" + std::string(44, '-') + "\r\nNOT loaded\r\n\r\n"),
                  std::string::npos) << cellLog;
        // The three cases share one database folder, so this also shows that no earlier round left
        // a marker.
        EXPECT_FALSE(fs::exists(Marker())) << "no import succeeded";
    }
}

TEST_F(S57ImporterTest, AGoodCellLoadsAndTheMarkerLastsUntilFinalized)
{
    // A load killed while it wrote the marker left the marker's temporary file.
    fs::path leftTemporary = Marker();
    // The += on a path appends without a separator, which gives "sorna-updating.dat.tmp" beside
    // the marker.
    leftTemporary += ".tmp";
    fs::create_directories(leftTemporary.parent_path());
    std::ofstream(leftTemporary) << "(S57-";
    EXPECT_EQ(importer.PrepareLoading(), win::S_OK);
    // The recorder's script is empty here, so the report is answered with Continue and the import
    // then fails.
    EXPECT_FALSE(Import(UnreadableCell(), "KV0JUNK1")) << "continued, then failed";
    EXPECT_FALSE(fs::exists(Marker())) << "written after a success only";
    EXPECT_FALSE(fs::exists(leftTemporary)) << "the next load removes what a killed one left";

    EXPECT_TRUE(Import(GeneratedCell("KV500001"), "KV500001"));
    EXPECT_EQ(recorder.loaded, std::vector<std::string>{"KV500001"});
    EXPECT_EQ(statuses.back(), "loaded successfully");
    EXPECT_EQ(log.back(), "T KV500001 loaded successfully");
    // The two phase lines are searched for anywhere in the log, because the failed import before
    // has already written lines to the same list.
    EXPECT_NE(std::find(log.begin(), log.end(), "T KV500001 S57 Verification"), log.end()) << Joined(log);
    EXPECT_NE(std::find(log.begin(), log.end(), "T KV500001 CM93/3 Compilation"), log.end()) << Joined(log);
    EXPECT_NE(CellLog("KV500001").find("Starting Import for KV500001\r\nLoaded successfully\r\n\r\n"), std::string::npos)
        << CellLog("KV500001");
    // The marker holds the database name and a line break. That is how the manager below can name
    // the unfinalized database without being told.
    EXPECT_EQ(korvan::test::readFile(Marker()), std::string(kDatabase) + "\r\n");
    EXPECT_FALSE(importer.NewDatabase);
    // The engine's own logs lie where the registry values Verifier and Converter say.
    EXPECT_NE(korvan::test::readFile(ce::EngineInstall::verifierLogFile()).find("Chart: KV500001.000"), std::string::npos);
    EXPECT_NE(korvan::test::readFile(ce::EngineInstall::compilerLogFile()).find("Loading chart KV500001.000"),
              std::string::npos);

    bool found = false;
    std::string database, folder;
    // Asked twice, before and after FinalizeDatabase, to show that the manager's answer follows
    // the marker and not some state kept from the import.
    EXPECT_EQ(manager.FindUnfinalizedDatabase(found, database, folder), kSuccess);
    EXPECT_TRUE(found);
    EXPECT_EQ(database, kDatabase);

    EXPECT_EQ(importer.FinalizeDatabase(kDatabase, databaseFolder, false), win::S_OK);
    EXPECT_FALSE(fs::exists(Marker()));
    EXPECT_EQ(manager.FindUnfinalizedDatabase(found, database, folder), kSuccess);
    EXPECT_FALSE(found);

    // Both calls are refused early, one for a folder that does not exist and one for an empty
    // database name. The last log line is therefore still the one of the successful import.
    EXPECT_FALSE(Import(home / "missing", "KV500001"));
    EXPECT_FALSE(importer.Import((GeneratedCell("KV500002") / "").string(), "", "KV500002", databaseFolder, 0));
    EXPECT_EQ(log.back(), "T KV500001 loaded successfully") << "nothing logged for a missing folder or name";
}

TEST_F(S57ImporterTest, ACancellationUpdateIsNotedInTheCellLog)
{
    // The verification code passed in is what brings the note into the cell log; the files are
    // those of an ordinary base cell, so the import itself still succeeds.
    EXPECT_TRUE(Import(GeneratedCell("KV500002"), "KV500002", kVerifyCodeCancellation));
    EXPECT_NE(CellLog("KV500002").find("INFO: This is a cell cancellation update.\r\nLoaded successfully\r\n"),
              std::string::npos) << CellLog("KV500002");
}

TEST_F(S57ImporterTest, TheCellWithWarningsIsAskedAboutAndLoaded)
{
    // The test is skipped, not failed, on a machine without the shared data.
    KORVAN_SHARED_DATA_OR_SKIP(folder, "s57/AA500003/ENC_ROOT");
    // Unlike the unreadable cell, Continue leads to success here, because the errors are not
    // critical. The operator is asked, and the result is "loaded with WARNINGS".
    recorder.answers = {kReportContinue};
    EXPECT_TRUE(Import(folder, "AA500003"));
    ASSERT_EQ(recorder.asked.size(), 1u);
    EXPECT_EQ(recorder.asked[0], "AA500003: Non critical errors:");
    EXPECT_EQ(statuses.back(), "loaded with WARNINGS (See Log)");
    EXPECT_EQ(log.back(), "T AA500003 loaded with Warnings");
    EXPECT_EQ(recorder.loaded, std::vector<std::string>{"AA500003"});
    EXPECT_NE(CellLog("AA500003").find("(Import of file continued)"), std::string::npos);
    EXPECT_NE(CellLog("AA500003").find("Loaded with Warnings\r\n\r\n"), std::string::npos);

    // With the simple verifier the engine reports only what keeps a cell from being read, and
    // the verification phase is not announced.
    manager.simpleVerifierInUse = true;
    EXPECT_EQ(importer.PrepareLoading(), win::S_OK);
    recorder = {};
    log.clear();
    EXPECT_TRUE(Import(folder, "AA500003"));
    EXPECT_TRUE(recorder.asked.empty());
    EXPECT_EQ(statuses.back(), "loaded successfully");
    // The first import did log this line, so the log had to be cleared above for its absence to
    // mean something.
    EXPECT_EQ(std::find(log.begin(), log.end(), "T AA500003 S57 Verification"), log.end()) << Joined(log);
}

TEST_F(S57ImporterTest, TheNoaaCellWithItsUpdates)
{
    KORVAN_SHARED_DATA_OR_SKIP(folder, "enc-noaa/US4MD81M");
    // With AutoDecide the importer answers reports itself. The empty `asked` list below proves
    // that the recorder was not consulted.
    importer.AutoDecide = true;
    EXPECT_EQ(importer.PrepareLoading(), win::S_OK);
    EXPECT_TRUE(Import(folder, "US4MD81M"));
    EXPECT_EQ(recorder.loaded, std::vector<std::string>{"US4MD81M"});
    EXPECT_TRUE(recorder.asked.empty()) << "decided without asking";
    // The status may be with or without warnings; the two checks together accept any text with
    // "loaded" except the one for a cell that was not loaded.
    EXPECT_NE(statuses.back().find("loaded"), std::string::npos);
    EXPECT_NE(statuses.back(), "NOT loaded (See Log)");
    EXPECT_TRUE(fs::exists(Marker()));
    EXPECT_EQ(importer.FinalizeDatabase(kDatabase, databaseFolder, true), win::S_OK);
    EXPECT_FALSE(fs::exists(Marker()));
    DatabaseStateMap cells;
    EXPECT_EQ(manager.ReadDatabaseCells(kDatabase, cells), kSuccess);
    // Has to end the test when the cell is missing: the map's operator[] on the next line would
    // insert an empty entry and hide the real cause.
    ASSERT_EQ(cells.count("US4MD81M"), 1u);
    // The update number read back from the database shows that the updates were applied on top of
    // the base cell, up to number 3.
    EXPECT_EQ(cells["US4MD81M"].update, 3);
}

// The program killed in the middle of an import: the marker of the first import stays, and the
// next start finds the database unfinalized.
TEST_F(S57ImporterTest, AKillMidImportLeavesTheDatabaseUnfinalized)
{
    const fs::path first = GeneratedCell("KV500001");
    const fs::path second = GeneratedCell("KV500002");
    // The pipe tells the parent when the child has reached the moment to be killed, so the test
    // does not depend on sleeping for a guessed time.
    int storing[2];
    ASSERT_EQ(pipe(storing), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path. A normal return would run the fixture's
    // destructors and the rest of the test program a second time, and remove the folder the parent
    // still needs.
    if (child == 0) {
        close(storing[0]);
        importer.PrepareLoading();
        if (!Import(first, "KV500001")) _exit(1);
        // Replaced only after the first import is complete, so the "compiling..." status of that
        // cell does not trigger the stop. The first import has then already written the marker.
        importer.OnCellStatus = [&](const std::string& status) {
            if (status != "compiling...") return;
            (void)!write(storing[1], "s", 1);  // storing the second cell when the kill comes
            // Holds the child inside the callback until the signal arrives, so the import cannot
            // go on to its end.
            pause();
        };
        Import(second, "KV500002");
        _exit(2);
    }
    // The parent must close its own copy of the write end. Otherwise read would block for ever
    // when the child ends without writing, instead of returning 0.
    close(storing[1]);
    char got = 0;
    const ssize_t read = ::read(storing[0], &got, 1);  // the end of the pipe when the child ends early
    close(storing[0]);
    // The child has not been waited for yet, so its process number cannot have been reused, even
    // if it ended early.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The raw wait status is printed: a child that left with _exit(1), as its first import failed,
    // shows as 256.
    ASSERT_EQ(read, 1) << "the import ended early: " << status;
    ASSERT_TRUE(fs::exists(Marker()));

    // A second manager on the same folder stands for the next program start; it knows nothing but
    // what is on disk.
    S63Manager next(home.path());
    bool found = false;
    std::string database, folder;
    EXPECT_EQ(next.FindUnfinalizedDatabase(found, database, folder), kSuccess);
    EXPECT_TRUE(found);
    EXPECT_EQ(database, kDatabase);
    EXPECT_EQ(folder, databaseFolder);
}

// First imports into a new database, each in a process of its own killed at a random moment:
// the database is then absent or opens (an import not finalized keeps its marker for the next
// start), never a store that answers with a failure, and the next import makes it whole. Run
// on its own, with the label "kills" (see CMakeLists.txt).
TEST_F(S57ImporterTest, DISABLED_FirstImportsKilledAtRandomLeaveNoDatabaseOrOneThatOpens)
{
    const fs::path cell = GeneratedCell("KV500001");
    const fs::path folder = ce::EngineInstall::databasesFolder() / kDatabase;
    // One complete first import with finalization. It runs in the children and, at the end, in the
    // parent, and is true only if both steps succeed.
    const auto load = [&] {
        importer.PrepareLoading();
        const bool imported = Import(cell, "KV500001");
        return imported && importer.FinalizeDatabase(kDatabase, databaseFolder, true) == win::S_OK;
    };
    // Each child is forked from a parent that has not imported anything yet, so every round begins
    // with the same fresh state in memory.
    const auto inChild = [&] {
        const pid_t child = fork();
        if (child == 0) _exit(load() ? 0 : 1);
        return child;
    };
    const auto wait = [](pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    };
    // The duration of one undisturbed run, fork included, sets the range for the random delays, so
    // the test adapts to the speed of the machine.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(wait(inChild()), 0) << "a whole first import";
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    // The fixed seed repeats the same delays relative to the measured time; where exactly a kill
    // lands still varies with scheduling.
    std::mt19937 rng(4471);
    const int wanted = korvan::test::fuzzRounds(60);
    int kills = 0, absent = 0;
    // A child may finish before its kill and is then not counted, so there are more rounds than
    // wanted kills. For 60 wanted kills the loop gives up after 240 rounds.
    for (int round = 0; kills < wanted && round < 4 * wanted; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(folder);
        const pid_t child = inChild();
        // Most kills in the first tenth, where the store is made.
        const auto span = round % 2 == 0 ? whole.count() / 10 : whole.count();
        // With a whole import of 200000 microseconds, even rounds wait 0 to 20000 and odd ones 0
        // to 200000. The + 1 includes the upper bound and keeps the divisor from being zero.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (span + 1)));
        kill(child, SIGKILL);
        // Waiting comes before the checks: only when the child is gone are the files on disk at
        // rest. A child that ended by itself is not signalled and adds no kill.
        if (WIFSIGNALED(wait(child))) ++kills;
        ce::EngineInstall install;
        std::shared_ptr<ce::Database> db;
        const win::HRESULT opened = install.open(kDatabase, db);
        // E_INVALIDARG is the answer for a database that is not there. Any other failure means a
        // half-made store was left in place, and the test ends at once.
        ASSERT_TRUE(opened == win::S_OK || opened == win::E_INVALIDARG) << std::hex << opened;
        int32_t count = 0;
        ASSERT_EQ(install.count(count), win::S_OK);
        // One other database is listed throughout, so the count is 2 with the test database and 1
        // without it. The list and open must agree on whether it exists.
        EXPECT_EQ(count, opened == win::S_OK ? 2 : 1) << "listed when it opens";
        if (opened != win::S_OK) ++absent;
    }
    // For 60 wanted kills at least 54 must have hit a running child, or the rounds proved too
    // little.
    EXPECT_GE(kills, wanted * 9 / 10);
    // At least one kill must have come before the store existed, which shows that the early phase
    // was really reached.
    EXPECT_GT(absent, 0);

    // The folder is not cleared first, so this import starts from whatever the last killed child
    // left.
    ASSERT_TRUE(load()) << "the next import";
    std::shared_ptr<ce::Database> db;
    ASSERT_EQ(ce::EngineInstall().open(kDatabase, db), win::S_OK);
    DatabaseStateMap cells;
    EXPECT_EQ(manager.ReadDatabaseCells(kDatabase, cells), kSuccess);
    EXPECT_EQ(cells.count("KV500001"), 1u);
    // Starts as true, so the expectation below holds only if the call really sets it to false.
    bool found = true;
    std::string database, unfinalized;
    EXPECT_EQ(manager.FindUnfinalizedDatabase(found, database, unfinalized), kSuccess);
    EXPECT_FALSE(found);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
    }
}

TEST_F(S57ImporterTest, EventsOfTheWrongShape)
{
    std::vector<Variant> none;
    // Three kinds of refusal have their own codes: no argument list, an unknown event number, and
    // an argument of the wrong type.
    EXPECT_EQ(importer.OnEvent(kEventCellResult, nullptr), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(importer.OnEvent(7, &none), DISP_E_MEMBERNOTFOUND);
    std::vector<Variant> numberFirst{Variant(int32_t(1)), Variant("KV500001"), Variant(int32_t(0)), Variant(int32_t(0))};
    EXPECT_EQ(importer.OnEvent(kEventCellResult, &numberFirst), win::DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(statuses.empty()) << "changes nothing";
    std::vector<Variant> phase{Variant(int32_t(4))};
    EXPECT_EQ(importer.OnEvent(kEventPhase, &phase), win::DISP_E_TYPEMISMATCH);
    std::vector<Variant> ignored{Variant("a"), Variant("b"), Variant(int32_t(3))};
    EXPECT_EQ(importer.OnEvent(kEventFileText, &ignored), win::S_OK);
    // The shape is right, so the event is accepted with S_OK, but the cell name would lead out of
    // the database folder and no status is sent.
    std::vector<Variant> outside{Variant("x"), Variant("../../KV500001"), Variant(int32_t(0)), Variant(int32_t(0))};
    EXPECT_EQ(importer.OnEvent(kEventCellResult, &outside), win::S_OK);
    EXPECT_TRUE(statuses.empty()) << "a name with folder parts is refused";
}

TEST_F(S57ImporterTest, CellResultsByTheirFlags)
{
    // Adding 0x10000000 to 0x80000000 turns "loaded with ERRORS" into "NOT loaded". CellSkipped
    // outweighs the flags: 0x20000000 alone is a success, but not for a skipped cell. The last row
    // gives an empty status text.
    const struct {
        uint32_t flags;
        bool skipped;
        const char* status;
    } cases[] = {
        {0x20000000, false, "loaded successfully"},     {0x00000000, false, "loaded successfully"},
        {0x60000000, false, "loaded with WARNINGS (See Log)"}, {0x80000000, false, "loaded with ERRORS (See Log)"},
        {0x90000000, false, "NOT loaded (See Log)"},    {0x20000000, true, "NOT loaded (See Log)"},
        {0x00000001, false, ""},
    };
    // No Import runs in this test, so the folder it would otherwise be given is set and created by
    // hand.
    importer.DatabaseFolder = databaseFolder;
    fs::create_directories(databaseFolder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        importer.CellSkipped = c.skipped;
        // The event carries a signed 32-bit number, so flags with the top bit set arrive as
        // negative values and must still be recognised.
        std::vector<Variant> args{Variant("KV500001"), Variant("KV500001"), Variant(int32_t(0)),
                                  Variant(static_cast<int32_t>(c.flags))};
        EXPECT_EQ(importer.OnEvent(kEventCellResult, &args), win::S_OK);
        EXPECT_EQ(statuses.back(), c.status);
    }
}

TEST_F(S57ImporterTest, ReportsOfNorwegianCellsHideTwoKnownWarnings)
{
    // The two warnings differ in letter case and in line ends, "\r\n" and "\n", so the filter must
    // cope with both. The "Chart:" line is missing from both expected logs.
    const std::string report = "Non critical errors:\nChart: NO4D0613.000\r\n"
                               "Error: [LG0101]  meaningless value of 'watlev' in <Underwater/awash rock>\r\n"
                               "error: [lg0063] (T1553) value of 'scamin' is above compilation scale (object is invisible)\n";
    importer.DatabaseFolder = databaseFolder;
    fs::create_directories(databaseFolder);
    importer.AutoDecide = true;
    // The same report is sent under two names that differ only in their first two letters, so the
    // name alone decides whether the warnings are hidden.
    for (const char* cell : {"NO4D0613", "GB4D0613"}) {
        SCOPED_TRACE(cell);
        log.clear();
        importer.CellName = cell;
        std::vector<Variant> args{Variant(int32_t(ce::import::kMsgWarnings)), Variant(std::string(cell) + ".000"),
                                  Variant(report), Variant(int32_t(ce::import::kAnswerContinue))};
        EXPECT_EQ(importer.OnEvent(kEventMessage, &args), win::S_OK);
        const bool norwegian = std::string(cell) == "NO4D0613";
        const std::vector<std::string> expected =
            norwegian ? std::vector<std::string>{"T NO4D0613 Errors/Warnings:", "  " + std::string(44, '-'),
                                                 "  Non critical errors:", "  (2 insignificant warnings were supressed)",
                                                 "  (Import of file continued)"}
                      : std::vector<std::string>{"T GB4D0613 Errors/Warnings:", "  " + std::string(44, '-'),
                                                 "  Non critical errors:",
                                                 "  Error: [LG0101]  meaningless value of 'watlev' in <Underwater/awash rock>",
                                                 "  error: [lg0063] (T1553) value of 'scamin' is above compilation scale (object is invisible)",
                                                 "  (Import of file continued)"};
        EXPECT_EQ(log, expected);
    }
}

TEST_F(S57ImporterTest, DecisionsWithoutAsking)
{
    // For critical errors the proposal is turned round: Continue becomes Skip, and Stop becomes
    // Continue. For non critical errors it is kept. Every row sends kMsgErrors, so the heading in
    // the text makes the difference.
    const struct {
        const char* heading;
        int32_t proposal;
        int32_t answer;
    } cases[] = {
        {"Critical Errors:", ce::import::kAnswerContinue, ce::import::kAnswerSkip},
        {"Critical Errors:", ce::import::kAnswerStop, ce::import::kAnswerContinue},
        {"Non critical errors:", ce::import::kAnswerContinue, ce::import::kAnswerContinue},
        {"Non critical errors:", ce::import::kAnswerSkip, ce::import::kAnswerSkip},
    };
    importer.DatabaseFolder = databaseFolder;
    fs::create_directories(databaseFolder);
    importer.AutoDecide = true;
    importer.CellName = "KV500001";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heading) + std::to_string(c.proposal));
        // The first row sets the flag and the second expects it unset, so it is reset for each
        // row.
        importer.CellSkipped = false;
        std::vector<Variant> args{Variant(int32_t(ce::import::kMsgErrors)), Variant("KV500001.000"),
                                  Variant(std::string(c.heading) + "\nsomething\n"), Variant(c.proposal)};
        EXPECT_EQ(importer.OnEvent(kEventMessage, &args), win::S_OK);
        // The last argument works both ways: it brings the engine's proposal and takes back the
        // importer's answer.
        EXPECT_EQ(*args[3].Get<int32_t>(), c.answer);
        EXPECT_EQ(importer.CellSkipped, c.answer != ce::import::kAnswerContinue);
    }
    EXPECT_TRUE(recorder.asked.empty());
}

TEST_F(S57ImporterTest, FinalizationProgressEstimatesTheRemainingTime)
{
    S63_ProgressData progress;
    ChartLoadProgress = &progress;
    const double minute = 1.0 / 1440.0;
    // The estimate counts from the first report: 10 to 20 percent took 6 minutes, so the remaining
    // 80 percent need 8 times 6, or 48. Without progress since the first report there is no
    // estimate, and a percentage that is no number gives "Please wait...".
    const struct {
        double at;  // minutes after the first report
        const char* percent;
        const char* detail;
    } cases[] = {
        {0, "10", "Estimating remaining time..."},
        {1, "10", ""},
        {6, "20", "Estimated time remaining: 48 minutes"},
        {7, "100", "Please wait..."},
        {8, "many", "Please wait..."},
    };
    const double start = now;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Set from the fixed start and not added up, so each row's time is independent of the rows
        // before it.
        now = start + c.at * minute;
        std::vector<Variant> args{Variant(int32_t(ce::import::kMsgFinalizeProgress)), Variant(""), Variant(c.percent),
                                  Variant(int32_t(5))};
        EXPECT_EQ(importer.OnEvent(kEventMessage, &args), win::S_OK);
        // The 5 sent in the answer argument must come back as 0.
        EXPECT_EQ(*args[3].Get<int32_t>(), 0);
        const S63_ProgressData::Snapshot shown = progress.TakeProgress();
        EXPECT_TRUE(shown.changed);
        EXPECT_EQ(shown.status, "Finalizing import...");
        EXPECT_EQ(shown.detail, c.detail);
        EXPECT_EQ(shown.total, 100);
    }
    // The pointer refers to a local object. The checks above are all EXPECT and do not leave the
    // test early, so this line is reached even after a failed one.
    ChartLoadProgress = nullptr;
}

TEST_F(S57ImporterTest, CatalogueAndAgencyLookups)
{
    home.write("media/ENC_ROOT/CATALOG.031", "x");
    std::string folder = (home / "media" / "").string();
    EXPECT_TRUE(importer.FindCatalogFile(folder));
    // The argument is changed in place to the folder that holds the catalogue, here one level
    // down, and SourceFolder takes the same value. When nothing is found the string stays as it
    // was.
    EXPECT_EQ(folder, (home / "media" / "ENC_ROOT" / "").string());
    EXPECT_EQ(importer.SourceFolder, folder);
    std::string empty = (home / "cells" / "").string();
    fs::create_directories(empty);
    EXPECT_FALSE(importer.FindCatalogFile(empty));
    EXPECT_EQ(empty, (home / "cells" / "").string());

    EXPECT_FALSE(importer.GetAgencyName(550).empty()) << "the NOAA";
    // A name that was found is kept in AgencyNames; the unknown code below must leave the size at
    // 1.
    EXPECT_EQ(importer.AgencyNames.size(), 1u);
    EXPECT_EQ(importer.GetAgencyName(65000), "");
    EXPECT_EQ(importer.AgencyNames.size(), 1u) << "an unknown code is not kept";
}

}  // namespace
}  // namespace korvan::chartimport
