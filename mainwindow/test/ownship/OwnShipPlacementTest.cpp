// Own ship placed on the chart views by the main loop, through the program's start-up.

#include <gtest/gtest.h>

#include <QToolButton>

#include "chartview/MapView.h"
#include "core/helpers/ShipOffsets.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

class OwnShipPlacementTest : public test::StartedWindowTest {
protected:
    ~OwnShipPlacementTest() override { sentences::PositionSensors[0] = {}; }
};

TEST_F(OwnShipPlacementTest, TheViewsShowOwnShipAtItsReferencePointOnceAPositionComes)
{
    TForm1 form;
    FirstTick(form);
    EXPECT_FALSE(form.MainView->ownShipValid());

    sentences::PositionSensors[0].speedOverGround = 0.5f;
    sentences::PositionSensors[0].courseOverGround = 90.0f;
    sentences::PositionSensors[0].position = {0x04000000, 0x20000000};  // 45 N, 5.6 E
    core::SensorTimeouts[sentences::kTimeoutPosition1] = 10;
    core::SensorTimeouts[sentences::kTimeoutCogSog1] = 10;
    for (int n = 0; n < 25; ++n) form.iTimers1Timer1(nullptr);

    const loop::OwnShipState& own = form.MainLoopWork().ownShip.State();
    EXPECT_EQ(core::PositionSourceInUse, 0);
    EXPECT_TRUE(form.MainView->ownShipValid());
    EXPECT_TRUE(form.OverviewView->ownShipValid());
    EXPECT_DOUBLE_EQ(form.MainView->ownShipCourse(), 90.0);
    // Without antenna offsets the reference point is the fix (SOG below 1 knot: not advanced).
    EXPECT_EQ(own.referencePoint, (loop::ChartPosition{own.latitudeDeg, own.longitudeDeg}));

}

}  // namespace
}  // namespace korvan::mainwindow
