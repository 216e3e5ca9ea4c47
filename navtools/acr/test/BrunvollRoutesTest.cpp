// The routes the Brunvoll ACR reports: header and waypoint fields broken in turn, the receive
// buffer restarted by another route id or count, publishing and forgetting, and the turns.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "navtools/acr/BrunvollData.h"
#include "navtools/acr/BrunvollTrack.h"
#include "navtools/acr/test/RecordingAcrWindow.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools {
namespace {

// A sentence and whether the parser should take it; the sentence also serves as the trace text,
// which names the row that failed.
struct Case {
    const char* sentence;
    bool accepted;
};

// The legs must be one fewer than the waypoints: 03 goes with 2, and 3 legs are refused. The
// waypoint count needs two digits, while the legs may have one or two. A seventh data field does
// no harm, but a missing sixth does.
TEST(BrunvollRouteHeader, EachFieldValidatedInOrder)
{
    const Case cases[] = {
        {"$PBRVDP,03,01,04,A,2,A", true},
        {"$PBRVDP,03,03,04,V,02,V", true},        // legs with a leading zero
        {"$PBRVDP,03,01,04,A,2,A,extra", true},
        {"$PBRVDP,03,01,04,A,3,A", false},         // 3 waypoints and 3 legs
        {"$PBRVDP,00,01,04,A,0,A", false},         // no waypoints
        {"$PBRVDP,3,01,04,A,2,A", false},          // one digit
        {"$PBRVDP,03,04,04,A,2,A", false},         // number above the count
        {"$PBRVDP,03,00,04,A,2,A", false},
        {"$PBRVDP,03,01,4,A,2,A", false},          // route id of one digit
        {"$PBRVDP,03,01,04,X,2,A", false},
        {"$PBRVDP,03,01,04,A,,A", false},          // legs empty
        {"$PBRVDP,03,01,04,A,-2,A", false},
        {"$PBRVDP,03,01,04,A,2,", false},
        {"$PBRVDP,03,01,04,A,2", false},           // five data fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // A fresh object per sentence keeps an accepted header from leaving headerReceived set for
        // the refused one after it.
        BrunvollData d;
        EXPECT_EQ(d.ParseRouteHeader(false, c.sentence), c.accepted);
        // The flag has to agree with the return value, so a refused header leaves no mark on the
        // route.
        EXPECT_EQ(d.Route(false).headerReceived, c.accepted);
    }
}

// Waypoint 2 of 3 on route 04 with the optional radius, course change and side all filled in. It
// is accepted as it stands, so a refusal after one replacement is due to the replaced field.
constexpr const char* kWaypoint = "$PBRVDW,03,02,04,6000.000,N,00500.000,E,1852,90.0,R";

// kWaypoint with data field `field` (1..10) replaced.
std::string WaypointWith(int field, const std::string& value)
{
    // The loop steps past one comma per field, so field 1 starts after the sentence name. The
    // field must exist: a failed find gives npos, and adding 1 would wrap start to 0 and replace
    // the sentence name instead.
    std::string s = kWaypoint;
    std::size_t start = 0;
    for (int i = 0; i < field; ++i) start = s.find(',', start) + 1;
    // Field 10 has no comma after it, so the search gives npos and the replacement runs to the end
    // of the string.
    const std::size_t end = s.find(',', start);
    return s.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
}

// Latitude is two digits of degrees and then minutes, longitude three digits and then minutes.
// Both limits are exclusive: 8959.999 passes and 9000.000 does not, and 60 in the minutes is
// refused even when the degrees are in range. Radius, course change and side may be empty.
TEST(BrunvollWaypoint, EachFieldValidatedInOrder)
{
    struct FieldCase {
        int field;
        const char* value;
        bool accepted;
    };
    const FieldCase cases[] = {
        {1, "00", false},       {1, "3", false},        {1, "01", false},     // number 2 above count 1
        {2, "04", false},       {2, "00", false},       {2, "03", true},
        {3, "4", false},        {3, "99", true},
        {4, "9000.000", false},  // 90 degrees
        {4, "8959.999", true},  {4, "4560.0", false},   {4, "45", false},     {4, "4530", true},
        {4, "45-0.5", false},   {4, "4530.5.5", false},
        {5, "S", true},         {5, "X", false},        {5, "", false},
        {6, "18000.000", false}, {6, "17959.9", true},  {6, "00560.000", false},  // 60 in the minutes
        {6, "0050", false},     {6, "-0500.0", false},
        {7, "W", true},         {7, "N", false},
        {8, "", true},          {8, "-1852", false},    {8, "18.5.2", false}, {8, "1852.5", true},
        {9, "", true},          {9, "+90", false},
        {10, "", true},         {10, "L", true},        {10, "X", false},     {10, "LR", false},
    };
    {
        BrunvollData d;
        EXPECT_TRUE(d.ParseWaypoint(false, kWaypoint));
        // An empty last field is allowed but a missing one is not, so the comma before the side
        // has to be there.
        EXPECT_FALSE(d.ParseWaypoint(false, "$PBRVDW,03,02,04,6000.000,N,00500.000,E,1852,90.0"));  // nine
    }
    for (const FieldCase& c : cases) {
        const std::string sentence = WaypointWith(c.field, c.value);
        SCOPED_TRACE(sentence);
        BrunvollData d;
        EXPECT_EQ(d.ParseWaypoint(false, sentence), c.accepted);
        // A refused waypoint must not even size the receive buffer; an accepted one creates the
        // records.
        EXPECT_EQ(d.Route(false).records.empty(), !c.accepted);
    }
}

// 4530.000 S is 45 + 30/60 degrees, negative in the south, so -45.5; 01015.000 W is -(10 + 15/60)
// = -10.25. Empty radius and course change fields become 0.0 and "not given".
TEST(BrunvollWaypoint, ValuesKept)
{
    BrunvollData d;
    ASSERT_TRUE(d.ParseWaypoint(true, "$PBRVPW,02,01,07,4530.000,S,01015.000,W,,,L"));
    const BrunvollRoute& p = d.Route(true);
    // The count field 02 sizes the buffer at the first waypoint, so the second record exists
    // already but stays invalid until its own sentence comes.
    ASSERT_EQ(p.records.size(), 2u);
    const BrunvollWP& wp = p.records[0];
    EXPECT_TRUE(wp.valid);
    EXPECT_EQ(wp.position.lat, ce::geo::deg2nrm(-45.5));
    EXPECT_EQ(wp.position.lon, ce::geo::deg2nrm(-10.25));
    EXPECT_EQ(wp.turnRadiusM, 0.0);
    EXPECT_FALSE(wp.courseChangeGiven);
    EXPECT_TRUE(wp.leftTurn);
    EXPECT_FALSE(p.records[1].valid);
    EXPECT_TRUE(d.Route(false).records.empty());  // route D untouched
}

// Sends a complete route of three waypoints, header first, so that the last waypoint completes it.
// The route runs 10 minutes of latitude north and then east; the middle waypoint alone has a
// radius, 500 metres, and gives the one turn.
void SendRoute(BrunvollData& d, const char* id, const char* shown)
{
    d.ParseSentence(std::string("$PBRVDP,03,01,") + id + "," + shown + ",2,A");
    d.ParseSentence(std::string("$PBRVDW,03,01,") + id + ",6000.000,N,00500.000,E,,,");
    d.ParseSentence(std::string("$PBRVDW,03,02,") + id + ",6010.000,N,00500.000,E,500,,");
    d.ParseSentence(std::string("$PBRVDW,03,03,") + id + ",6010.000,N,00530.000,E,,,");
}

TEST(BrunvollRoutes, PublishedWhenCompleteAndForgottenElevenSecondsLater)
{
    RecordingAcrWindow window;
    BrunvollData d;
    d.Connect(&window);
    SendRoute(d, "04", "A");
    // A reference and not a copy: the expectations further down read the route as it is after
    // later sentences and ticks.
    const BrunvollRoute& r = d.Route(false);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.routeAge, kBrunvollAgeSeconds);
    ASSERT_EQ(r.shownRecords.size(), 3u);
    EXPECT_EQ(r.routeId, -1);  // the next sentence starts a new buffer
    EXPECT_NE(r.shownRecords[1].turnStart, (ce::GeoPoint{}));
    // Traced for drawing: the first waypoint, the turn's start, its arc and end, the last.
    ASSERT_GT(r.shownTrack.size(), 4u);
    EXPECT_EQ(r.shownTrack.front().position, r.shownRecords[0].position);
    EXPECT_EQ(r.shownTrack[1].position, r.shownRecords[1].turnStart);
    // The turn's end is the last point but one because the route has no other turn; the last
    // waypoint follows it directly.
    EXPECT_EQ(r.shownTrack[r.shownTrack.size() - 2].position, r.shownRecords[1].turnEnd);
    EXPECT_EQ(r.shownTrack.back().position, r.shownRecords[2].position);
    EXPECT_EQ(window.repaints, 1);

