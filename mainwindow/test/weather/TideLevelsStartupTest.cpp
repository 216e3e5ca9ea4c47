// The tide window of the started main window on the NOAA chart with Debian's station file
// (package xtide-data), at Kent Point Marina as predicted from Baltimore: the Levels page gives
// the springs and neaps in their order between the astronomical tides, the HW / LW page no
// height of "-0.0m", and the graph's bottom labels their whole text within the graph.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "outside/tideserver/TcdFile.h"
#include "tides/TTManager.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTotalTideWin.h"

namespace korvan::mainwindow {
namespace {

using tides::windows::TTotalTideWin;

// Searched for by its whole name, which only the record predicted by offsets has.
constexpr char kKentPointByOffsets[] = "Kent Point Marina, Chesapeake Bay, Maryland (sub)";

class TideLevelsStartupTest : public test::NoaaChartStartupTest {
protected:
    // The window opened by the Tide button, then Kent Point chosen by the station search; null
    // when it did not open so.
    TTotalTideWin* OpenAtKentPoint()
    {
        if (!StartOnTheNoaaCell()) return nullptr;
        EXPECT_TRUE(form->TideManager->ServerPresent) << form->TideManager->GetLastError();
        EXPECT_TRUE(form->MainView->SetCenter(chartview::test::firstCellCentre(*db)));
        form->findChild<QToolButton*>("btnTide")->click();
        TTotalTideWin* window = tides::windows::TotalTideWin();
        if (window == nullptr || !window->isVisible()) return nullptr;
        window->rbLevels->click();
        QTest::keyClicks(window->EditSearch, kKentPointByOffsets);
        QTest::keyClick(window->EditSearch, Qt::Key_Return);
        EXPECT_EQ(window->StationData.Station.Name, kKentPointByOffsets);
        return window->StationData.Station.Name == kKentPointByOffsets ? window : nullptr;
    }
    void SetUp() override
    {
        test::NoaaChartStartupTest::SetUp();
        if (!std::filesystem::exists(tideserver::kXtideDataFile)) GTEST_SKIP() << "package xtide-data is not installed";
        if (!chartview::test::noaaDatabase()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    }
};

TEST_F(TideLevelsStartupTest, TheLevelsPageGivesSpringsAndNeapsInOrderBetweenTheAstronomicalTides)
{
    TTotalTideWin* window = OpenAtKentPoint();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->CurrentPage(), TTotalTideWin::Page::Levels);
    const QTableWidget* table = window->PanelLevels;
    std::vector<std::string> names, values;
    std::vector<double> metres;
    for (int r = 0; r < table->rowCount(); ++r) {
        names.push_back(table->item(r, 1)->text().toStdString());
        values.push_back(table->item(r, 2)->text().toStdString());
        metres.push_back(table->item(r, 2)->text().remove(" m").toDouble());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"HAT", "MHWS", "MHWN", "MSL", "MLWN", "MLWS", "LAT"}));
    // Baltimore's Z0 0.247 m, M2 0.158 m and S2 0.024 m moved by Kent Point's offsets (highs
    // x 0.97, lows x 0.95): 0.417, 0.370, 0.107 and 0.062 m; the extremes of 19 years.
    EXPECT_EQ(values, (std::vector<std::string>{"0.7 m", "0.4 m", "0.4 m", "0.2 m", "0.1 m", "0.1 m", "-0.2 m"}));
    for (size_t i = 1; i < metres.size(); ++i) EXPECT_LE(metres[i], metres[i - 1]) << names[i] << " below " << names[i - 1];
    // The table keeps its width at night.
    window->grab();
    const QHeaderView& header = *table->horizontalHeader();
    const int dayWidth = table->width(), dayHeights = header.sectionSize(2);
    test::SetWindowScheme(core::kSchemeNight);
    window->grab();  // drawn at night, as the officer sees it
    EXPECT_EQ(table->width(), dayWidth);
    EXPECT_EQ(header.sectionSize(2), dayHeights) << "the heights' column fills the table at night too";
    test::SetWindowScheme(core::kSchemeDay);
    test::KeepDayAndNight(*window, "tide-window-levels-kent-point");
}

TEST_F(TideLevelsStartupTest, HeightsThatRoundToZeroHaveNoSignAndTheGraphsLabelsAreWhole)
{
    TTotalTideWin* window = OpenAtKentPoint();
    ASSERT_NE(window, nullptr);
    // A week of high and low waters: Kent Point's lows lie about its datum.
    window->EditTideDays->setText("7");
    window->rbHWLW->click();
    const std::vector<tides::TTHWLWStrings>& days = window->HWLWDaysDrawn;
    ASSERT_GT(days.size(), 5u);
    for (const tides::TTHWLWStrings& d : days)
        for (const std::string* height : {&d.HighHeight1, &d.HighHeight2, &d.LowHeight1, &d.LowHeight2})
            EXPECT_FALSE(height->starts_with("-0.0")) << d.Date << " " << *height;
    test::KeepDayAndNight(*window, "tide-window-hwlw-kent-point");
    window->rbValues->click();
    test::KeepDayAndNight(*window, "tide-window-heights-kent-point");

    window->rbGraph->click();
    tides::windows::TTGraphPlot* graph = window->ChartTide;
    ASSERT_TRUE(graph->isVisible());
    graph->grab();  // paints it
    const QFontMetrics metrics(tides::windows::TideWindowFont());
    ASSERT_FALSE(graph->BottomLabels().empty());
    bool dated = false;
    for (const auto& [box, text] : graph->BottomLabels()) {
        const QRect needed = metrics.boundingRect(QRect(), Qt::AlignHCenter | Qt::AlignTop, text);
        EXPECT_GE(box.width(), needed.width()) << text.toStdString();
        EXPECT_GE(box.left(), 0.0) << text.toStdString();
        EXPECT_LE(box.right(), graph->width()) << text.toStdString();
        dated = dated || text.contains('.');
    }
    EXPECT_TRUE(dated) << "the first label carries its date";
    test::KeepDayAndNight(*window, "tide-window-graph-kent-point");
    form->findChild<QToolButton*>("btnTide")->click();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace korvan::mainwindow
