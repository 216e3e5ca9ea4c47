// The chart legend's part in the main window's chart status through the program's start-up on
// the NOAA cell: its data sets and its check of the charts reach the scale bands and the
// on-screen indications, and its "Quality" row opens the zones of confidence.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <string>
#include <vector>

#include "chartmanager/Chartlegend.h"
#include "chartmanager/Noticemanager.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "navtools/Dlgzoc.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

// The chart import manager as the chart import will keep it: no S-63 cells, and the NOAA cell
// of its S-57 database listed as outdated.
struct NoaaCellOutdated final : chartmanager::ChartImportForLegend {
    bool ManagerExists() const override { return true; }
    bool HasS63Cells() const override { return false; }
    std::optional<chartmanager::S63CellRecord> S63Cell(const std::string&) const override { return std::nullopt; }
    bool IsCellOutdated(const std::string& database, const std::string& cell) const override
    {
        asked.push_back(database + " " + cell);
        return database == "(S57-noaa)" && cell == "US4MD81M";
    }
    mutable std::vector<std::string> asked;
};

struct NoFurtherCharts final : chartmanager::ChartStateForLegend {
    bool HasNonS63Base() const override { return true; }
    bool OwnPositionKnown() const override { return false; }
    bool AlarmResultsInFlaggedCells() const override { return false; }
};

class ChartLegendStatusStartupTest : public test::NoaaChartStartupTest {
protected:
    ~ChartLegendStatusStartupTest() override { chartmanager::NoticeStates = chartmanager::SrnNoticeStates{}; }
    chartmanager::TLegend* legend() const { return form->findChild<chartmanager::TLegend*>("Legend"); }
};

TEST_F(ChartLegendStatusStartupTest, TheLegendsCheckOfTheChartsReachesTheIndications)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TLegend* window = legend();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ChartImportConnected()) << "the program's import manager and chart state";

    form->ChartViewChanged();  // the data sets at the chart centre, then the scale bands
    ASSERT_EQ(window->DataSets.size(), 1u);
    ASSERT_TRUE(window->DataSets.front().atPosition);
    EXPECT_FALSE(chartmanager::NoticeStates.ChartInfoNotUpToDate) << "nothing known outdated or flagged";
    EXPECT_FALSE(chartmanager::NoticeStates.EncNotUpToDate);

    // With the import manager's list of outdated S-57 cells naming the NOAA cell.
    NoaaCellOutdated manager;
    NoFurtherCharts charts;
    window->SetChartImport(&manager, &charts);
    form->ChartViewChanged();
    EXPECT_TRUE(chartmanager::NoticeStates.ChartInfoNotUpToDate);
    EXPECT_FALSE(chartmanager::NoticeStates.EncNotUpToDate) << "no S-63 cell on the chart";
    EXPECT_EQ(chartmanager::NoticeStates.EncNotUpToDateText, "");
    ASSERT_FALSE(manager.asked.empty());
    EXPECT_EQ(manager.asked.front(), "(S57-noaa) US4MD81M") << "the cell name without its extension";

    window->SetChartImport(nullptr, nullptr);  // no manager: nothing reported
    form->ChartViewChanged();
    EXPECT_FALSE(chartmanager::NoticeStates.ChartInfoNotUpToDate);
}

TEST_F(ChartLegendStatusStartupTest, TheQualityRowOpensTheZonesOfConfidenceBesideTheLegend)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    chartmanager::TLegend* window = legend();
    auto* zones = form->findChild<navtools::TZocDlg*>("ZocDlg");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(zones, nullptr);
    EXPECT_FALSE(zones->isVisible()) << "made hidden at start-up";

    form->findChild<QToolButton*>("btnLegend")->click();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->Grid->Cells(0, 6), "Quality");
    QTest::mouseClick(window->Grid->viewport(), Qt::LeftButton, {}, window->Grid->CellRect(1, 5).center());
    EXPECT_FALSE(zones->isVisible()) << "the database row opens nothing";
    QTest::mouseClick(window->Grid->viewport(), Qt::LeftButton, {}, window->Grid->CellRect(1, 6).center());
    ASSERT_TRUE(zones->isVisible());
    EXPECT_EQ(zones->sgZoc->Cells(1, 0), "Pos. Accuracy");

    // Along the main window's bottom, in the width the side panel and the legend leave.
    const QRect main = form->frameGeometry();
    int taken = window->frameGeometry().width();
    if (form->MainPanel->isVisible()) taken += form->MainPanel->width();
    if (form->VerticalToolBarMode()) taken += form->ToolBar2->width();
    EXPECT_EQ(zones->frameGeometry().width(), main.width() - taken);
    EXPECT_EQ(zones->frameGeometry().bottom(), main.bottom());
    EXPECT_FALSE(zones->frameGeometry().intersects(window->frameGeometry())) << "the legend stays in view";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        QPixmap screen = form->grab();
        QPainter painter(&screen);
        painter.drawPixmap(window->pos() - form->pos(), window->grab());
        painter.drawPixmap(zones->pos() - form->pos(), zones->grab());
        screen.save(QString(keep) + "/ZonesOfConfidenceStarted.png");
    }

    QTest::keyClick(zones, Qt::Key_Escape);
    EXPECT_FALSE(zones->isVisible());
    EXPECT_TRUE(window->isVisible()) << "the legend stays";

    // The reset of the display closes both with the other secondary windows.
    QTest::mouseClick(window->Grid->viewport(), Qt::LeftButton, {}, window->Grid->CellRect(0, 6).center());
    ASSERT_TRUE(zones->isVisible()) << "the caption cell opens it too";
    if (form->MainView == nullptr) GTEST_SKIP() << "no main view to reset";
    form->ResetDisplay(nullptr);
    EXPECT_FALSE(zones->isVisible());
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