    // Ten ticks stay one short of forgetting. Had the second report not restarted the age, the
    // next ten would run past the limit and the route would be gone before the check.
    for (int s = 0; s < 10; ++s) d.Tick();
    SendRoute(d, "04", "A");  // reported again: the age starts again, no new repaint
    EXPECT_EQ(window.repaints, 1);
    for (int s = 0; s < 10; ++s) d.Tick();
    EXPECT_TRUE(r.shown);
    // The eleventh tick since the second report drops the records and the track together, and asks
    // for a repaint of the whole overlay instead of the plain one.
    d.Tick();
    EXPECT_FALSE(r.shown);
    EXPECT_TRUE(r.shownRecords.empty());
    EXPECT_TRUE(r.shownTrack.empty());
    EXPECT_EQ(window.wholeRepaints, 1);
}

// The sentences may come in any order. Here waypoints 3, 1 and 2 arrive before the header, which
// then finds a full buffer and publishes at once.
TEST(BrunvollRoutes, WaypointsBeforeTheHeaderStay)
{
    BrunvollData d;
    d.ParseSentence("$PBRVDW,03,03,04,6010.000,N,00530.000,E,,,");
    d.ParseSentence("$PBRVDW,03,01,04,6000.000,N,00500.000,E,,,");
    d.ParseSentence("$PBRVDW,03,02,04,6010.000,N,00500.000,E,,,");
    // A negative age means that nothing has been published yet, even though the three waypoints
    // are in.
    EXPECT_LT(d.Route(false).routeAge, 0);
    d.ParseSentence("$PBRVDP,03,01,04,A,2,A");
    EXPECT_TRUE(d.Route(false).shown);
    EXPECT_EQ(d.Route(false).shownRecords.size(), 3u);
    EXPECT_LT(d.Route(true).routeAge, 0);  // route P untouched
}

