// The chart scale as the started window keeps it for the rest of the program: pixels per
// nautical mile across the main view, which the route hit tests measure their pixel tolerances
// with, follows the view on the NOAA cell.

#include <gtest/gtest.h>

#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "overlay/OverlayPainter.h"

namespace korvan::mainwindow::test {
namespace {

using ChartScaleStartupTest = NoaaChartStartupTest;

TEST_F(ChartScaleStartupTest, PixelsPerNauticalMileFollowTheMainView)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    chartview::MapView& view = harness->view;
    float harbour = 0.0f;
    for (const double scale : {15000.0, 30000.0}) {
        view.BeginUpdate();
        view.SetScale(scale, 0);
        view.EndUpdate();
        ASSERT_TRUE(harness->waitForScene());
        loop::RequestViewChanged();
        form->iTimers1Timer1(nullptr);
        ASSERT_EQ(form->CurrentScale, int(scale));
        // Across the view's width as down its middle (the projection is conformal).
        const float measured = overlay::MeasurePixelsPerNm(view, form->MapBox->size());
        ASSERT_GT(measured, 0.0f);
        EXPECT_NEAR(form->PixelsPerNm, measured, measured * 0.02) << scale;
        EXPECT_DOUBLE_EQ(core::PixelsPerNm, form->PixelsPerNm) << scale;
        if (scale == 15000.0) harbour = form->PixelsPerNm;
    }
    // Half the scale denominator's detail: half the pixels per mile.
    EXPECT_NEAR(form->PixelsPerNm, harbour / 2, harbour * 0.01);
}

}  // namespace
}  // namespace korvan::mainwindow::test
