// The chart import manager through the program's start-up on the NOAA cell: the chart loading
// set-up loads the list of outdated S-57 cells from the program's S63SYS folder, and the chart
// legend's check raises "Chart information not up-to-date" for a listed cell on the chart.

#include <gtest/gtest.h>

#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chartmanager/Noticemanager.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "overlay/OverlayPainter.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kOutdatedList = "S63SYS/S57 outdated.csv";

class ChartImportStartupTest : public test::NoaaChartStartupTest {
protected:
    // Set in the constructor, so it already holds when a test body calls StartOnTheNoaaCell.
    ChartImportStartupTest() { programsOwnStartup = true; }
    // NoticeStates is global and outlives the fixture; without this reset a flag raised here would
    // still stand in the next test of the same process.
    ~ChartImportStartupTest() override { chartmanager::NoticeStates = chartmanager::SrnNoticeStates{}; }

    // Call before StartOnTheNoaaCell, since the list is read during start-up. Binary mode keeps
    // the line ends exactly as the test gives them.
    void WriteList(const std::string& text)
    {
        // An ofstream makes no folders: without this the open would fail silently and no list
        // would be written.
        std::filesystem::create_directories(home().path() / "S63SYS");
        std::ofstream(home().path() / kOutdatedList, std::ios::binary) << text;
    }

    // Looks at the notices themselves, not at the NoticeStates flag; an entry that is present but
    // not shown does not count, and an empty list gives false.
    bool ChartInfoNoticeShown() const
    {
        const auto& notices = chartmanager::GlobalNoticeManager.notices;
        return std::any_of(notices.begin(), notices.end(), [](const chartmanager::SrnNotice& n) {
            return n.id == chartmanager::kNoticeChartInfoNotUpToDate && n.shown;
        });
    }
};

TEST_F(ChartImportStartupTest, AListedCellOnTheChartRaisesTheIndication)
{
    // The row holds edition 3, update 0 against a seen edition 4, update 0, so the cell counts as
    // outdated.
    WriteList("DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;\r\n(S57-noaa);US4MD81M;3;0;4;0;\r\n");
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    form->ChartViewChanged();
    EXPECT_TRUE(chartmanager::NoticeStates.ChartInfoNotUpToDate);
    EXPECT_FALSE(chartmanager::NoticeStates.EncNotUpToDate) << "no S-63 cell installed";
    form->RepaintChart();
    EXPECT_TRUE(ChartInfoNoticeShown());
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))
        form->OverlayPainter_->ChartImage().save(QString(keep) + "/OutdatedCellIndication.png");
}

TEST_F(ChartImportStartupTest, ABadHeaderIsLoggedAndFlagsNothing)
{
    // The header lacks the two "Seen" columns, though the row still carries all six values.
    WriteList("DBName;Cellname;EDTN;UPDN;\n(S57-noaa);US4MD81M;3;0;4;0;\n");
    ::testing::internal::CaptureStderr();
    // The result is kept so that the capture of stderr ends before a skip can leave the test.
    const bool started = StartOnTheNoaaCell();
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (!started) GTEST_SKIP() << "no shared data";
    EXPECT_NE(log.find("Chart Loader Error: Format error loading list of S57 outdated charts."), std::string::npos) << log;
    form->ChartViewChanged();
    EXPECT_FALSE(chartmanager::NoticeStates.ChartInfoNotUpToDate);
    form->RepaintChart();
    EXPECT_FALSE(ChartInfoNoticeShown());
}

}  // namespace
}  // namespace korvan::mainwindow