TEST(BrunvollRoutes, AnotherRouteIdOrCountRestartsTheBuffer)
{
    BrunvollData d;
    d.ParseSentence("$PBRVDP,03,01,04,A,2,A");
    d.ParseSentence("$PBRVDW,03,01,04,6000.000,N,00500.000,E,,,");
    // The new id throws away both the header and waypoint 1 of route 04; otherwise points of two
    // routes could be mixed into one.
    d.ParseSentence("$PBRVDW,03,02,05,6010.000,N,00500.000,E,,,");  // route id 05
    const BrunvollRoute& r = d.Route(false);
    EXPECT_EQ(r.routeId, 5);
    EXPECT_FALSE(r.headerReceived);
    EXPECT_FALSE(r.records[0].valid);
    d.ParseSentence("$PBRVDW,03,01,05,6000.000,N,00500.000,E,,,");
    d.ParseSentence("$PBRVDW,03,03,05,6010.000,N,00530.000,E,,,");
    EXPECT_LT(r.routeAge, 0);  // complete, but the header must come again
    // The id is still 05, but the new count alone restarts the buffer: waypoint 2, received under
    // count 3, is invalid again.
    d.ParseSentence("$PBRVDW,04,01,05,6000.000,N,00500.000,E,,,");  // count 4
    EXPECT_EQ(r.records.size(), 4u);
    EXPECT_FALSE(r.records[1].valid);
    // Four waypoints need 3 legs and this header says 2. It is refused before it touches the
    // buffer, which keeps its four records.
    d.ParseSentence("$PBRVDP,04,01,05,A,2,A");  // a header whose legs do not fit: refused whole
    EXPECT_FALSE(r.headerReceived);
    EXPECT_EQ(r.records.size(), 4u);
}

// V hides the route but does not hold it back: the age runs and the records are kept. The same
// route sent later with A is then shown.
TEST(BrunvollRoutes, HeaderWithVPublishesWithoutShowing)
{
    BrunvollData d;
    SendRoute(d, "04", "V");
    EXPECT_EQ(d.Route(false).routeAge, kBrunvollAgeSeconds);
    EXPECT_FALSE(d.Route(false).shown);
    EXPECT_EQ(d.Route(false).shownRecords.size(), 3u);
    d.Tick();
    SendRoute(d, "04", "A");
    EXPECT_TRUE(d.Route(false).shown);
}

