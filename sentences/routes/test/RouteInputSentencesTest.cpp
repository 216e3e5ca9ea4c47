// Routes from WPL and RTE: waypoint positions stored at once, the route built from the RTE's
// list, and the route transfer sentences handed on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/routes/RouteInputSentences.h"

namespace korvan::sentences::test {
namespace {

constexpr int kChannel = 3;

// Slots hold normalised chart units, so the tests convert back to degrees before comparing.
double LatOf(int slot) { return ce::geo::nrm2deg(core::PrimaryRoute.waypoints[slot].lat); }
double LonOf(int slot) { return ce::geo::nrm2deg(core::PrimaryRoute.waypoints[slot].lon); }

// Drives the registered handlers through Feed and the countdown by direct ticks, with no timer
// involved. The route, identifiers, countdown and flag are globals, so they are cleared both
// before and after a test.
class RouteInput : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        Clear();
        Configure(kSlotRoute, kChannel);
        RegisterRouteSentenceHandlers();
    }
    void TearDown() override {
        for (int code : {kWPL, kRTE, kPZRVRoute}) RegisterSentenceHandler(code, nullptr);
        // The hooks capture locals of the test body by reference, and those are gone by now, so
        // they must not stay installed.
        TestHooks() = TestProgram{};
        Clear();
        DecoderFixture::TearDown();
    }
    static void Clear() {
        auto fresh = std::make_unique<core::R_typ>();
        core::PrimaryRoute = *fresh;
        // WPL writes to PrimaryRoute but the build works through ActiveRoute; pointing one at the
        // other lets a test see both in the same record.
        core::ActiveRoute = &core::PrimaryRoute;
        receivedRouteIds.fill(0);
        routeBuildCountdown = 0;
        RouteChangedFlag = 0;
    }
    static void Wpl(const std::string& fields) { Feed("$GPWPL," + fields, kChannel); }
    static void BuildAfterFiveSeconds() {
        for (int i = 0; i < 5; ++i) RouteBuildSecondTick();
    }
};

// The latitude limit is inclusive: 8500.000 is stored as 85 degrees, while 8530.000 is 85 + 30/60
// = 85.5 and is refused. Identifiers 0 and 500 lie just outside the range, and "WP22" has no
// leading digits.
TEST_F(RouteInput, WaypointPositionsTable) {
    const struct {
        const char* fields;
        int slot;        // 0: nothing stored
        double lat, lon;
    } cases[] = {
        {"5830.000,N,01020.000,E,12", 12, 58.5, 10 + 1 / 3.0},
        {"0000.000,N,00000.000,E,7", 7, 0.0, 0.0},          // on the equator and the prime meridian
        {"8500.000,S,17000.000,W,8", 8, -85.0, -170.0},
        {"1000.000,N,01000.000,E,9ABC", 9, 10.0, 10.0},     // the identifier's leading digits
        {"8530.000,N,01000.000,E,20", 0, 0, 0},
        {"8600.000,N,01000.000,E,21", 0, 0, 0},
        {"1000.000,N,01000.000,E,WP22", 0, 0, 0},
        {"1000.000,N,01000.000,X,23", 0, 0, 0},
        {"1000.000,N,01000.000,E,500", 0, 0, 0},
        {"1000.000,N,01000.000,E,0", 0, 0, 0},
        {",N,01000.000,E,24", 0, 0, 0},
        {"1000.000,N,,E,25", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        Clear();
        Wpl(c.fields);
        // Scans the whole slot range, so a write to a wrong slot fails too. For rows with slot 0,
        // that slot is compared with 0, 0, which is its cleared value.
        for (int slot = 0; slot < 500; ++slot) {
            const core::WP_typ& w = core::PrimaryRoute.waypoints[slot];
            if (slot == c.slot) {
                EXPECT_NEAR(LatOf(slot), c.lat, 1e-6);
                EXPECT_NEAR(LonOf(slot), c.lon, 1e-6);
            } else if (w.lat != 0 || w.lon != 0) {
                ADD_FAILURE() << "slot " << slot << " written";
            }
        }
    }
}

TEST_F(RouteInput, RouteInUseOnlyRefreshesTheTimeout) {
    // In use before anything arrives, so neither sentence may store or start the count, yet the
    // timeout must read its full 10 seconds.
    core::PrimaryRoute.state = 1;
    Wpl("5830.000,N,01020.000,E,12");
    Feed("$GPRTE,1,1,c,R,1,2", kChannel);
    EXPECT_EQ(core::PrimaryRoute.waypoints[12].lat, 0);
    EXPECT_EQ(routeBuildCountdown, 0);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutRoute], 10);
}

