// The SENC install manager against the program's SENC worker and our chart toolkit's builder:
// installs and validations polled to their end as the window's Navtor timer polls them, what
// the processing page and the import log show, the media record, aborts, and the texts of the
// toolkit's results and messages.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/test/ForwardingBuilderManager.h"
#include "chartloading/install/InstallWindow.h"
#include "chartloading/install/JobEndWait.h"
#include "chartloading/install/NavtorInstallManager.h"
#include "chartloading/install/SdkResultText.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "tests/TestSupport.h"
#include "tools/navstickgen/NavStick.h"
#include "tools/s57gen/TestCells.h"
#include "tools/s63gen/ExchangeSet.h"

namespace korvan::chartloading {
namespace {

namespace fs = std::filesystem;

// The processing page as the manager drives it.
struct PageRecord final : InstallWindow {
    // Lines of the latest job, since both start calls clear them; the progress values, errors and
    // counters below run on across jobs within a test.
    std::vector<std::string> memo;
    std::vector<int> progress;
    std::string stage;
    std::vector<std::string> errors;
    bool spinner = false, timer = false, ended = false;
    int spins = 0, reattached = 0;

    void ShowInstallStart() override { memo.clear(), spinner = true, ended = false; }
    void ShowValidationStart() override { memo.clear(), spinner = true, ended = false; }
    void AddMemoLine(const std::string& text, bool) override { memo.push_back(text); }
    void SetStageText(const std::string& text) override { stage = text; }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void AdvanceSpinner() override { ++spins; }
    void HideSpinner() override { spinner = false; }
    void RunPollTimer(bool run) override { timer = run; }
    void ShowJobEnd() override { ended = true; }
    void ReattachLoadedDatabase() override { ++reattached; }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    // Matches a whole line, not a part of one, so the expected text must be exact.
    bool Has(const std::string& line) const { return std::find(memo.begin(), memo.end(), line) != memo.end(); }
};

// Gives each test its own program folder, toolkit facade, worker and manager, wired together as in
// the program but with a recorded page in place of the window. Tests start a job on the manager,
// poll it to its end and then look at the page, the log and the database folder.
class NavtorInstallManagerTest : public ::testing::Test {
protected:
    NavtorInstallManagerTest() : imports(home.path())
    {
        sdk::WriteToolkitConfiguration(home.path());
        fs::create_directories(home / "S63SYS");
        // The set keeps a pointer back to the import manager, which therefore has to stay where it
        // is for the whole test.
        imports.currentSet.manager = &imports;
        EXPECT_GE(imports.LoadBaseListing(), 0);
        cells = s57gen::writeTestCells(home / "cells");
        authority = std::make_unique<s63gen::TestAuthority>(s63gen::WriteTestAuthority(home / "authority"));
        facade = std::make_unique<sorna::NavtorS63Manager>(sorna::NarrowToWide((home / "S63SYS/CERT").string()));
        sorna::PublishNavtorS63Manager(facade.get());
        worker = std::make_unique<sorna::TProcessSENCThread>();
        manager = std::make_unique<NavtorInstallManager>(worker.get(), &imports, &page);
    }
    ~NavtorInstallManagerTest() override
    {
        // The order matters: the manager goes first because its destructor still uses the worker,
        // and the worker goes before the facade because its jobs build through the facade's
        // builder. The facade is withdrawn from publication before it is destroyed, so that no
        // dangling pointer stays published.
        manager.reset();
        worker.reset();
        sorna::PublishNavtorS63Manager(nullptr);
        facade.reset();
        // The geodatabase is one instance for the whole process, so it is released here rather
        // than carried into the next test, which has a different home folder.
        sorna::NavtorGeodatabase::Instance().Release();
    }

    // Writes a signed exchange set of the fixture's cells under the home folder and returns its
    // path. Sets with different leaf names hold the same cells.
    std::string ExchangeSet(const std::string& leaf)
    {
        s63gen::WriteExchangeSet(s63gen::SignedSetPlan(home / leaf, cells, *authority));
        return (home / leaf).string();
    }

    // The window's Navtor timer, quicker: polls until the job's end has been handled.
    void PollToTheEnd() { PollToTheEnd(*manager); }
    static void PollToTheEnd(NavtorInstallManager& polled)
    {
        // The limit turns a job that never ends into a failed test instead of a hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!polled.Finished() && std::chrono::steady_clock::now() < until) {
            polled.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal assertion leaves just this function; the calling test goes on and reports its
        // own failures after it.
        ASSERT_TRUE(polled.Finished());
    }