// One waypoint goes with 0 legs. No waypoint sentence is sent, so the header alone must publish
// the single record.
TEST(BrunvollRoutes, SingleWaypointRoutePublishedOnItsHeader)
{
    BrunvollData d;
    d.ParseSentence("$PBRVPP,01,01,02,A,0,A");
    EXPECT_EQ(d.Route(true).routeAge, kBrunvollAgeSeconds);
    EXPECT_EQ(d.Route(true).shownRecords.size(), 1u);
}

// The check is an EXPECT because googletest allows ASSERT only in functions returning void; after
// a failed computation the caller goes on with the returned value.
double DistanceNm(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    double nm = 0.0;
    EXPECT_EQ(ce::geo::RL_InvPosComputation(a, b, &nm, nullptr), 0);
    return nm;
}

double BearingDeg(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    double rad = 0.0;
    EXPECT_EQ(ce::geo::RL_InvPosComputation(a, b, nullptr, &rad), 0);
    // Brings the bearing into 0 to 360 degrees: -90 becomes 270, and 135 stays 135.
    return std::fmod(ce::geo::rad2deg(rad) + 360.0, 360.0);
}

// Takes latitude first, as positions are spoken, while GeoPoint is filled longitude first. The
// default radius of 0 equals an empty radius field.
BrunvollWP At(double latDeg, double lonDeg, double radiusM = 0.0)
{
    BrunvollWP wp;
    wp.valid = true;
    wp.position = {ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)};
    wp.turnRadiusM = radiusM;
    return wp;
}

// 1852 metres are one nautical mile. For a 90 degree turn the centre lies radius / cos(45 degrees)
// = 1.414 miles from the waypoint, midway between the way back (180) and the way on (90), so at
// 135.
TEST(BrunvollTurns, RightTurnOfNinetyDegreesWithOneMileRadius)
{
    // North to the waypoint, then east.
    BrunvollRecords r{At(59.5, 5.0), At(60.0, 5.0, 1852.0), At(60.0, 6.0)};
    ComputeTurns(r);
    const BrunvollWP& wp = r[1];
    EXPECT_FALSE(wp.leftTurn);
    EXPECT_NEAR(DistanceNm(wp.position, wp.turnCentre), std::sqrt(2.0), 0.002);
    EXPECT_NEAR(BearingDeg(wp.position, wp.turnCentre), 135.0, 0.3);  // on the bisector, inside
    EXPECT_NEAR(DistanceNm(wp.turnCentre, wp.turnStart), 1.0, 0.001);
    EXPECT_NEAR(DistanceNm(wp.turnCentre, wp.turnEnd), 1.0, 0.001);
    EXPECT_NEAR(BearingDeg(wp.turnCentre, wp.turnStart), 270.0, 0.3);  // perpendicular to the legs
    EXPECT_NEAR(BearingDeg(wp.turnCentre, wp.turnEnd), 0.0, 0.3);
    // The start is stored as -90 and not 270, so the sweep to 0 is a plain rise of 90 degrees with
    // no jump at north.
    EXPECT_NEAR(wp.startBearingDeg, -90.0, 0.3);
    EXPECT_NEAR(wp.endBearingDeg, 0.0, 0.3);
    EXPECT_EQ(r[0].turnStart, (ce::GeoPoint{}));  // first and last waypoints get no turn
    EXPECT_EQ(r[2].turnStart, (ce::GeoPoint{}));
}

// The legs turn right, but the reported side puts the centre on the other side of the track,
// midway between 180 and 270, so at 225. The sweep changes sign with it: end minus start is -90.
TEST(BrunvollTurns, ReportedCourseChangeAndSide)
{
    BrunvollRecords r{At(59.5, 5.0), At(60.0, 5.0, 1852.0), At(60.0, 6.0)};
    r[1].courseChangeGiven = true;
    r[1].courseChangeDeg = 90.0;
    r[1].leftTurn = true;  // the report wins over the legs
    ComputeTurns(r);
    EXPECT_TRUE(r[1].leftTurn);
    EXPECT_NEAR(BearingDeg(r[1].position, r[1].turnCentre), 225.0, 0.3);
    EXPECT_NEAR(r[1].endBearingDeg - r[1].startBearingDeg, -90.0, 1e-9);
}

