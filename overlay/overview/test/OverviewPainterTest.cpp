// The overview box over its chart: own ship with its vector and rings, the danger-check zone
// while centred on own ship, the main chart's area while following the main chart, and nothing
// in a collapsed panel.

#include <gtest/gtest.h>

#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "overlay/overview/OverviewPainter.h"

namespace korvan::overlay {
namespace {

constexpr Colour kTarget = 0x0000A000;
constexpr Colour kRed = 0x000000FF;
constexpr ce::GeoPoint kCentre{-910000000, 457000000};

class OverviewPainter : public ::testing::Test {
protected:
    OverviewPainter()
    {
        overview.start(nullptr, kCentre, 1'000'000);
        main.start(nullptr, kCentre, 50'000);
        image.fill(Qt::white);
        values.miniPanelHeight = 200;
        values.ownDataReady = true;
        values.positionKnown = true;
        values.ownPosition = kCentre;
        values.vectorEnd = kCentre;
        values.chartArea = QRect(0, 0, 800, 600);
        values.palette.target = kTarget;
        values.palette.DNGHL = kRed;
    }
    std::optional<QPoint> Paint()
    {
        QPainter canvas(&image);
        return PaintOverviewView(canvas, values, overview.view, &main.view);
    }
    int Count(Colour colour) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == ToQColor(colour);
        return n;
    }

    chartview::test::ViewHarness overview{QSize(300, 200)};
    chartview::test::ViewHarness main{QSize(800, 600)};
    QImage image{300, 200, QImage::Format_RGB32};
    OverviewValues values;
};

TEST_F(OverviewPainter, OwnShipIsRingedAtItsPositionAndACollapsedPanelIsLeftAlone)
{
    values.miniPanelHeight = 10;
    EXPECT_FALSE(Paint());
    EXPECT_EQ(Count(kRed), 0);
    values.miniPanelHeight = 11;
    const auto own = Paint();
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, QPoint(150, 100));
    EXPECT_EQ(image.pixelColor(150 + 8, 100), ToQColor(kRed));  // ring of radius 8, pen 3
    EXPECT_EQ(Count(kTarget), 0);  // centred on own ship: no area outline

    image.fill(Qt::white);
    values.positionKnown = false;
    EXPECT_FALSE(Paint());
    EXPECT_EQ(Count(kRed), 0);
}

TEST_F(OverviewPainter, TheMainChartAreaIsOutlinedAndTurnsWithTheChart)
{
    values.followsMainChart = true;
    values.positionKnown = false;
    const auto north = MainAreaOnOverview(values, overview.view, main.view);
    ASSERT_TRUE(north);
    EXPECT_NEAR((*north)[0].y(), (*north)[1].y(), 1);
    EXPECT_LT((*north)[0].x(), (*north)[1].x());
    Paint();
    EXPECT_GT(Count(kTarget), 20);

    // Panned overview, north up: the rhumb-line path gives the same rectangle shifted by the pan.
    values.overviewPanOffset = {10, 5};
    const auto panned = MainAreaOnOverview(values, overview.view, main.view);
    ASSERT_TRUE(panned);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR((*panned)[i].x(), (*north)[i].x() + 10, 2) << i;
        EXPECT_NEAR((*panned)[i].y(), (*north)[i].y() + 5, 2) << i;
    }

    values.overviewPanOffset = {};
    main.view.BeginUpdate();
    main.view.SetRotation(30);
    main.view.EndUpdate();
    ASSERT_TRUE(main.waitForScene());
    values.chartRotation = 30;
    const auto turned = MainAreaOnOverview(values, overview.view, main.view);
    ASSERT_TRUE(turned);
    EXPECT_GT(std::abs((*turned)[0].y() - (*turned)[1].y()), 3);  // a rotated quadrilateral
}

}  // namespace
}  // namespace korvan::overlay
