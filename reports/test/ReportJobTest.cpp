// The report jobs with a stand-in generator built for the tests: every outcome of a run (pages,
// a failure told by exit code or by error file, a crash, a missing program) as the viewer takes
// it, the worker free for the next job, and a generator still running left to end on its own
// when its manager goes.

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "reports/charts/TReportChartsManager.h"
#include "reports/route/TReportRouteManager.h"
#include "reports/test/StubGenerators.h"

namespace korvan::reports {
namespace {

namespace fs = std::filesystem;

class ReportJobTest : public ::testing::Test, protected test::StubGenerators {
protected:
    // The event of the job under way, once it is done.
    static int Completion(ReportJobManager& manager)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!manager.IsIdle() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(manager.IsIdle());
        return manager.TakeEvent();
    }

    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> lines;
        std::ifstream in(home / "stub_args.txt");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ReportJobTest, EachOutcomeIsTakenOnceAndTheWorkerTakesTheNextJob)
{
    TReportRouteManager manager(places);
    const struct {
        const char* mode;
        int event;
        std::string error;
    } cases[] = {
        {"exit 7", kEventFailed, "Route report generator failed with exit code 7"},
        {"exit -1", kEventFailed, "Route report generator failed with exit code -1"},
        {"error 0 Data file unreadable", kEventFailed, "Route report generator failed.\nReason: Data file unreadable"},
        {"error 5 ", kEventFailed, "Route report generator failed with unknown error."},
        {"crash", kEventFailed, "Failed to get route report generator exit code (2)."},
        {"bigerror", kEventFailed, "Route report generator failed.\nReason: " + std::string(kErrorReasonLimit, 'x')},
        // Control bytes of the file are shown as "?".
        {"binaryerror", kEventFailed, "Route report generator failed.\nReason: " + std::string(9, '?') + "A??A" + std::string(18, '?')},
        {"exit 0", kEventPrinted, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Mode(c.mode);
        ASSERT_TRUE(manager.StartPrint());
        EXPECT_EQ(Completion(manager), c.event);
        EXPECT_EQ(manager.TakeEvent(), kEventNone) << "taken once";
        EXPECT_EQ(manager.GetLastError(), c.error);
        EXPECT_FALSE(fs::exists(home / "SrnReportRoute_error.txt")) << "the error file is removed once read";
    }
}

TEST_F(ReportJobTest, AScreenJobCountsItsPagesWhichLaterJobsKeep)
{
    TReportChartsManager manager(places);
    manager.SetColours({0x123456, 0xFFFFFF, int32_t(0x80000005)});
    Mode("pages 3");
    ASSERT_TRUE(manager.StartScreen());
    ASSERT_EQ(Completion(manager), kEventPagesReady);
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"screen", "1193046", "16777215", "-2147483643"}));
    EXPECT_EQ(manager.GetPageCount(), 3);
    std::string page;
    EXPECT_TRUE(manager.GetPage(3, &page));
    EXPECT_NE(page.find("<svg"), std::string::npos);
    for (const int outside : {0, 4}) {
        EXPECT_FALSE(manager.GetPage(outside, &page));
        EXPECT_EQ(manager.GetLastError(), "Page number " + std::to_string(outside) + " is outside range of created pages.");
    }
    EXPECT_FALSE(manager.GetPage(1, nullptr));
    EXPECT_EQ(manager.GetLastError(), "Metafile pointer provided to charts reporter GetPage is NULL.");
    fs::remove(home / "Temp/Charts/Screen/page0002.emf");
    EXPECT_FALSE(manager.GetPage(2, &page));
    EXPECT_EQ(manager.GetLastError(), "Page number 2 has not been created.");

    // A PDF job keeps the pages; its file name reaches the generator as one argument.
    Mode("exit 0");
    const std::string pdf = (home / "a \"quoted\" name; $(rm x).pdf").string();
    ASSERT_TRUE(manager.StartPdf(pdf));
    EXPECT_EQ(Completion(manager), kEventPdfSaved);
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"pdf", pdf}));
    EXPECT_EQ(manager.GetPdfFileName(), pdf);
    EXPECT_EQ(manager.GetPageCount(), 3);

    // A failed screen job leaves no pages.
    Mode("exit 2");
    ASSERT_TRUE(manager.StartScreen());
    EXPECT_EQ(Completion(manager), kEventFailed);
    EXPECT_EQ(manager.GetLastError(), "Charts report generator failed with exit code 2");
    EXPECT_EQ(manager.GetPageCount(), 0);
    EXPECT_FALSE(fs::exists(home / "Temp/Charts/Screen/page0001.emf")) << "a screen job removes the pages of the last one";
}

TEST_F(ReportJobTest, AMissingGeneratorIsToldAndNothingIsStarted)
{
    fs::remove(programs / "Repolin");
    TReportChartsManager manager(places);
    Mode("exit 0");
    ASSERT_TRUE(manager.StartScreen());
    EXPECT_EQ(Completion(manager), kEventFailed);
    EXPECT_EQ(manager.GetLastError(), "Repolin.exe is missing.");
    EXPECT_FALSE(fs::exists(home / "stub_args.txt"));
}

// The process of the stand-in generator started last, once it has said so; 0 when it does not.
pid_t StubPid(const korvan::test::TempProgramFolder& home)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pid_t pid = 0;
    while (pid == 0 && std::chrono::steady_clock::now() < deadline) {
        std::ifstream(home / "stub_pid.txt") >> pid;
        if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid;
}

TEST_F(ReportJobTest, AManagerThatGoesLeavesItsRunningGeneratorAndRemovesItsFiles)
{
    Mode("hang");
    auto manager = std::make_unique<TReportRouteManager>(places);
    ASSERT_TRUE(manager->PrepareData());
    EXPECT_TRUE(fs::exists(home / "Temp/Route/route.rpd"));
    home.write("Temp/Route/Screen/page0001.emf", "<svg/>");
    ASSERT_TRUE(manager->StartPrint());
    const pid_t pid = StubPid(home);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(manager->IsIdle());
    manager.reset();
    EXPECT_EQ(::kill(pid, 0), 0) << "the generator goes on on its own";
    ::kill(pid, SIGKILL);
    EXPECT_FALSE(fs::exists(home / "Temp/Route/route.rpd"));
    EXPECT_FALSE(fs::exists(home / "Temp/Route/Screen/page0001.emf"));
}

TEST_F(ReportJobTest, ABusyWorkerMakesAStartWaitUntilItsLimit)
{
    Mode("hang");
    TReportRouteManager manager(places);
    manager.SetIdleWaitLimit(std::chrono::milliseconds(300));
    ASSERT_TRUE(manager.StartPrint());
    EXPECT_FALSE(manager.StartScreen());
    EXPECT_EQ(manager.GetLastError(), "Timeout waiting for route report worker thread.");
    EXPECT_FALSE(manager.IsIdle()) << "the running job is not disturbed";
    const pid_t pid = StubPid(home);
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);  // the hanging generator would outlive the test
}

}  // namespace
}  // namespace korvan::reports
