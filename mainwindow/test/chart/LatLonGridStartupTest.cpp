// The latitude/longitude grid over the NOAA chart in the started main window, by day and by night.

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chartmanager/Mapconfig.h"
#include "chartview/LatLonGrid.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::mainwindow {
namespace {

std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

class LatLonGridStartupTest : public test::NoaaChartStartupTest {
protected:
    ~LatLonGridStartupTest() override
    {
        chartmanager::ActiveMapConfig().SetToggle(chartmanager::kKeyGridLines, false);
        core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
        viewinggroups::ActiveDisplaySetting = viewinggroups::kSettingUser1;
    }

    QImage ChartImage()
    {
        form->RepaintChart();
        form->PaintOverlay(false);
        return form->OverlayPainter_->OverlayImage();
    }

    // Pixels of `colour` along the row y of the image.
    static int RowPixels(const QImage& image, int y, const QColor& colour)
    {
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
        return n;
    }

    static int ColumnPixels(const QImage& image, int x, const QColor& colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += image.pixelColor(x, y) == colour;
        return n;
    }

};

TEST_F(LatLonGridStartupTest, LinesAndFrameInTheGridColourByDayAndNightOnlyWhenWanted)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    // The stored choice of a first start is the base display, which has no grid: User 1.
    form->rbFull1->click();
    std::filesystem::create_directories(ReviewFolder());
    chartview::MapView& view = harness->view;

    // Off by the configuration: no frame.
    const QColor dayGrid = view.PaletteColour(ce::CHGRD);
    EXPECT_NE(ChartImage().pixelColor(0, 0), dayGrid);

    chartmanager::ActiveMapConfig().SetToggle(chartmanager::kKeyGridLines, true);
    ce::GeoRect r{};
    ASSERT_TRUE(view.GetViewRect(r));
    const chartview::GridValues grid = chartview::LatLonGridValues(
        ce::geo::nrm2deg(r.west), ce::geo::nrm2deg(r.south), ce::geo::nrm2deg(r.east), ce::geo::nrm2deg(r.north));
    ASSERT_TRUE(grid.drawn);
    // The first labelled latitude inside the view: its line crosses the whole chart.
    int lineY = -1;
    for (const chartview::GridTick& tick : grid.latitudes.ticks) {
        QPoint at;
        const double deg = double(tick.value) / double(chartview::kGridUnitsPerDegree);
        if (tick.major && view.GeoToScreen(ce::geo::toGeoPoint(ce::geo::nrm2deg(r.west), deg), at) && at.y() > 30 &&
            at.y() < form->MapBox->height() - 30) {
            lineY = at.y();
            break;
        }
    }
    ASSERT_GE(lineY, 0) << "a labelled latitude inside the view";

    const QImage day = ChartImage();
    EXPECT_TRUE(day.save(QString::fromStdString((ReviewFolder() / "latlon-grid-noaa-day.png").string())));
    EXPECT_EQ(day.pixelColor(0, 0), dayGrid);  // outer frame
    EXPECT_EQ(day.pixelColor(3, 3), dayGrid);  // inner frame
    EXPECT_GT(RowPixels(day, lineY, dayGrid), day.width() * 3 / 4);
    // The frame on all four sides inside the chart: the outer line on the last column and row,
    // the inner one three pixels in, the window colour between.
    const int w = form->MapBox->width(), h = form->MapBox->height();
    for (int x : {0, 3, w - 4, w - 1}) EXPECT_GT(ColumnPixels(day, x, dayGrid), h * 3 / 4) << "column " << x;
    for (int y : {0, 3, h - 4, h - 1}) EXPECT_GT(RowPixels(day, y, dayGrid), w * 3 / 4) << "row " << y;
    EXPECT_NE(day.pixelColor(w - 2, h / 2), dayGrid);
    EXPECT_NE(day.pixelColor(w / 2, h - 3), dayGrid);

    // Night: the chart in the night palette, and the window colours the program takes from its
    // colour table.
    ASSERT_TRUE(ShowChartInScheme(ce::kNight));
    form->ApplyColourTable(core::kSchemeNight);
    const QColor nightGrid = view.PaletteColour(ce::CHGRD);
    ASSERT_NE(nightGrid, dayGrid);
    const QImage night = ChartImage();
    EXPECT_TRUE(night.save(QString::fromStdString((ReviewFolder() / "latlon-grid-noaa-night.png").string())));
    EXPECT_EQ(night.pixelColor(0, 0), nightGrid);
    EXPECT_GT(RowPixels(night, lineY, nightGrid), night.width() * 3 / 4);
    // The window colour between the frame's lines is the night window's, not a bright line.
    EXPECT_LT(night.pixelColor(1, h / 2).lightness(), 100);
    EXPECT_LT(night.pixelColor(w - 2, h / 2).lightness(), 100);

    // Course up, or the base display: no grid (the chart keeps its scale bar).
    form->DispMode->setCurrentIndex(2);
    EXPECT_NE(ChartImage().pixelColor(0, 0), nightGrid);
    form->DispMode->setCurrentIndex(0);
    form->rbBase->click();
    EXPECT_NE(ChartImage().pixelColor(0, 0), nightGrid);
}

}  // namespace
}  // namespace korvan::mainwindow
