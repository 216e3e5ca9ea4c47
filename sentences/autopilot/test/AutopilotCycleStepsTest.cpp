#include "sentences/autopilot/AutopilotCycleSteps.h"

#include <gtest/gtest.h>

#include <vector>

#include "sentences/autopilot/test/AutopilotFixture.h"

namespace korvan::sentences {
namespace {

using test::Nmea;

// The NP5500's commands of one cycle reach the track-control delivery, built from the
// published output and autopilot states.
TEST(AutopilotCycleSteps, NP5500CommandsGoToTheDeliveryFromThePublishedState) {
    OutputState state;
    state.settings.tcApType = kAutopilotNP5500;
    state.settings.trackControlEnabled = true;
    state.settings.portPolled[3] = true;
    state.settings.portOpen[3] = true;
    state.route = test::ThreeWaypointRoute();
    AutopilotState autopilot;
    autopilot.certificationCode = "0A1B2C3D";
    PublishAutopilotState(autopilot);

    std::vector<TrackControlAction> delivered;
    SetTrackControlDelivery([&](const TrackControlAction& a) { delivered.push_back(a); });
    CycleContext cycle{state, "", 'A', 3};
    AutopilotSteeringStep(cycle);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].sentence, Nmea("$PANZEST,A,0A1B2C3D,,"));
    EXPECT_EQ(delivered[1].sentence, Nmea("$PANZXTD,A,0.123,L,N"));
    EXPECT_TRUE(delivered[0].viaAutopilotQueue && delivered[1].viaAutopilotQueue);

    delivered.clear();
    state.settings.portPolled[3] = false;  // the autopilot port is not in use
    AutopilotSteeringStep(cycle);
    EXPECT_TRUE(delivered.empty());
    SetTrackControlDelivery({});
    PublishAutopilotState({});
}

}  // namespace
}  // namespace korvan::sentences