    // The set built into its database and polled to the end: the cells the database holds.
    std::vector<std::string> BuildOnce(const std::string& set)
    {
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // On a failure the result is an empty list, which is why callers assert that it is not
        // empty before they compare with it.
        EXPECT_EQ(manager->StartInstall(0, {set}, "", "", {}, logPath(), {}), 0u);
        PollToTheEnd();
        const auto built = sdk::gdb::ReadRootCatalog(home / "geodatabase/S63-PRIMAR");
        EXPECT_TRUE(built);
        return built ? built->cells : std::vector<std::string>{};
    }
    // The database still holds those cells and no half-built database lies beside it.
    void ExpectStillWhole(const std::vector<std::string>& cellsBefore) const
    {
        const auto after = sdk::gdb::ReadRootCatalog(home / "geodatabase/S63-PRIMAR");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->cells, cellsBefore);
        // A build works in a folder whose name begins with a dot, beside the finished databases,
        // so any such name found after a job is a leftover.
        for (fs::directory_iterator it(home / "geodatabase"), end; it != end; ++it)
            EXPECT_FALSE(it->path().filename().string().starts_with(".")) << "no half-built database is left";
    }

    std::vector<std::string> LogLines() const
    {
        std::ifstream in(logPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // Takes off the carriage return that getline leaves on a line ended by CR LF, so that
            // an empty log line compares equal to "".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    std::string logPath() const { return (home / "Log/S63Import test.log").string(); }

    test::TempProgramFolder home;
    chartimport::S63Manager imports;
    std::vector<fs::path> cells;
    std::unique_ptr<s63gen::TestAuthority> authority;
    std::unique_ptr<sorna::NavtorS63Manager> facade;
    std::unique_ptr<sorna::TProcessSENCThread> worker;
    PageRecord page;
    std::unique_ptr<NavtorInstallManager> manager;
};

TEST_F(NavtorInstallManagerTest, AnExchangeSetIsBuiltLoggedAndRecordedAsInstalled)
{
    const std::string set = ExchangeSet("set");
    // The install records the import manager's current set as installed, so the set has to be read
    // into it before the job starts.
    ASSERT_GE(imports.currentSet.Read(set, false, false, false), 0);
    const std::string start = "Starting install of Navtor SENC database (" + set + ")";
    ASSERT_EQ(manager->StartInstall(0, {set}, "", "", {start}, logPath(), {set}), 0u);
    EXPECT_TRUE(page.timer);
    EXPECT_TRUE(page.spinner);
    // No poll has run yet, so this is the text shown before the listener has reported any stage.
    EXPECT_EQ(page.stage, "Unknown stage");
    PollToTheEnd();

    EXPECT_EQ(page.stage, "Completed successfully");
    EXPECT_FALSE(page.timer);
    EXPECT_FALSE(page.spinner);
    EXPECT_TRUE(page.ended);
    EXPECT_EQ(page.reattached, 1);
    EXPECT_EQ(page.progress.back(), 100);
    EXPECT_TRUE(page.Has(start));
    EXPECT_TRUE(page.Has("Processing source ENC database")) << "stage texts are shown";
    EXPECT_TRUE(page.Has("Reloading database"));
    EXPECT_FALSE(page.Has("Starting import of " + set)) << "a single source is not announced";
    EXPECT_TRUE(page.errors.empty());
    EXPECT_TRUE(sdk::gdb::ReadRootCatalog(home / "geodatabase/S63-PRIMAR"));
    EXPECT_EQ(imports.installedMedia.entries.size(), 1u) << "the exchange set is recorded as installed";

    // The log: stamped lines, the result, three empty lines at the end; no problem report.
    const std::vector<std::string> log = LogLines();
    // Five is the least that the checks below need: the start line, the result and three empty
    // lines. It also keeps the index size() - 4 from wrapping round.
    ASSERT_GE(log.size(), 5u);
    const std::regex stamped(R"(\d\d\.\d\d\.\d\d \d\d:\d\d .+)");
    EXPECT_TRUE(std::regex_match(log.front(), stamped)) << log.front();
    // The stamp takes 15 characters: 8 for the date, a blank, 5 for the time and another blank.
    // The text of the line begins right after it.
    EXPECT_EQ(log.front().substr(15), start);
    // The result is the last line before the three empty ones: in a log of 10 lines it has index
    // 6, and the empty lines have 7 to 9.
    EXPECT_EQ(log[log.size() - 4].substr(15), "Completed successfully");
    for (size_t i = log.size() - 3; i < log.size(); ++i) EXPECT_EQ(log[i], "");
    for (const std::string& line : log) EXPECT_EQ(line.find("----"), std::string::npos);
}

TEST_F(NavtorInstallManagerTest, SourcesAreAnnouncedAndOtherKindsAreNotRecorded)
{
    const std::string first = ExchangeSet("first");
    const std::string second = ExchangeSet("second");
    ASSERT_GE(imports.currentSet.Read(first, false, false, false), 0);
    // The second flag marks a NavStick source. The job itself still runs as mode 0 and a set has
    // been read above, so it is this flag that keeps the set from being recorded.
    manager->SetSourceKind(false, true, false);
    ASSERT_EQ(manager->StartInstall(0, {first, second}, "", "", {}, logPath(), {"First", "Second"}), 0u);
    EXPECT_TRUE(page.Has("Starting import of First"));
    PollToTheEnd();
    EXPECT_TRUE(page.Has("Starting import of Second")) << "announced when the builder reaches it";
    EXPECT_EQ(page.stage, "Completed successfully");
    EXPECT_TRUE(imports.installedMedia.entries.empty()) << "a NavStick source is not recorded";
}

TEST_F(NavtorInstallManagerTest, StartsThatCannotRunAndAnAbort)
{
    // Mode 7 is outside the range 0 to 4, so nothing is queued and the poll timer stays off.
    EXPECT_EQ(manager->StartInstall(7, {"x"}, "", "", {"Starting"}, logPath(), {}), NavtorInstallManager::kCannotBePerformed);
    EXPECT_TRUE(page.Has("Starting")) << "the start lines are written before the mode is checked";
    EXPECT_FALSE(page.timer);
    // A second manager on the same page but without a worker: both kinds of start must refuse and
    // return a code rather than use the null pointer.
    NavtorInstallManager none(nullptr, &imports, &page);
    EXPECT_EQ(none.StartInstall(0, {"x"}, "", "", {}, logPath(), {}), NavtorInstallManager::kNotInitialised);
    EXPECT_EQ(none.StartValidation("x", false, {}, logPath()), NavtorInstallManager::kNotInitialised);

    // A database built, then a second build aborted at once: the first stays whole.
    const std::string set = ExchangeSet("set");
    const std::vector<std::string> before = BuildOnce(set);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(manager->StartInstall(0, {set}, "", "", {}, logPath(), {}), 0u);
    manager->Abort();
    PollToTheEnd();
    EXPECT_EQ(page.stage, "Aborted by user");
    ExpectStillWhole(before);

    // The next job starts without the abort.
    manager->StartValidation((home / "geodatabase/S63-PRIMAR").string(), false, {"Validating"}, logPath());
    EXPECT_TRUE(page.timer) << "a validation is followed to its end";
    PollToTheEnd();
    EXPECT_EQ(page.stage, "Validation succeeded, the database is valid");
}

// The program killed in the middle of a build into an installed database: the database is
// still whole and valid afterwards.
TEST_F(NavtorInstallManagerTest, AKilledBuildLeavesTheInstalledDatabaseUsable)
{
    const fs::path noaa = test::sharedDataFile("enc-noaa/US4MD81M");
    // The test depends on a shared cell that may be absent on a machine; it is then skipped, not
    // failed.
    if (noaa.empty()) GTEST_SKIP() << "no shared data";
    const std::string set = ExchangeSet("set");
    ASSERT_EQ(manager->StartInstall(0, {set}, "", "", {}, logPath(), {}), 0u);
    PollToTheEnd();
    const fs::path database = home / "geodatabase/S63-PRIMAR";
    const auto before = sdk::gdb::ReadRootCatalog(database);
    ASSERT_TRUE(before);

    // The child gets this one variable as its whole environment, which points it at the test's
    // home folder and so at the database built above.
    std::string homeVariable = "KORVAN_HOME=" + home.path().string();
    std::vector<std::string> args{SENCBUILD_PROGRAM, "build", "S63-PRIMAR", noaa.string()};
    std::vector<char*> argv, envp;
    // The argument array holds pointers into the strings of args, so those strings must not change
    // or go until the child has been spawned. The null pointer added after them ends the list, as
    // posix_spawn requires.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    envp = {homeVariable.data(), nullptr};
    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, SENCBUILD_PROGRAM, nullptr, nullptr, argv.data(), envp.data()), 0);
    // Killed once its work folder is there, while it builds.
    auto building = [&] {
        // The child creates and renames entries while this loop reads the folder. With an error
        // code a failed step ends the look and counts as "not building yet", where the throwing
        // form would end the test.
        std::error_code error;
        for (fs::directory_iterator it(home / "geodatabase", error), end; !error && it != end; it.increment(error))
            if (it->path().filename().string().starts_with(".")) return true;
        return false;
    };
    int status = 0;
    bool exited = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The folder is looked at first, so once the work folder is seen the child is not waited for
    // and its process number still belongs to it when the kill comes. Otherwise waitpid returns 0
    // while the child runs and its number once it has ended, which sets exited.
    while (!building() && !(exited = ::waitpid(child, &status, WNOHANG) == child) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(exited) << "the build ended before it could be killed";
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // The build could still finish between the last look and the kill; the status proves that the
    // signal ended it, without which the checks below would show nothing about an interrupted
    // build.
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto after = sdk::gdb::ReadRootCatalog(database);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->cells, before->cells);
    manager->StartValidation(database.string(), false, {}, logPath());
    PollToTheEnd();
    EXPECT_EQ(page.stage, "Validation succeeded, the database is valid");
}

// The manager going in the middle of a build: the job is cancelled and has ended before the
// manager's listeners go; the database built before stays whole.
TEST_F(NavtorInstallManagerTest, GoingDuringABuildEndsTheJobFirst)
{
    const std::string set = ExchangeSet("set");
    const std::vector<std::string> before = BuildOnce(set);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(manager->StartInstall(0, {set}, "", "", {}, logPath(), {}), 0u);
    // Runs the destructor with the job queued or running and no poll in between, so the cancelling
    // and the waiting are all its own work.
    manager.reset();
    // Checked at once, without a wait: the destructor may return before the job's end only when
    // its time limit has run out.
    EXPECT_TRUE(worker->IsJobFinished());
    ExpectStillWhole(before);
}

TEST(JobEndWait, ReturnsOnceTheJobHasEndedAndGivesUpPastItsLimit)
{
    int looks = 0;
    // The condition turns true at the third look, and the count of exactly 3 shows that it is not
    // asked again after that.
    EXPECT_TRUE(WaitForJobEnd([&] { return ++looks == 3; }, std::chrono::minutes(1), "Owner"));
    EXPECT_EQ(looks, 3);
    ::testing::internal::CaptureStderr();
    // The condition never comes true, so the 20 ms limit ends the wait; the message names the
    // owner and the limit.
    EXPECT_FALSE(WaitForJobEnd([] { return false; }, std::chrono::milliseconds(20), "Owner"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("<Owner> the stopped job did not end within 20 ms"), std::string::npos);
}

// The toolkit's builder that holds a build until it is let go, whatever the listener asks.
class HeldBuilder final : public sorna::test::ForwardingBuilderManager {
public:
    using ForwardingBuilderManager::ForwardingBuilderManager;
    void LetGo()
    {
        // The flag changes under the mutex, so a build that has just found it set and is about to
        // sleep cannot miss the notification.
        std::lock_guard lock(mutex_);
        held_ = false;
        released_.notify_all();
    }
    bool Entered() const { return entered_; }

    sdk::SDKResult BuildFromSources(bool navStick, const std::vector<std::string>& sources, const std::string& name,
                                    sorna::SENCBuilderEventsListener* listener, sorna::WideString& databaseFolder) override
    {
        // Set before the wait, so the test can tell that the worker is inside the build while it
        // is held. It is atomic because the test's thread reads it without the mutex.
        entered_ = true;
        std::unique_lock lock(mutex_);
        // The flag is never set again, so a build that comes after LetGo passes straight through.
        released_.wait(lock, [this] { return !held_; });
        // The real build runs without the mutex, which guards nothing but the flag.
        lock.unlock();
        return ForwardingBuilderManager::BuildFromSources(navStick, sources, name, listener, databaseFolder);
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = true;
    std::atomic<bool> entered_{false};
};

// A build that does not stop when the window goes: the job is abandoned and logged, the program
// goes on, the database stays whole, and the worker takes the next job once the build has ended.
TEST_F(NavtorInstallManagerTest, AJobThatDoesNotStopIsAbandonedAndTheProgramGoesOn)
{
    const std::string set = ExchangeSet("set");
    const std::vector<std::string> before = BuildOnce(set);
    ASSERT_FALSE(before.empty());
    sdk::SDKRefPtr<HeldBuilder> held(new HeldBuilder(facade->m_spBuilder));
    // The toolkit's own builder is kept so that it can be put back for the last build of the test.
    const sorna::ISENCBuilderManagerSP real = facade->m_spBuilder;
    facade->m_spBuilder = sorna::ISENCBuilderManagerSP(held.get());
    // The new manager is made before the old one is destroyed. That is harmless to the worker, as
    // the old manager's job has been polled to its end. The stop wait of 50 ms replaces the usual
    // 30 seconds, so giving up comes quickly.
    manager = std::make_unique<NavtorInstallManager>(worker.get(), &imports, &page, InstallProgram::MainProgram,
                                                     std::chrono::milliseconds(50));
    ASSERT_EQ(manager->StartInstall(0, {set}, "", "", {}, logPath(), {}), 0u);
    // One deadline covers both waits of this test, for the build to be entered and for the job to
    // end after it is let go.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!held->Entered() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The manager must go while the build is held; a job cancelled before it got that far could
    // end by itself and would not be abandoned.
    ASSERT_TRUE(held->Entered());

    ::testing::internal::CaptureStderr();
    manager.reset();  // the window goes while the build is held
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("it is abandoned"), std::string::npos) << log;
    // The job outlives its manager: the held build is still on the worker, which keeps its own
    // references to the listeners.
    EXPECT_FALSE(worker->IsJobFinished());
    const std::vector<std::string> lines = LogLines();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& l) { return l.ends_with("was abandoned"); }));

    // The build, let go, sees the stop request and leaves the database as it was.
    held->LetGo();
    while (!worker->IsJobFinished() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(worker->IsJobFinished());
    ExpectStillWhole(before);
    facade->m_spBuilder = real;
    // A fresh manager on the same worker: the abandoned job must not have left the worker
    // unusable, and the full build must give the same cells as the first.
    manager = std::make_unique<NavtorInstallManager>(worker.get(), &imports, &page);
    EXPECT_EQ(BuildOnce(set), before);
}