TEST(BrunvollTurns, AFailureLeavesTheRemainingTurnsUncomputed)
{
    // A reported half circle has no centre; the turn after it stays zero, nothing is NaN.
    BrunvollRecords r{At(59.5, 5.0), At(60.0, 5.0, 1852.0), At(60.0, 6.0, 1852.0), At(61.0, 6.0)};
    r[1].courseChangeGiven = true;
    // Half of 180 degrees is 90, whose cosine is zero, so the centre would lie infinitely far
    // away.
    r[1].courseChangeDeg = 180.0;
    ComputeTurns(r);
    // NaN equals nothing, not even itself, so these comparisons with zero also fail on a NaN.
    for (const BrunvollWP& wp : r) {
        EXPECT_EQ(wp.turnCentre, (ce::GeoPoint{}));
        EXPECT_EQ(wp.startBearingDeg, 0.0);
    }
    // A single waypoint is both first and last and so gets no turn, in spite of its radius.
    BrunvollRecords none{At(60.0, 5.0, 1852.0)};
    ComputeTurns(none);
    EXPECT_EQ(none[0].turnCentre, (ce::GeoPoint{}));
}

// The points of a traced route that lie on turn arcs, and their distances from the centre.
struct ArcOfTrack {
    int points = 0;
    // The start values lie outside any real distance, so the first point replaces both. With no
    // arc points they stay, and a check against the radius fails.
    double nearestNm = 1e9, farthestNm = 0.0;
};
ArcOfTrack ArcOf(const RouteTrack& track, const ce::GeoPoint& centre)
{
    ArcOfTrack arc;
    // Comparing i + 1 with the size keeps an empty track from wrapping around, which size() - 1
    // would do.
    for (std::size_t i = 0; i + 1 < track.size(); ++i) {  // the turn's end aside
        // The turn's end is flagged too, but the point after it is not, so asking for two flagged
        // points in a row leaves it out.
        if (!track[i].onArc || !track[i + 1].onArc) continue;
        ++arc.points;
        const double nm = DistanceNm(centre, track[i].position);
        arc.nearestNm = std::min(arc.nearestNm, nm);
        arc.farthestNm = std::max(arc.farthestNm, nm);
    }
    return arc;
}

// A sweep of 90 degrees in half-degree steps has 180 steps and therefore 181 samples.
TEST(BrunvollTrack, ATurnSampledEveryHalfDegreeAtItsRadius)
{
    BrunvollRecords r{At(59.5, 5.0), At(60.0, 5.0, 1852.0), At(60.0, 6.0)};
    ComputeTurns(r);
    RouteTrack track{{}, {}};  // what was there goes
    TraceRoute(r, track);
    // First waypoint, turn start, 181 samples from -90 to 0 degrees, turn end, last waypoint.
    ASSERT_EQ(track.size(), 1u + 1u + 181u + 1u + 1u);
    // The turn's start is reached along the straight leg and so is not flagged; the end is reached
    // along the arc and is.
    EXPECT_FALSE(track[1].onArc);
    EXPECT_TRUE(track[track.size() - 2].onArc);
    EXPECT_FALSE(track.back().onArc);
    const ArcOfTrack arc = ArcOf(track, r[1].turnCentre);
    EXPECT_EQ(arc.points, 181);
    EXPECT_NEAR(arc.nearestNm, 1.0, 0.002);
    EXPECT_NEAR(arc.farthestNm, 1.0, 0.002);

    // A default turnStart marks a turn that was not computed, and the waypoint itself is then the
    // corner. Three waypoints give three points.
    r[1].turnStart = {};  // a turn that was not computed is joined straight
    TraceRoute(r, track);
    ASSERT_EQ(track.size(), 3u);
    EXPECT_EQ(track[1].position, r[1].position);
}

TEST(BrunvollTrack, AnArcHasAtMostItsBuffersPoints)
{
    BrunvollRecords r{At(59.5, 5.0), At(60.0, 5.0, 1852.0), At(60.0, 6.0)};
    ComputeTurns(r);
    // At half a degree a sweep of 359 degrees would need 719 samples, so the step has to grow to
    // keep within the limit.
    r[1].startBearingDeg = 0.0;  // nearly a whole circle: 362 steps of 359/361 degrees
    r[1].endBearingDeg = 359.0;
    RouteTrack track;
    TraceRoute(r, track);
    int onArc = 0;
    // Each flagged point adds 1. The turn's start is not flagged, so it is added by hand in the
    // check below.
    for (const TrackPoint& p : track) onArc += p.onArc;
    EXPECT_EQ(1 + onArc, kTurnArcPoints) << "the start, 360 samples and the end";
}

}  // namespace
}  // namespace korvan::navtools