TEST_F(RouteInput, OtherChannelsAreIgnored) {
    Wpl("5830.000,N,01020.000,E,12");
    Feed("$GPWPL,5830.000,N,01020.000,E,13", kChannel + 1);
    EXPECT_NE(core::PrimaryRoute.waypoints[12].lat, 0);
    EXPECT_EQ(core::PrimaryRoute.waypoints[13].lat, 0);
}

TEST_F(RouteInput, RouteBuiltFromRteAndWplInTheRteOrder) {
    Wpl("5800.000,N,01000.000,E,1");
    Wpl("5810.000,N,01000.000,E,2");
    Wpl("5820.000,N,01010.000,E,3");
    core::PrimaryRoute.routeFrom = "Old";
    // Not empty, which is the condition for the build to let the route library know.
    core::PrimaryRoute.alternatives = "library link";
    int drops = 0;
    TestHooks().dropLibraryRoute = [&] {
        ++drops;
        core::PrimaryRoute.alternatives.clear();
    };
    Feed("$GPRTE,1,1,c,R,3,2,1", kChannel);
    EXPECT_EQ(routeBuildCountdown, 5);
    // Four ticks bring the count from 5 to 1, and the route must still be untouched; the fifth one
    // builds.
    for (int i = 0; i < 4; ++i) RouteBuildSecondTick();
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    RouteBuildSecondTick();
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_NEAR(LatOf(0), 58 + 20 / 60.0, 1e-6);
    EXPECT_NEAR(LatOf(1), 58 + 10 / 60.0, 1e-6);
    // This one needs the snapshot: slot 1 has already been overwritten with waypoint 2 when
    // waypoint 1 is copied to slot 2, so a copy within the live route would give 58 degrees 10
    // minutes here.
    EXPECT_NEAR(LatOf(2), 58.0, 1e-6);
    // From 58°10' to 58°00' on the same meridian is 10 minutes of latitude, hence 10 nautical
    // miles due south. The leg sits in waypoint 1, where it starts.
    EXPECT_NEAR(core::PrimaryRoute.waypoints[1].legDistance, 10.0, 0.05);
    EXPECT_NEAR(core::PrimaryRoute.waypoints[1].legCourse, 180.0, 0.01);
    EXPECT_EQ(core::PrimaryRoute.waypoints[0].pendingFlag, 1);
    EXPECT_EQ(core::PrimaryRoute.routeId, 65535);
    EXPECT_TRUE(core::PrimaryRoute.routeFrom.empty());
    EXPECT_EQ(drops, 1) << "the route library let go of the route it gave";
    EXPECT_EQ(RouteChangedFlag, 1);
}

TEST_F(RouteInput, RteKeepsTenAndAnIdOutsideTheRangeEndsTheList) {
    Feed("$GPRTE,1,1,c,R,1,2,3,4,5,6,7,8,9,10,11,12", kChannel);
    EXPECT_EQ(receivedRouteIds[9], 10);
    // The handler stores 500 as it came; the range is applied at build time, where it ends the
    // list at once and the 1 after it is not used.
    Feed("$GPRTE,1,1,c,R,500,1", kChannel);
    core::PrimaryRoute.routeTo = "Old";
    BuildAfterFiveSeconds();
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_TRUE(core::PrimaryRoute.routeTo.empty());
    EXPECT_EQ(RouteChangedFlag, 1);
}

TEST_F(RouteInput, RouteTakenIntoUseCancelsTheBuild) {
    Feed("$GPRTE,1,1,c,R,1,2", kChannel);
    // Takes the count to 4, so the cancellation is seen on a build that is already under way.
    RouteBuildSecondTick();
    core::PrimaryRoute.state = 1;
    RouteBuildSecondTick();
    EXPECT_EQ(routeBuildCountdown, 0);
    EXPECT_EQ(RouteChangedFlag, 0);
}

TEST_F(RouteInput, StationRouteSentencesGoToTheRouteExchange) {
    std::string taken;
    int received = 0;
    TestHooks().decodeRouteSentence = [&](const std::string& line) { taken = line; };
    TestHooks().routeSentenceReceived = [&] { ++received; };
    // Channel 7 is not the one configured for routes: transfer sentences are taken without the
    // channel check that WPL and RTE go through.
    Feed("$PZRVS,1,,HOME", 7);
    EXPECT_NE(taken.find("HOME"), std::string::npos);
    EXPECT_EQ(taken.find(','), std::string::npos);
    EXPECT_EQ(received, 1);
}

}  // namespace
}  // namespace korvan::sentences::test