// The chart loader program has no chart views: a job's end reloads nothing.
TEST_F(NavtorInstallManagerTest, InTheChartLoaderTheEndReloadsNoDatabase)
{
    // Shares the worker and the page with the fixture's manager, which has no job of its own here.
    NavtorInstallManager loader(worker.get(), &imports, &page, InstallProgram::ChartLoader);
    ASSERT_EQ(loader.StartInstall(0, {ExchangeSet("set")}, "", "", {}, logPath(), {}), 0u);
    PollToTheEnd(loader);
    EXPECT_EQ(page.stage, "Completed successfully");
    EXPECT_FALSE(page.Has("Reloading database"));
    EXPECT_EQ(page.reattached, 0);
}

TEST(ListenerTexts, AreCutAndCleaned)
{
    // The tab and the line end each become one blank and nothing is trimmed, hence the blank at
    // the end.
    EXPECT_EQ(ListenerText(sorna::NarrowToWide("cell\tGB1\n")), "cell GB1 ");
    const std::string cut = ListenerText(sorna::WideString(100000, u'A'), 10);
    // The mark comes on top of the limit: 10 characters kept plus 3 dots make 13.
    EXPECT_EQ(cut, "AAAAAAAAAA...");
    // A text of exactly 1024 characters is at the limit, not over it, and keeps its length without
    // the dots.
    EXPECT_EQ(ListenerText(sorna::WideString(NavtorInstallManager::kMaxMessageChars, u'B')).size(),
              NavtorInstallManager::kMaxMessageChars);
}

TEST(SdkResultTexts, KnownAndUnknownCodes)
{
    EXPECT_EQ(GetSdkResultText(0), "Operation completed successfully");
    EXPECT_EQ(GetSdkResultText(0x80000010u), "Operation can't be performed");
    EXPECT_EQ(GetSdkResultText(0x81000027u).substr(0, 6), "SSE 27");
    // These cover the gaps a search can fall into: 0x80000000 and 7 lie between 6 and 0x80000001,
    // 0x8000000A and 0x8000000F between 0x80000009 and 0x80000010, and 0xFFFFFFFF past the last
    // row.
    for (uint32_t code : {0x80000000u, 0x8000000Au, 0x8000000Fu, 7u, 0xFFFFFFFFu})
        EXPECT_EQ(GetSdkResultText(code), "SDKResult do not have case in sdk_result_output.h") << code;
    EXPECT_TRUE(IsSdkWarning(0x81000026u));
    // This code has a text of the same "SSE" kind as the two warnings but counts as an error.
    EXPECT_FALSE(IsSdkWarning(0x81000009u));
}

}  // namespace
}  // namespace korvan::chartloading
