// The started program on the NOAA chart while no position comes (the position port failed or
// is silent): what the main view draws reaches the chart box.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/NoaaImportedChartFixture.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {
namespace {

// Two places in the channel, well inside the cell.
const ce::GeoPoint kFirst = ce::geo::toGeoPoint(-76.4050, 38.9000), kSecond = ce::geo::toGeoPoint(-76.4300, 38.9400);
constexpr double kScale = 30000;

class ChartWithoutPositionStartupTest : public test::NoaaImportedChartTest {
protected:
    // One 100 ms pass of the main loop, a one-second pass every tenth; no sentence comes in.
    void Pass()
    {
        form->iTimers1Timer1(nullptr);
        if (++passes_ % 10 == 0) form->iTimers1Timer3(nullptr);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    bool PassUntilDrawn()
    {
        QElapsedTimer clock;
        clock.start();
        while (!form->MainView->ShowsGeometry(1) && clock.elapsed() < 30000) Pass();
        return form->MainView->ShowsGeometry(1);
    }

private:
    int passes_ = 0;
};

TEST_F(ChartWithoutPositionStartupTest, TheMainViewsDrawingReachesTheChartBoxWithoutAPosition)
{
    if (!StartOnTheNoaaChart()) GTEST_SKIP() << "no shared data";
    form->AutoBtn->setChecked(false);  // the operator looks at the chart himself
    form->MainView->SetScale(kScale, 0);
    form->MainView->SetCenter(kFirst);
    ASSERT_TRUE(PassUntilDrawn());
    for (int i = 0; i < 30; ++i) Pass();  // whatever the start-up and the drawing asked of the overlay
    ASSERT_FALSE(form->MainLoopWork().ownShip.State().known);
    const QImage first = form->MainView->ShownImage().convertToFormat(QImage::Format_RGB32);

    // A drawing that comes after those passes, as a slow first drawing does in the program:
    // nothing that moves on the chart asks for the overlay after it.
    form->MainView->SetCenter(kSecond);
    ASSERT_TRUE(PassUntilDrawn());
    for (int i = 0; i < 3; ++i) Pass();  // the passes that serve what the drawing asked for

    const QImage scene = form->MainView->ShownImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = form->MapBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_NE(scene, first) << "the view drew another part of the chart";
    // A grid of samples: the overlay's marks may cover a few, the chart shows through the rest.
    int same = 0, samples = 0;
    for (int y = 8; y < std::min(scene.height(), shown.height()); y += 32)
        for (int x = 8; x < std::min(scene.width(), shown.width()); x += 32, ++samples)
            if (scene.pixel(x, y) == shown.pixel(x, y)) ++same;
    ASSERT_GT(samples, 100);
    EXPECT_GT(same, samples * 9 / 10) << same << " of " << samples << " samples show the chart";
}

}  // namespace
}  // namespace korvan::mainwindow
