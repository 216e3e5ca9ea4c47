// From the sensors' bytes to the autopilot's bytes: position, course and heading sentences
// arrive on one pseudo-terminal, the main loop's 100 ms passes read them and publish the tick,
// the periodic output thread runs one cycle per pass and the NP2025 on a second
// pseudo-terminal receives RMB, APB, the cross-track error, the position and, in the turn, the
// rate-of-turn order.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/helpers/Geometry.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/test/TestProgram.h"
#include "sentences/autopilot/AutopilotCycleSteps.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/TrackControlDelivery.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/InputReading.h"
#include "sentences/output/OutputCycle.h"
#include "sentences/output/OutputNavigationCapture.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/OutputState.h"
#include "sentences/output/OutputThreads.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/output/test/PtyPorts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ownship/OwnShipSnapshot.h"
#include "sentences/ports/PortTable.h"

namespace korvan::sentences::test {
namespace {

constexpr int kSensorPort = 0;     // COM1: GPS, gyro
constexpr int kAutopilotPort = 1;  // COM2: the NP2025

ce::GeoPoint At(double latDeg, double lonDeg) { return {ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)}; }

std::string Field(const std::string& sentence, int n) {  // field n (0 = address), without "*hh"
    std::string body = sentence.substr(0, sentence.find('*'));
    std::size_t at = 0;
    for (int k = 0; k < n; ++k) {
        at = body.find(',', at);
        if (at == std::string::npos) return {};
        ++at;
    }
    return body.substr(at, body.find(',', at) - at);
}

// The route: three waypoints in the western Baltic, the ship between the first two.
void SetUpPrimaryRoute() {
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.routeId = 42;
    route.state = 1;
    route.count = 3;
    route.defaultXtd = 20;
    route.defaultRadius = 50;
    route.defaultSpeed = 100;
    const ce::GeoPoint points[] = {At(54.30, 10.10), At(54.40, 10.30), At(54.40, 10.60)};
    for (int i = 0; i < 3; ++i) {
        route.waypoints[i].lon = points[i].lon;
        route.waypoints[i].lat = points[i].lat;
        if (i < 2) core::RhumbLineDistBrg(route.waypoints[i].legDistance, route.waypoints[i].legCourse, points[i], points[i + 1]);
    }
    core::CurrentWaypointIndex = 1;
}

// What the main window's 100 ms timer hands the output thread: the captured settings and
// route, the route monitor's values for the own position, and the navigation values in use.
void PublishTick(bool turnInProgress) {
    PublishOwnShipSnapshot();
    const PositionSensor& fix = PositionSensors[0];
    OutputState state;
    CaptureOutputSettings(state.settings);
    CaptureOutputRoute(state.route);
    OutputRoute& r = state.route;
    r.monitoringActive = true;
    r.turnInProgress = turnInProgress;
    const ce::GeoPoint from = r.waypoints[std::size_t(r.current - 1)].position;
    const ce::GeoPoint to = r.waypoints[std::size_t(r.current)].position;
    double toWaypointNm = 0, toWaypointDeg = 0, fromStartNm = 0, fromStartDeg = 0;
    core::RhumbLineDistBrg(toWaypointNm, toWaypointDeg, fix.position, to);
    core::RhumbLineDistBrg(fromStartNm, fromStartDeg, from, fix.position);
    const double legDeg = r.waypoints[std::size_t(r.current - 1)].legCourse;
    r.distanceToWaypointNm = toWaypointNm;
    r.bearingToWaypointDeg = toWaypointDeg;
    r.crossTrackErrorNm = fromStartNm * std::sin((fromStartDeg - legDeg) * M_PI / 180.0);
    CaptureOutputNavigation(state.navigation, 0);
    // The main window's COG and SOG in use: here the receiver's.
    state.navigation.cogDeg = fix.courseOverGround;
    state.navigation.sogKnots = fix.speedOverGround;
    PublishOutputState(std::move(state));

    AutopilotState autopilot;
    autopilot.utcHour = OwnShipSensors.utcHour;
    autopilot.utcMinute = OwnShipSensors.utcMinute;
    autopilot.utcSecond = OwnShipSensors.utcSecond;
    autopilot.ownPosition = fix.position;
    PublishAutopilotState(std::move(autopilot));
}

class AutopilotPortEndToEnd : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        ResetOutput();
        TrackControl(kAutopilotNP2025);
        Configure(kSlotPosition1, kSensorPort, kKindGGA);
        Configure(kSlotCogSog1, kSensorPort, kKindVTG);
        Configure(kSlotHeading1, kSensorPort, kKindHDT);
        Configure(kSlotAutopilot, kAutopilotPort);
        core::SettingsBlock.port_alarm = 255;  // no alarm port
        core::SettingsBlock.port_xmit[kAutopilotPort] = kXmitRmb;  // APB comes from the steering step
        SetUpPrimaryRoute();
        RegisterAutopilotCycleSteps();
        InstallTrackControlDelivery({});
        ASSERT_EQ(StartComOutThread(), 1);
    }
    void TearDown() override {
        StopOutputThreads();
        SetTrackControlDelivery({});
        for (int h = 0; h < int(CycleHook::Count); ++h) SetOutputCycleHook(CycleHook(h), {});
        ResetOutput();
        DecoderFixture::TearDown();
    }
    static void ResetOutput() {
        core::PrimaryRoute = core::R_typ{};
        core::CurrentWaypointIndex = 0;
        ResetOutputRequests();
        PublishOutputState({});
        PublishAutopilotState({});
        PublishOwnShipSnapshot();
    }

    // The sensors' sentences of second `s`: the ship runs east-north-east at 12 kn.
    void FeedSensors(int s) {
        const double latMin = 21.0 + 0.02 * s, lonMin = 12.0 + 0.05 * s;  // 54°21'N 10°12'E onwards
        char gga[120], vtg[80], hdt[40];
        std::snprintf(gga, sizeof gga, "$GPGGA,1000%02d.00,54%06.3f,N,010%06.3f,E,1,09,0.9,12.0,M,40.0,M,,", s, latMin,
                      lonMin);
        std::snprintf(vtg, sizeof vtg, "$GPVTG,068.0,T,065.0,M,12.0,N,22.2,K,A");
        std::snprintf(hdt, sizeof hdt, "$HEHDT,067.5,T");
        ports.Send(kSensorPort, WithNmeaChecksum(gga) + WithNmeaChecksum(vtg) + WithNmeaChecksum(hdt));
    }

    // Main-loop passes until the first fix is decoded (the output thread not yet woken).
    bool WaitForFix() {
        FeedSensors(second++);
        for (int pass = 0; pass < 50 && PositionSensors[0].quality == 0; ++pass) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ReadAllInputs();
        }
        return PositionSensors[0].quality != 0 && PositionSensors[0].speedOverGround > 0;
    }

    // `passes` main-loop passes of 100 ms each; the sensors speak once a second. What the
    // autopilot received, sentence by sentence, and how many cycles the output thread ran.
    std::vector<std::string> Run(int passes, bool turnInProgress, uint64_t& cycles) {
        EXPECT_TRUE(WaitForFix()) << "the sensors' sentences were not decoded";
        const uint64_t before = ComOutThread()->Passes();
        std::string received;
        auto next = std::chrono::steady_clock::now();
        for (int pass = 0; pass < passes; ++pass) {
            if (pass % 10 == 9) FeedSensors(second++);
            ReadAllInputs();
            PublishTick(turnInProgress);
            SignalComOut();
            next += std::chrono::milliseconds(100);
            while (std::chrono::steady_clock::now() < next) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
                received += ports.Read(kAutopilotPort, std::max(left, std::chrono::milliseconds(1)), std::chrono::milliseconds(1));
            }
        }
        // Let the last cycle finish before counting.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (ComOutThread()->Passes() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        received += ports.Read(kAutopilotPort, std::chrono::milliseconds(200), std::chrono::milliseconds(60));
        cycles = ComOutThread()->Passes() - before;
        return SplitSentences(received);
    }

    PtyPorts ports{{kSensorPort, kAutopilotPort}};
    int second = 0;
};

