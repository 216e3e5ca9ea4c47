/*
 * Gives a cycle test its starting point and its one driving step. A test changes the state member,
 * then the helper publishes it, runs a whole output cycle on the test's own thread and returns
 * what one port received. Requests, ship clock, published state and sensor record are shared by
 * the process, so the constructor puts them into a known condition before the test body runs.
 */
#pragma once
// A cycle test: pseudo-terminal ports, a fixed ship clock, fake links and an output state to
// publish.

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"
#include "sentences/output/OutputCycle.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/OutputThreads.h"
#include "sentences/output/test/FakeOutputLinks.h"
#include "sentences/output/test/PtyPorts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ownship/OwnShipSnapshot.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences::test {

// The point takes the longitude first, the reverse of the parameter order.
inline ce::GeoPoint Position(double latDeg, double lonDeg) {
    return {ce::geo::deg2nrm(lonDeg), ce::geo::latDeg2nrm(latDeg)};
}

class CycleFixture : public ::testing::Test {
protected:
    CycleFixture() : ports({0, 1, 2}) {
        ResetOutputRequests();
        SetOutputShipClock([] { return ShipClockFields{2026, 12, 16, 10, 20, 30, 456}; });
        state.settings.slotPort.fill(-1);
        for (int n = 0; n < 3; ++n) state.settings.portOpen[n] = state.settings.portPolled[n] = true;
        state.navigation.GpsQuality = 1;
        state.navigation.primaryPositionText = "5440.000,N,01020.000,E";
        state.navigation.sogKnots = 10.5;
        state.navigation.cogDeg = 33.0;
        OwnShipSensors = {};
        PublishOwnShipSnapshot();
    }
    ~CycleFixture() override {
        // Members are destroyed after this body, so the ports and links still exist while the
        // threads stop.
        StopOutputThreads();
        SetOutputShipClock({});
        PublishOutputState({});
        ResetOutputRequests();
    }
    // Publishes the state and runs one cycle; what port `index` received, sentence by sentence.
    std::vector<std::string> Cycle(int index = 0) {
        PublishOutputState(state);
        BuildOutputSentences();
        // A silent port costs the full 150 ms and gives an empty list.
        return SplitSentences(ports.Read(index, std::chrono::milliseconds(150)));
    }

    PtyPorts ports;
    FakeOutputLinks links;
    OutputState state;
};

}  // namespace korvan::sentences::test
