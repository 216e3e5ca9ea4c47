// Lines of position: ages from typed times, the ageing pass with its running fix, the ends of
// observed-bearing and EBL/VRM LOPs, the near-line pick test and the estimated position from
// the checked LOPs on the screen.

#include <gtest/gtest.h>

#include "core/helpers/Geometry.h"
#include "navtools/marcalc/LopFix.h"
#include "navtools/marcalc/LopGeometry.h"
#include "outside/chartengine/geo/Units.h"

using namespace korvan::navtools;
using namespace korvan::navtools::marcalc;
namespace geo = ce::geo;

namespace {

struct RangeBearing {
    double nm = 0, deg = 0;
};
RangeBearing Between(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    RangeBearing rb;
    korvan::core::RhumbLineDistBrg(rb.nm, rb.deg, from, to);
    return rb;
}

const ce::GeoPoint kOwnShip = geo::toGeoPoint(10.5, 59.25);

TEST(LopGeometryTest, AgeFromTypedTime)
{
    struct Case {
        const char* text;
        int h, m, s;
        int32_t age;
    };
    const Case cases[] = {
        {" 11:30", 12, 0, 0, 1800},
        {" 12:00", 12, 0, 15, 15},
        {" 12:30", 12, 0, 0, 1800},    // 30 minutes after the clock: an hour earlier
        {" 13:30", 12, 0, 0, 81000},   // 90 minutes after: the day before, 22.5 hours ago
        {" 12:00", 11, 0, 0, 0},       // exactly an hour after
        {" 23:59", 0, 0, 0, 60},       // past midnight
        {"", 12, 0, 0, 43200},         // untouched field: 00:00
        {"   :  ", 1, 0, 0, 3600},     // blanks count as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LopAgeFromTime(c.text, c.h, c.m, c.s), c.age);
    }
    EXPECT_EQ(LopAgeText(0), "0:00");
    EXPECT_EQ(LopAgeText(61), "1:01");
    EXPECT_EQ(LopAgeText(3600), "60:00");
    EXPECT_EQ(LopTimeText(7, 5), " 07:05");
}

TEST(LopGeometryTest, AgeingCarriesTheLopForwardWithOwnShipsRun)
{
    LopTable_typ table;
    table.Anchor[0] = geo::toGeoPoint(10.6, 59.3);
    table.FarPoint[0] = kOwnShip;
    table.Age[0] = 359;

    // 10 kn for 360 s: 1 NM along the course over ground.
    EXPECT_EQ(AgeLop(table, 0, 90.0, 10.0), LopAgeing::Aged);
    EXPECT_EQ(table.Age[0], 360);
    const RangeBearing far = Between(table.FarPoint[0], table.FarPoint[6]);
    EXPECT_NEAR(far.nm, 1.0, 0.005);
    EXPECT_NEAR(far.deg, 90.0, 0.2);
    EXPECT_NEAR(Between(table.Anchor[0], table.Anchor[6]).nm, 1.0, 0.005);

    // Stopped: the copy lies on the slot.
    AgeLop(table, 0, 90.0, 0.0);
    EXPECT_EQ(table.Anchor[6].lat, table.Anchor[0].lat);
    EXPECT_EQ(table.FarPoint[6].lon, table.FarPoint[0].lon);

    // Only the landmark set (awaiting the second click in the caller's eyes): no ageing.
    table.Anchor[1] = kOwnShip;
    EXPECT_EQ(AgeLop(table, 1, 0.0, 10.0), LopAgeing::Skipped);
    EXPECT_EQ(table.Age[1], 0);

    // A day old: gone after the next pass.
    table.Age[0] = kLopMaxAgeSeconds;
    EXPECT_EQ(AgeLop(table, 0, 0.0, 0.0), LopAgeing::Emptied);
    EXPECT_TRUE(table.Empty(0));
    EXPECT_EQ(table.FarPoint[0].lat, 0);
}

TEST(LopGeometryTest, ObservedBearingStartsWhereOwnShipWasAtTheObservation)
{
    // Just observed: from own ship, the anchor 2 NM along the bearing.
    LopEnds now = ObservedBearingLop(kOwnShip, 0.0, 12.0, 0.0, 45.0, 2.0);
    EXPECT_EQ(now.farPoint.lat, kOwnShip.lat);
    EXPECT_EQ(now.farPoint.lon, kOwnShip.lon);
    const RangeBearing toAnchor = Between(now.farPoint, now.anchor);
    EXPECT_NEAR(toAnchor.nm, 2.0, 0.01);
    EXPECT_NEAR(toAnchor.deg, 45.0, 0.2);

    // Half an hour ago at 12 kn on course 0: 6 NM astern.
    LopEnds earlier = ObservedBearingLop(kOwnShip, 0.0, 12.0, 1.0 / 48.0, 45.0, 2.0);
    const RangeBearing back = Between(kOwnShip, earlier.farPoint);
    EXPECT_NEAR(back.nm, 6.0, 0.01);
    EXPECT_NEAR(back.deg, 180.0, 0.1);
}

TEST(LopGeometryTest, EblVrmLopsRunThroughOwnShip)
{
    const EblVrmLops lops = LopsFromEblVrm(kOwnShip, 90.0, 3.0, kOwnShip);
    EXPECT_NEAR(lops.distanceNm, 3.0, 0.01);
    EXPECT_NEAR(lops.bearingDeg, 90.0, 0.2);
    EXPECT_EQ(lops.bearing.anchor.lat, lops.range.anchor.lat);
    // The range circle passes through own ship; the bearing line ends 0.3 NM beyond it.
    EXPECT_LT(Between(kOwnShip, lops.range.farPoint).nm, 0.001);
    const RangeBearing beyond = Between(kOwnShip, lops.bearing.farPoint);
    EXPECT_NEAR(beyond.nm, 0.3, 0.002);
    EXPECT_NEAR(beyond.deg, 270.0, 0.5);
}

TEST(LopGeometryTest, NearLineTest)
{
    struct Case {
        QPoint cursor, far, anchor;
        bool near;
    };
    const Case cases[] = {
        {{50, 10}, {100, 0}, {0, 0}, true},      // 10 px off a horizontal line
        {{50, 11}, {100, 0}, {0, 0}, false},
        {{-300, 5}, {100, 0}, {0, 0}, true},     // the line is infinite
        {{7, 7}, {0, 0}, {0, 0}, false},         // no line
        {{0, 0}, {100, 0}, {0, 0}, false},       // on the anchor itself
        {{110, 110}, {100, 100}, {0, 0}, true},  // diagonal
        {{100, 120}, {100, 100}, {0, 0}, false}, // 14 px off the diagonal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursor.x() << "," << c.cursor.y());
        EXPECT_EQ(IsNearLopLine(c.cursor, c.far, c.anchor), c.near);
    }
}

struct FixCase {
    const char* name;
    std::array<bool, 6> checked;
    std::array<std::pair<QPoint, QPoint>, 6> lops;  // anchor, far point
    std::optional<QPoint> ep;
    std::array<bool, 6> checkedAfter;
};

TEST(LopGeometryTest, EstimatedPositionFromTheCheckedLops)
{
    const std::pair<QPoint, QPoint> none{};
    const std::pair<QPoint, QPoint> diagonalDown{{0, 0}, {100, 100}}, diagonalUp{{0, 100}, {100, 0}};
    const std::pair<QPoint, QPoint> vertical{{60, -50}, {60, 150}};
    const std::pair<QPoint, QPoint> farAway{{500, 500}, {600, 500}}, farAway2{{500, 600}, {600, 600}};
    const std::pair<QPoint, QPoint> horizontal{{0, 100}, {400, 100}};
    const std::pair<QPoint, QPoint> circle200r50{{200, 100}, {230, 140}};   // radius 50
    const std::pair<QPoint, QPoint> circle280r50{{280, 100}, {280, 150}};   // meets the first at x 240
    const std::pair<QPoint, QPoint> circle400r20{{400, 300}, {420, 300}};
    const std::pair<QPoint, QPoint> tangent{{200, 45}, {200, 105}};         // radius 60: cuts 5 px deep
    const FixCase cases[] = {
        {"two bearings cross", {1, 1, 0, 1, 1, 0}, {diagonalDown, diagonalUp, none, circle200r50, circle280r50, none},
         QPoint(50, 50), {1, 1, 0, 0, 0, 0}},
        {"three bearings: mean of three crossings", {1, 1, 1, 0, 0, 0}, {diagonalDown, diagonalUp, vertical, none, none, none},
         QPoint((50 + 60 + 60) / 3, (50 + 60 + 40) / 3), {1, 1, 1, 0, 0, 0}},
        {"three bearings: two pairs cross", {1, 1, 1, 0, 0, 0}, {diagonalDown, vertical, farAway, none, none, none},
         QPoint(60, 60), {1, 1, 1, 0, 0, 0}},
        {"three bearings: none cross", {1, 1, 1, 1, 0, 0}, {farAway, farAway2, diagonalDown, circle200r50, none, none},
         std::nullopt, {1, 1, 1, 1, 0, 0}},
        {"parallel bearings fall back on two ranges", {1, 1, 0, 1, 1, 1},
         {farAway, farAway2, none, circle200r50, circle280r50, circle400r20}, QPoint(240, 70), {1, 1, 0, 1, 1, 0}},
        {"parallel bearings, no ranges", {1, 1, 0, 0, 0, 0}, {farAway, farAway2, none, none, none, none}, std::nullopt,
         {1, 1, 0, 0, 0, 0}},
        {"bearing and range: the crossing nearer own ship", {1, 0, 0, 1, 1, 1},
         {horizontal, none, none, circle200r50, circle280r50, circle400r20}, QPoint(150, 100), {1, 0, 0, 1, 0, 0}},
        {"bearing touching a range within 10 px", {0, 1, 0, 0, 1, 0}, {none, horizontal, none, none, tangent, none},
         QPoint(200, 100), {0, 1, 0, 0, 1, 0}},
        {"bearing missing its range", {1, 0, 0, 0, 0, 1}, {horizontal, none, none, none, none, circle400r20}, std::nullopt,
         {1, 0, 0, 0, 0, 1}},
        {"ranges 4 and 6 when 5 is unchecked", {0, 0, 0, 1, 0, 1}, {none, none, none, circle200r50, circle400r20, circle280r50},
         QPoint(240, 70), {0, 0, 0, 1, 0, 1}},
        {"two circles that do not meet", {0, 0, 0, 1, 1, 0}, {none, none, none, circle200r50, circle400r20, none},
         std::nullopt, {0, 0, 0, 1, 1, 0}},
        {"one bearing only", {1, 0, 0, 0, 0, 0}, {horizontal, none, none, none, none, none}, std::nullopt,
         {1, 0, 0, 0, 0, 0}},
        {"nothing checked", {0, 0, 0, 0, 0, 0}, {horizontal, horizontal, none, none, none, none}, std::nullopt,
         {0, 0, 0, 0, 0, 0}},
    };
    for (const FixCase& c : cases) {
        SCOPED_TRACE(c.name);
        LopFixInput in;
        in.checked = c.checked;
        for (size_t s = 0; s < 6; ++s) {
            in.anchor[s] = c.lops[s].first;
            in.farPoint[s] = c.lops[s].second;
        }
        in.ownShip = QPoint(100, 60);
        const LopFix fix = EstimatedPositionFromLops(in);
        ASSERT_EQ(fix.position.has_value(), c.ep.has_value());
        if (c.ep) {
            EXPECT_NEAR(fix.position->x(), c.ep->x(), 1);
            EXPECT_NEAR(fix.position->y(), c.ep->y(), 1);
        }
        EXPECT_EQ(fix.checked, c.checkedAfter);
    }
}

}  // namespace