std::map<std::string, int> CountByAddress(const std::vector<std::string>& sentences) {
    std::map<std::string, int> count;
    for (const std::string& s : sentences) ++count[Field(s, 0)];
    return count;
}

TEST_F(AutopilotPortEndToEnd, EveryCycleSteersTheNP2025AlongTheMonitoredLeg) {
    uint64_t cycles = 0;
    const std::vector<std::string> sentences = Run(20, false, cycles);
    ASSERT_GT(cycles, 0u);

    // One RMB, APB, $PANZXTD and GGA per output cycle, in that order, and nothing else.
    const std::map<std::string, int> count = CountByAddress(sentences);
    EXPECT_EQ(count.size(), 4u);
    for (const char* address : {"$EIRMB", "$EIAPB", "$PANZXTD", "$EIGGA"})
        EXPECT_EQ(count.count(address) ? count.at(address) : 0, int(cycles)) << address;
    ASSERT_GE(sentences.size(), 4u);
    for (std::size_t i = 0; i + 3 < sentences.size(); i += 4) {
        EXPECT_EQ(Field(sentences[i], 0), "$EIRMB");
        EXPECT_EQ(Field(sentences[i + 1], 0), "$EIAPB");
        EXPECT_EQ(Field(sentences[i + 2], 0), "$PANZXTD");
        EXPECT_EQ(Field(sentences[i + 3], 0), "$EIGGA");
    }

    // The last cycle's values follow the decoded fix: the ship has drifted right of the leg
    // north-east and heads for waypoint 2 at 54°24'N 10°18'E.
    const auto last = [&](const char* address) {
        for (auto it = sentences.rbegin(); it != sentences.rend(); ++it)
            if (Field(*it, 0) == address) return *it;
        return std::string();
    };
    const std::string rmb = last("$EIRMB"), apb = last("$EIAPB"), xtd = last("$PANZXTD"), gga = last("$EIGGA");
    EXPECT_EQ(Field(rmb, 1), "A");
    EXPECT_EQ(Field(rmb, 3), "R");
    EXPECT_EQ(Field(rmb, 4), "1");
    EXPECT_EQ(Field(rmb, 5), "2");
    EXPECT_EQ(Field(rmb, 6) + Field(rmb, 7) + Field(rmb, 8) + Field(rmb, 9), "5424.000N01018.000E");
    EXPECT_EQ(Field(rmb, 12), "10.0");  // the route's planned speed
    EXPECT_EQ(Field(rmb, 13), "V");

    const PositionSensor& fix = PositionSensors[0];
    double distanceNm = 0, bearingDeg = 0;
    core::RhumbLineDistBrg(distanceNm, bearingDeg, fix.position, At(54.40, 10.30));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", distanceNm);
    EXPECT_EQ(Field(rmb, 10), text);
    std::snprintf(text, sizeof text, "%.1f", bearingDeg);
    EXPECT_EQ(Field(rmb, 11), text);
    std::snprintf(text, sizeof text, "%05.1f", bearingDeg);
    EXPECT_EQ(Field(apb, 11), text);
    std::snprintf(text, sizeof text, "%05.1f", core::PrimaryRoute.waypoints[0].legCourse);
    EXPECT_EQ(Field(apb, 8), text);
    EXPECT_EQ(Field(apb, 10), "2");
    EXPECT_EQ(Field(apb, 3) + Field(apb, 4), Field(rmb, 2) + Field(rmb, 3));
    EXPECT_EQ(Field(xtd, 1), "A");
    EXPECT_EQ(Field(xtd, 2) + Field(xtd, 3), Field(rmb, 2) + Field(rmb, 3));
    EXPECT_EQ(Field(gga, 2) + "," + Field(gga, 3) + "," + Field(gga, 4) + "," + Field(gga, 5), primaryPositionText);
    EXPECT_EQ(Field(gga, 6), "1");
    EXPECT_EQ(Field(gga, 7), "9");
}

TEST_F(AutopilotPortEndToEnd, InTheTurnTheRateOfTurnOrderFollowsEveryXtd) {
    uint64_t cycles = 0;
    const std::vector<std::string> sentences = Run(10, true, cycles);
    ASSERT_GT(cycles, 0u);
    const std::map<std::string, int> count = CountByAddress(sentences);
    ASSERT_TRUE(count.count("$PANZPSR"));
    EXPECT_EQ(count.at("$PANZPSR"), int(cycles));
    // rate = SOG × 180/π / radius / 60 with the route's default radius of 0.50 NM at 12 kn.
    char rate[16];
    std::snprintf(rate, sizeof rate, "%.1f", double(float(12.0 * 180.0 / M_PI / 0.5 / 60.0)));
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        if (Field(sentences[i], 0) != "$PANZPSR") continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(Field(sentences[i - 1], 0), "$PANZXTD");
        EXPECT_EQ(Field(sentences[i], 3), rate);
    }
}

}  // namespace
}  // namespace korvan::sentences::test
