/*
 * Builds the state that conning tests start from and reads back the sentences meant for the
 * clients. The constructor registers the conning step, fills sensors, settings and route, and
 * derives the route values last, because they are computed from the finished route. Tests then
 * change the state and either run an output cycle or build the sentences directly through
 * ClientSentences. The cycle hook, start-up flag, target inputs and forwarding list are shared by
 * the whole program, so the destructor resets them for the next test.
 */
#pragma once
// A conning test: the cycle fixture with the conning output registered, an own ship with
// values in every conning field, and a monitored three-leg route.

#include <string>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "sentences/conning/ConningValues.h"
#include "sentences/conning/StationClients.h"
#include "sentences/output/test/CycleFixture.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::sentences::test {

inline constexpr const char* kCycleRmc = "$EIRMC,102030,A,5440.000,N,01020.000,E,10.5,33.0,161226,,,A";

// The comma-separated fields of a sentence without its checksum ([0] is the address).
inline std::vector<std::string> FieldsOf(const std::string& sentence) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = sentence.find(',', at);
        // Without a further comma the length exceeds what is left and substr stops at the end. A
        // trailing comma yields a last, empty field, and an empty sentence still yields one field,
        // so [0] exists.
        fields.push_back(sentence.substr(at, comma - at));
        if (comma == std::string::npos) return fields;
        at = comma + 1;
    }
}

class ConningFixture : public CycleFixture {
protected:
    ConningFixture() {
        RegisterConningOutput();
        OwnShipSensors.speedThroughWater = 11.3f;
        OwnShipSensors.depth = 10.0f;
        OwnShipSensors.trueWindDirection = 45.0f;
        OwnShipSensors.trueWindSpeed = 7.5f;
        OwnShipSensors.rateOfTurn = -12.5f;
        OwnShipSensors.relativeWindAngle = 30.0f;
        OwnShipSensors.relativeWindSpeed = 8.0f;
        OwnShipSensors.transverseGroundSpeed = 0.2f;
        OwnShipSensors.sternTransverseGroundSpeed = -0.1f;
        OwnShipSensors.longitudinalGroundSpeed = 11.0f;
        OwnShipSensors.rudderStarboard = 3.5f;
        OwnShipSensors.heading = 5.3f;
        OwnShipSensors.headingAge = 3;
        PublishOwnShipSnapshot();

        OutputSettings& s = state.settings;
        s.draughtDm = 70;
        s.StationIdLetter = "A";
        s.installationNumber = 2147483647;
        OutputConning& c = state.conning;
        c.displayColourMode = 2;
        c.conningStatusWord = 0x105;
        c.autopilotStatusA = {82.5f, 15.0f};
        c.alertIndicatorState = 2;
        c.topAlertText = "Off track";

        OutputRoute& r = state.route;
        // Four waypoints make three legs, and the values at index i describe the leg from waypoint
        // i to i + 1. No leg starts at index 3, so its 260 degrees in a result would mean a read
        // past the last leg.
        r.count = 4;
        r.defaultSpeed = 100;
        r.defaultXtd = 25;
        r.defaultRadius = 40;
        r.waypoints.resize(5);
        const double courses[] = {10.0, 80.0, 170.0, 260.0, 0.0};
        const double distances[] = {5.0, 6.5, 7.3, 8.0, 0.0};
        const uint16_t speeds[] = {0, 125, 0, 90, 0};
        const uint16_t radii[] = {0, 30, 50, 0, 0};
        for (std::size_t i = 0; i < 5; ++i) {
            r.waypoints[i].legCourse = courses[i];
            r.waypoints[i].legDistance = distances[i];
            r.waypoints[i].legSpeed = speeds[i];
            r.waypoints[i].turnRadius = radii[i];
        }
        r.waypoints[1].xtd = 15;
        // The ship approaches waypoint 2, so the current leg is index 1: course 80.0, speed 125
        // sent as 12.5, limit 15 sent as 0.15.
        r.current = 2;
        r.monitoringActive = true;
        r.bearingToWaypointDeg = 84.0;
        r.distanceToWaypointNm = 3.0;
        r.crossTrackErrorNm = -0.125;
        r.autopilotModeLetter = 'T';
        UpdateRouteValues(12.0);
    }
    ~ConningFixture() override {
        SetOutputCycleHook(CycleHook::ConningOutput, {});
        core::StartupComplete = false;
        TargetInputs = {};
        forwardingList.clear();
    }

    // The route values as the main window keeps them, with COG 75 and the given SOG.
    void UpdateRouteValues(double sogKnots) {
        ConningRouteInputs in;
        in.cogDeg = 75.0;
        in.sogKnots = sogKnots;
        in.distanceToRouteEndNm = 21.5;
        state.conning.routeValues = ComputeConningRouteValues(state.route, in);
    }

    // The sentences of one step for the clients, without checksums.
    std::vector<std::string> ClientSentences() {
        std::vector<std::string> out;
        // Cutting at the last '*' drops the checksum; a sentence without one stays whole, because
        // rfind then returns npos.
        for (const std::string& s : BuildConningSentences(state, *CurrentSensors(), kCycleRmc).clients)
            out.push_back(s.substr(0, s.rfind('*')));
        return out;
    }
    // The one client sentence with this address, or "" when there is none.
    std::string ClientSentence(const std::string& address) {
        for (const std::string& s : ClientSentences())
            if (s.rfind(address + ",", 0) == 0) return s;
        return {};
    }
    // Publishes first, so that sensor values changed by a test are included. The result points at
    // the sensors but shares ownership of the whole snapshot, which stays alive as long as the
    // caller holds it.
    std::shared_ptr<const OwnShipSensorState> CurrentSensors() {
        PublishOwnShipSnapshot();
        const auto snapshot = CurrentOwnShipSnapshot();
        return {snapshot, &snapshot->sensors};
    }
};

}  // namespace korvan::sentences::test
