// The curved EBL dragged on the chart after the program's start-up on the NOAA cell: a click on
// its end point takes it up, the pointer lengthens the line through the panel's distance, and
// the next click puts it down. The chart keeps its own cursor over the handles.

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/UpDown.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "core/state/GlobalState.h"

namespace korvan::mainwindow::test {
namespace {

constexpr overlay::Colour kProbe = 0x00FF00FF;

class CurvedEblDragStartupTest : public NoaaChartStartupTest {
protected:
    ~CurvedEblDragStartupTest() override  // program-wide state
    {
        sentences::PositionSensors[0] = {};
        core::SensorTimeouts[sentences::kTimeoutPosition1] = 0;
    }

    QPoint Screen(const ce::GeoPoint& from, double bearingDeg, double nm) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(from, p, bearingDeg * M_PI / 180, nm);
        QPoint at;
        EXPECT_TRUE(harness->view.GeoToScreen(p, at));
        return at;
    }

    // The overlay drawn again with the curved EBL in the probe colour.
    QImage Overlay()
    {
        form->OverlayPainter_->Frame().palette.RESBL = kProbe;
        form->PaintOverlay(true);
        return form->OverlayPainter_->OverlayImage();
    }
};

TEST_F(CurvedEblDragStartupTest, TheEndPointDraggedOnTheChartLengthensTheLineUntilTheNextClick)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    // Own ship half a mile west of the chart's centre heading north; the line turns onto 090
    // (radius 0.3 NM after the 0.2 NM wheel-over setting) and is 1.2 NM long: its end lies
    // 0.53 NM along 090 from the turn end.
    ce::GeoPoint own{};
    ce::geo::DirPosComputation(chartview::test::firstCellCentre(*db), own, -M_PI / 2, 0.5);
    sentences::PositionSensors[0].position = own;
    core::SensorTimeouts[sentences::kTimeoutPosition1] = 10;
    sentences::OwnShipSensors.heading = 0;
    core::SettingsBlock.wol_dist = 20;
    form->CeblManager.SetMode(overlay::CeblMode::Manual);
    form->udCEBLcrs->SetPosition(900);
    form->udCEBLturn->SetPosition(30);
    form->udCEBLdist->SetPosition(12);
    ASSERT_EQ(form->CeblManager.distanceNm, 1.2);
    if (!form->ckCEBL->isChecked()) form->ckCEBL->click();
    ASSERT_TRUE(form->CeblManager.show);
    form->RepaintChart();
    ce::GeoPoint wheelOver{}, turnCentre{}, turnEnd{};
    ce::geo::DirPosComputation(own, wheelOver, 0, 0.2);
    ce::geo::DirPosComputation(wheelOver, turnCentre, M_PI / 2, 0.3);
    ce::geo::DirPosComputation(turnCentre, turnEnd, 0, 0.3);
    const double endAlongNm = 1.2 - (0.2 + 0.3 * M_PI / 2);
    const QPoint end = Screen(turnEnd, 90, endAlongNm), beyond = Screen(turnEnd, 90, endAlongNm + 0.15);
    // Away from the chart's edges, where a click pans.
    const QRect inner = form->MapBox->rect().adjusted(50, 50, -50, -50);
    ASSERT_TRUE(inner.contains(Screen(turnEnd, 90, endAlongNm + 0.4))) << inner.width() << " x " << inner.height();
    EXPECT_TRUE(ProbeNear(Overlay(), Screen(turnEnd, 90, endAlongNm - 0.05), 2, kProbe)) << "drawn up to its end";
    EXPECT_FALSE(ProbeNear(Overlay(), beyond, 3, kProbe)) << "not beyond it";

    // Over the end point the chart keeps its cursor (the moving one while the pointer moves); a
    // click takes it up.
    MoveTo(end);
    EXPECT_EQ(form->ChartCursorShown, loop::kCursorEcs);
    const int step = form->Scales.ScaleStep;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_TRUE(form->CeblManager.distanceDragActive);
    EXPECT_EQ(form->Scales.ScaleStep, step) << "the click does not zoom";

    // The pointer 0.2 NM further on and 0.1 NM to the side: its foot on the leg is the new end.
    ce::GeoPoint ahead{};
    ce::geo::DirPosComputation(turnEnd, ahead, M_PI / 2, endAlongNm + 0.2);
    MoveTo(Screen(ahead, 0, 0.1));
    const int dragged = int(std::floor((1.2 + 0.2) * 10 + 0.5));
    EXPECT_EQ(form->udCEBLdist->Position(), dragged);
    EXPECT_DOUBLE_EQ(form->CeblManager.distanceNm, dragged / 10.0);
    EXPECT_TRUE(ProbeNear(Overlay(), beyond, 2, kProbe)) << "the line reaches on";
    SaveReview("chart-box-curved-ebl-dragged.png");

    // The next click puts the end point down: the pointer moves on without it.
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, Screen(ahead, 0, 0.1));
    EXPECT_FALSE(form->CeblManager.distanceDragActive);
    MoveTo(Screen(turnEnd, 90, endAlongNm + 0.4));
    EXPECT_EQ(form->udCEBLdist->Position(), dragged);
    EXPECT_NE(form->ChartCursorShown, loop::kCursorDrag);
}

}  // namespace
}  // namespace korvan::mainwindow::test
