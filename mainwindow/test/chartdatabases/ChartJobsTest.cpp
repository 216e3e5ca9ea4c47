// The chart jobs of the running program: made with the import engines by the program's start-up,
// a load started through them runs on its own thread with its window steps on the main thread,
// and a job still running when the program ends is stopped and joined without waiting for the
// main thread.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <filesystem>
#include <string>
#include <vector>

#include "chartimport/loading/ChartJobRunner.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartimport/loading/JobFlags.h"
#include "mainwindow/links/chartimport/ForChartImport.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/OwnImportWorkFolder.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::mainwindow {
namespace {

// The chart loading window as the jobs see it: notes each step and the thread it ran on.
struct StepRecorder final : chartimport::ChartJobWindow {
    std::vector<std::string> steps;
    bool offMainThread = false;
    void Note(const char* step)
    {
        offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        steps.push_back(step);
    }
    void ShowJobStarted() override { Note("started"); }
    void ShowFinalizing(int32_t) override { Note("finalizing"); }
    void ShowFinalizingImport(int32_t, bool) override { Note("finalizing import"); }
    void ShowUpdatingState() override { Note("updating state"); }
    void ReleaseLoaderLock() override { Note("lock released"); }
    void ShowLoadFinished(bool) override { Note("load finished"); }
    void ShowFinalizeFinished() override { Note("finalize finished"); }
    void ShowDeleteFinished() override { Note("delete finished"); }
    chartimport::ErrorReportAnswer ShowErrorReport(const std::string&, const std::string&) override
    {
        return chartimport::kReportSkip;
    }
    bool AskYesNo(const std::string&) override { return false; }
    void ShowLoadError(const std::string&) override {}
    void ShowImportError(const std::string&) override {}
    std::string UnfinalizedDatabaseName() override { return {}; }
    void ClearUnfinalizedDatabase() override {}
};

class ChartJobsTest : public test::NoaaChartStartupTest {
protected:
    ChartJobsTest()
    {
        programsOwnStartup = true;
        test::UseOwnImportWorkFolder(home().path());
    }

    // The generated cells as the manager's current set, to be loaded into "(S57-jobs)".
    chartimport::ChartJobRunner* SelectCells(ChartImportOfProgram& engines)
    {
        const std::filesystem::path cells = home().path() / "cells";
        s57gen::writeTestCells(cells);
        chartimport::S63Manager& manager = *chartimport::TheS63Manager;
        EXPECT_EQ(manager.currentSet.Read(cells.string(), true, false, false), 0);
        manager.targetDatabase = "(S57-jobs)";
        engines.ConnectChartLoadingWindow(&window);
        return engines.ChartJobs();
    }
    std::string LogPath() { return (home().path() / "Log" / "S63Import test.log").string(); }

    StepRecorder window;
};

TEST_F(ChartJobsTest, ALoadRunsWithItsWindowStepsOnTheMainThread)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    ChartImportOfProgram* engines = CompositionRoot::ChartImportOf(*form);
    ASSERT_NE(engines, nullptr);
    chartimport::ChartJobRunner* jobs = SelectCells(*engines);
    ASSERT_NE(jobs, nullptr) << "made by the chart loading set-up";
    ASSERT_TRUE(jobs->StartLoad(LogPath(), ""));
    while (jobs->Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    jobs->Join();
    EXPECT_FALSE(window.offMainThread);
    ASSERT_FALSE(window.steps.empty());
    EXPECT_EQ(window.steps.front(), "started");
    EXPECT_EQ(window.steps.back(), "load finished");
    const std::string log = korvan::test::readFile(LogPath());
    EXPECT_NE(log.find("Cell files successfully loaded from this exchange set:     3\r\n"), std::string::npos) << log;
}

TEST_F(ChartJobsTest, AJobRunningAtTheEndIsStoppedAndJoined)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartimport::ChartJobRunner* jobs = SelectCells(*CompositionRoot::ChartImportOf(*form));
    ASSERT_TRUE(jobs->StartLoad(LogPath(), ""));
    // The job waits for its first window step, which the main thread never runs: the program ends.
    form.reset();
    EXPECT_FALSE(chartimport::ChartLoadingBusy);
    EXPECT_TRUE(chartimport::ChartLoadingStopRequested);
    const size_t stepsAtTheEnd = window.steps.size();
    QCoreApplication::processEvents();  // the abandoned steps find nothing to run
    EXPECT_EQ(window.steps.size(), stepsAtTheEnd);
}

}  // namespace
}  // namespace korvan::mainwindow
