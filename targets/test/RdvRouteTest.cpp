// Rendezvous points along a monitored route: a route due north along the meridian, waypoints a
// degree of latitude apart, the own ship half-way along its first leg.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/RdvPaint.h"
#include "targets/RdvTargets.h"
#include "tests/TestSupport.h"

namespace korvan::targets {
namespace {

// Takes the latitude first, the other way round from toGeoPoint, as the route runs along the
// meridian.
ce::GeoPoint At(double latDeg, double lonDeg = 0.0) { return ce::geo::toGeoPoint(lonDeg, latDeg); }

// Rhumb line distance in nautical miles; the null pointer leaves out the course.
double Nm(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    double d = 0;
    ce::geo::RL_InvPosComputation(a, b, &d, nullptr);
    return d;
}

// Plays the main window for the planner, with the panel, the own ship's place on the route and the
// cursor open for the tests to set.
struct Window : MainWindowForRendezvous {
    bool panel = true;
    OwnShipOnRoute own;
    bool WaypointPanelVisible() const override { return panel; }
    OwnShipOnRoute OwnShipOnPrimaryRoute() const override { return own; }
    core::PixelPoint ToMainViewPixels(const ce::GeoPoint& p) const override
    {
        // A degree of longitude is 6000 pixels wide and a degree of latitude 200 high, with y
        // growing downwards. 1 degree north on the route is (200, 500), and a target 1.2 NM to the
        // east is 120 pixels off.
        return {static_cast<int32_t>(std::lround(200 + ce::geo::nrm2deg(p.lon) * 6000)),
                static_cast<int32_t>(std::lround(700 - ce::geo::nrm2deg(p.lat) * 200))};
    }
    // A fixed time, so a point's Time must be exactly 45000 plus its Ttg in days.
    double Now() const override { return 45000.0; }
    ce::GeoPoint cursor{};
    ce::GeoPoint ChartCursorPosition() const override { return cursor; }
};

// The route and the target table are global, so both are reset before and after each test.
struct Rendezvous : ::testing::Test {
    Window window;
    RDVManager rdv;
    static constexpr double kOwnSpeed = 10.0;

    void SetUp() override
    {
        sentences::InitTargetTable();
        core::PrimaryRoute = core::R_typ{};
        core::R_typ& r = core::PrimaryRoute;
        r.count = 4;
        for (int i = 0; i < r.count; ++i) {
            core::WP_typ& w = r.waypoints[i];
            // The three turn points coincide, so these waypoints have no arc and the legs meet in
            // a point.
            w.turnStart = w.turnEnd = w.turnCentre = At(i);
            w.legCourse = 0.0;
        }
        // The last waypoint starts no leg and gets no length.
        for (int i = 0; i + 1 < r.count; ++i) r.waypoints[i].legStraight = Nm(At(i), At(i + 1));
        // Leg 1 is the one that ends at waypoint 1, and the distance to go, about 30 NM, is
        // measured to there.
        window.own.currentLeg = 1;
        window.own.distanceToGoNm = Nm(At(0.5), At(1));
        rdv.Connect(&window);
    }
    void TearDown() override
    {
        core::PrimaryRoute = core::R_typ{};
        sentences::InitTargetTable();
    }
    // A target at `latDeg` (east of the route by `offNm`) heading `cog` at `sog`, marked.
    void Target(int slot, double latDeg, double cog, double sog, double offNm = 0.0)
    {
        sentences::Arpa_typ& t = sentences::TargetTable[static_cast<size_t>(slot)];
        // A slot without a number is free and cannot be marked, so the record is filled in before
        // SetRdvTarget.
        t.Number = slot + 1;
        // Near the equator a minute of longitude is about a mile, which turns offNm into degrees.
        t.Pos = At(latDeg, offNm / 60.0);
        t.Cog = static_cast<float>(cog);
        t.Sog = static_cast<float>(sog);
        rdv.SetRdvTarget(slot, true);
    }
    // The planner's own point of the slot (valid until its next update), or null.
    const RDVPoint* PointOf(int slot) const
    {
        for (const RDVPoint& p : rdv.Points)
            if (p.Slot == slot) return &p;
        return nullptr;
    }
};

TEST_F(Rendezvous, MeetingPointsWhereBothArriveTogether)
{
    // Own ship is at 0.5 degrees making 10 kn. An oncoming target 60 NM ahead closes at 20 kn, so
    // they meet after 3 hours and 30 NM, at 1.0. One going 5 kn the same way is caught in 12
    // hours, at 2.5. One 18 NM behind at 15 kn catches up in 3.6 hours, at 1.1. The target at 2.9
    // would be caught after 18 hours at 3.5, but the route ends at 3.
    const struct {
        const char* what;
        double lat, cog, sog;
        std::optional<double> meetsAtLat;
        bool ahead;
    } cases[] = {
        {"oncoming ahead", 1.5, 180, 10, 1.0, true},
        {"slower ahead, same way", 1.5, 0, 5, 2.5, true},
        {"faster behind on the own leg", 0.2, 0, 15, 1.1, false},
        {"faster ahead, same way", 1.5, 0, 12, std::nullopt, true},
        {"slower behind", 0.2, 0, 5, std::nullopt, false},
        {"oncoming behind", 0.2, 180, 10, std::nullopt, false},
        {"more than 24 hours away", 2.5, 0, 9.9, std::nullopt, true},
        {"beyond the route's end", 2.9, 0, 2, std::nullopt, true},
    };
    int slot = 0;
    // Eight cases use up the eight marks the planner holds; a ninth would drop the first.
    for (const auto& c : cases) Target(slot++, c.lat, c.cog, c.sog);
    // Set beforehand to show that the update clears it.
    rdv.Changed = true;
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    EXPECT_FALSE(rdv.Changed);
    EXPECT_EQ(rdv.OwnSog, kOwnSpeed);
    slot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RDVPoint* p = PointOf(slot++);
        // A case without a latitude must give no point at all.
        ASSERT_EQ(p != nullptr, c.meetsAtLat.has_value());
        if (!p) continue;
        EXPECT_NEAR(ce::geo::nrm2deg(p->Pos.lat), *c.meetsAtLat, 0.02);
        EXPECT_NEAR(ce::geo::nrm2deg(p->Pos.lon), 0.0, 1e-6);
        EXPECT_EQ(p->Ahead, c.ahead);
        EXPECT_EQ(p->SameDirection, c.cog == 0);
        EXPECT_NEAR(p->Direction, 0.0, 1e-6) << "the route's course at the point";
        // Own ship and target reach the point at the same time.
        const double hours = p->Ttg * 24.0;
        EXPECT_NEAR(Nm(At(0.5), p->Pos), kOwnSpeed * hours, 0.2);
        EXPECT_NEAR(Nm(sentences::TargetTable[static_cast<size_t>(p->Slot)].Pos, p->Pos), c.sog * hours, 0.2);
        EXPECT_DOUBLE_EQ(p->Time, 45000.0 + p->Ttg);
        EXPECT_EQ(p->ScreenY, window.ToMainViewPixels(p->Pos).y);
    }
}

TEST_F(Rendezvous, TargetsOffTheRouteOrNotMovingGetNoPoint)
{
    // The two offsets lie either side of the limit of a mile from a leg.
    Target(0, 1.5, 180, 10, 1.2);  // 1.2 NM off every leg
    Target(1, 1.5, 180, 10, 0.8);  // within a mile
    Target(2, 1.5, core::kNotAvailable, 10);
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    EXPECT_FALSE(PointOf(0));
    ASSERT_TRUE(PointOf(1));
    EXPECT_EQ(PointOf(1)->Leg, 1);
    EXPECT_FALSE(PointOf(2)) << "a target without a known course";
}

TEST_F(Rendezvous, NothingWhileTheRouteIsNotMonitored)
{
    Target(0, 1.5, 180, 10);
    // A drag under way must end too when the panel is hidden.
    rdv.Dragging = true;
    window.panel = false;
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    EXPECT_TRUE(rdv.Points.empty());
    EXPECT_FALSE(rdv.Dragging);
    window.panel = true;
    sentences::FreeTargetSlot(0);
    // The update itself clears out marks whose slot has been freed.
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    EXPECT_TRUE(rdv.Targets().empty()) << "a freed slot loses its mark";
}

TEST_F(Rendezvous, MeetingInsideATurnLiesOnItsArc)
{
    // North to the waypoint at 1 degree, there a right turn of 90 degrees with a 1 NM radius,
    // then east.
    constexpr double kRadiusNm = 1.0, kApartNm = 6.0;
    core::R_typ& r = core::PrimaryRoute;
    r = core::R_typ{};
    r.count = 3;
    const ce::GeoPoint corner = At(1.0);
    ce::GeoPoint end2;
    ce::geo::RL_DirPosComputation(corner, end2, std::numbers::pi / 2, 60.0);
    core::WP_typ& w0 = r.waypoints[0];
    core::WP_typ& w1 = r.waypoints[1];
    core::WP_typ& w2 = r.waypoints[2];
    w0.turnStart = w0.turnEnd = w0.turnCentre = At(0.0);
    // For a turn of 90 degrees the arc starts and ends one radius from the corner. The centre lies
    // one radius east of the start, on the inside of the turn.
    ce::geo::RL_DirPosComputation(corner, w1.turnStart, std::numbers::pi, kRadiusNm);
    ce::geo::RL_DirPosComputation(corner, w1.turnEnd, std::numbers::pi / 2, kRadiusNm);
    ce::geo::RL_DirPosComputation(w1.turnStart, w1.turnCentre, std::numbers::pi / 2, kRadiusNm);
    w2.turnStart = w2.turnEnd = w2.turnCentre = end2;
    w0.legCourse = 0;
    w1.legCourse = 90;
    w1.turnRadius = 100;
    // A quarter circle of 1 NM radius, about 1.571 NM.
    w1.turnArc = kRadiusNm * std::numbers::pi / 2;
    // A leg's straight part runs from the end of one turn to the start of the next; the arc is
    // counted by itself in turnArc.
    w0.legStraight = Nm(w0.turnEnd, w1.turnStart);
    w1.legStraight = Nm(w1.turnEnd, w2.turnStart);
    // Own ship and an oncoming target at the same speed, each 6 NM from the turn.
    ce::GeoPoint own, target;
    ce::geo::RL_DirPosComputation(w1.turnStart, own, std::numbers::pi, kApartNm);
    ce::geo::RL_DirPosComputation(w1.turnEnd, target, std::numbers::pi / 2, kApartNm);
    window.own.currentLeg = 1;
    // The distance to go ends at the start of the turn, not at the corner.
    window.own.distanceToGoNm = kApartNm;
    sentences::Arpa_typ& t = sentences::TargetTable[0];
    t.Number = 1;
    t.Pos = target;
    // Westwards on the eastbound leg, so the target comes towards the own ship.
    t.Cog = 270;
    t.Sog = static_cast<float>(kOwnSpeed);
    rdv.SetRdvTarget(0, true);
    rdv.UpdateTarget(own, kOwnSpeed);
    ASSERT_EQ(rdv.Points.size(), 1U);
    const RDVPoint& p = rdv.Points[0];
    EXPECT_TRUE(p.Ahead);
    EXPECT_FALSE(p.SameDirection);
    // A point inside the turn counts to the leg that leads into it.
    EXPECT_EQ(p.Leg, 1);
    EXPECT_NEAR(Nm(w1.turnCentre, p.Pos), kRadiusNm, 0.01) << "on the arc";
    EXPECT_NEAR(Nm(w1.turnStart, p.Pos), Nm(w1.turnEnd, p.Pos), 0.01) << "half-way through the turn";
    EXPECT_NEAR(p.Direction * 180 / std::numbers::pi, 45.0, 0.5) << "the course half-way through the turn";
    // Equal speeds and equal distances meet in the middle of the arc: 6 + 0.785 = 6.785 NM, or
    // 0.679 hours at 10 kn.
    EXPECT_NEAR(p.Ttg * 24.0, (kApartNm + w1.turnArc / 2) / kOwnSpeed, 1e-3);
}

TEST_F(Rendezvous, PaintsEachPointInItsGroupsColour)
{
    // Groups follow the order of marking, so slot 0 has to be marked before slot 1.
    Target(0, 1.5, 180, 10);  // group 0: colour index 3, the default colour
    Target(1, 1.5, 0, 5);     // group 1: colour index 2
    for (int slot : {0, 1}) {
        sentences::Arpa_typ& t = sentences::TargetTable[static_cast<size_t>(slot)];
        const core::PixelPoint screen = window.ToMainViewPixels(t.Pos);
        t.ScreenPos = {screen.x, screen.y};
        t.Colour = 3;
    }
    std::snprintf(sentences::TargetTable[1].Name, sizeof sentences::TargetTable[1].Name, "NORDSTER");
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    ASSERT_EQ(rdv.Points.size(), 2U);
    rdv.HoverTarget = 1;
    // Colour index 3 gives way to the group's colour, while another index, such as 6, is kept.
    EXPECT_EQ(RendezvousColourIndex(1, 3), 2);
    EXPECT_EQ(RendezvousColourIndex(1, 6), 6) << "the target's own colour";

    RendezvousLook look;
    look.view = QRect(0, 0, 400, 800);
    look.symbolScale = 4000;
    look.palette[2] = QColor(200, 0, 200);
    look.defaultColour = QColor(0, 160, 0);
    look.background = Qt::white;
    QImage image(400, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    PaintRendezvous(rdv, canvas, 0, 0, look);
    canvas.end();
    ASSERT_TRUE(PointOf(0) && PointOf(1));
    const RDVPoint& oncoming = *PointOf(0);
    const RDVPoint& overtaken = *PointOf(1);
    // The circle of radius 4u = 16 pixels, left of the point.
    EXPECT_EQ(QColor(image.pixel(oncoming.ScreenX - 16, oncoming.ScreenY)), look.defaultColour);
    EXPECT_EQ(QColor(image.pixel(overtaken.ScreenX - 16, overtaken.ScreenY)), look.palette[2]);
    // Only the hover target's point has a label.
    const auto inked = [&](int x0, int y0) {
        int n = 0;
        for (int x = x0; x < x0 + 150; ++x)
            for (int y = y0; y < y0 + 40; ++y) n += image.pixel(x, y) != QColor(Qt::white).rgb();
        return n;
    };
    EXPECT_GT(inked(overtaken.ScreenX + 24, overtaken.ScreenY), 50);
    EXPECT_EQ(inked(oncoming.ScreenX + 24, oncoming.ScreenY), 0);
    korvan::test::TempProgramFolder home;
    ASSERT_TRUE(image.save(QString::fromStdString((home / "Rendezvous.png").string())));
    // Setting KORVAN_SHOT_FOLDER puts a second copy there for a look by eye; its result is not
    // checked.
    if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) image.save(QString(keep) + "/Rendezvous.png");
}

TEST_F(Rendezvous, TheDraggedPointLiesAtTheCursorWithTheOwnSpeedThatMeetsTheTarget)
{
    // Own ship at 0.5 N, 30 NM from the turn start of waypoint 1, planned 10 kn.
    const struct {
        const char* what;
        double lat, cog, sog;
        double cursorLat;
        double meetsAtLat;
        double ownSog;
        std::optional<double> hours;  // none: computed along the route at the limited speed
    } cases[] = {
        {"oncoming, short of it", 1.5, 180, 10, 0.8, 0.8, 18.0 / 4.2, 4.2},
        {"oncoming, beyond it: met at 50 kn", 1.5, 180, 10, 1.8, 0.5 + 50.0 / 60.0, 50.0, std::nullopt},
        {"same way ahead, beyond it", 1.5, 0, 5, 2.0, 2.0, 15.0, 6.0},
        {"same way ahead, already passed: 50 kn", 1.5, 0, 5, 1.2, 0.5 + 50.0 * (60.0 / 45.0) / 60.0, 50.0, std::nullopt},
        {"same way ahead, needing more than 50 kn", 1.5, 0, 5, 1.6, 0.5 + 50.0 * (60.0 / 45.0) / 60.0, 50.0, std::nullopt},
        {"same way from behind", 0.2, 0, 15, 1.5, 1.5, 60.0 / 5.2, 5.2},
        {"a still target is met where it lies", 2.0, 0, 0, 1.0, 2.0, 10.0, 9.0},
        {"behind the own ship: put at the own ship", 1.5, 180, 10, 0.3, 0.5, 0.0, 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sentences::InitTargetTable();
        // Marks are held by the planner, not the table, so emptying the table does not remove
        // them. Without this the mark of the case before would stay on the refilled slot.
        rdv.SetRdvTarget(0, false);
        Target(0, c.lat, c.cog, c.sog);
        Target(1, 1.5, 180, 10);  // another marked target keeps its point at the planned speed
        // A tenth of a mile beside the route, to show that the point is put on the route and not
        // at the cursor itself.
        window.cursor = At(c.cursorLat, 0.1 / 60.0);
        // The drag moves the point of the hovered target, so both must be set.
        rdv.HoverTarget = 0;
        rdv.Dragging = true;
        rdv.UpdateTarget(At(0.5), kOwnSpeed);
        ASSERT_TRUE(rdv.Dragging);
        ASSERT_EQ(rdv.Points.size(), 2U);
        ASSERT_TRUE(PointOf(0) && PointOf(1));
        const RDVPoint& p = *PointOf(0);
        EXPECT_NEAR(ce::geo::nrm2deg(p.Pos.lat), c.meetsAtLat, 0.01);
        EXPECT_NEAR(ce::geo::nrm2deg(p.Pos.lon), 0.0, 1e-6) << "on the route";
        // During a drag OwnSog holds the speed that was worked out, not the planned one passed in.
        EXPECT_NEAR(rdv.OwnSog, c.ownSog, 0.01);
        if (c.hours) {
            EXPECT_NEAR(p.Ttg * 24.0, *c.hours, *c.hours * 0.01) << "a degree of latitude is about 60 NM";
        }
        EXPECT_EQ(p.ScreenY, window.ToMainViewPixels(p.Pos).y);
        // The other target is still reckoned with the planned 10 kn, whatever speed the drag
        // gives.
        EXPECT_NEAR(ce::geo::nrm2deg(PointOf(1)->Pos.lat), 1.0, 0.02) << "met at the planned speed";
        rdv.SetRdvTarget(1, false);
    }
}

TEST_F(Rendezvous, ADragWithoutAMeetingEndsAndRestoresThePlannedSpeed)
{
    Target(0, 1.5, 180, 10, 1.2);  // 1.2 NM off the route
    rdv.HoverTarget = 0;
    rdv.Dragging = true;
    window.cursor = At(1.0);
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    EXPECT_FALSE(rdv.Dragging);
    EXPECT_EQ(rdv.OwnSog, kOwnSpeed);
    EXPECT_TRUE(rdv.Points.empty());

    // A hovered slot without a mark has no point to drag, which ends the drag as well.
    rdv.HoverTarget = 5;  // not marked
    rdv.Dragging = true;
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    EXPECT_FALSE(rdv.Dragging);
}

TEST_F(Rendezvous, AClickPicksUpTheHoveredPointAndTheNextPutsItDown)
{
    Target(0, 1.5, 180, 10);
    rdv.UpdateTarget(At(0.5), kOwnSpeed);
    ASSERT_EQ(rdv.Points.size(), 1U);
    const RDVPoint p = rdv.Points[0];
    EXPECT_FALSE(rdv.ChartClick(p.ScreenX, p.ScreenY)) << "no hovered target";
    rdv.HoverTarget = 0;
    // The distance is tested for each axis by itself and must be below 20 pixels. That is why 19
    // across and 19 up is still a hit, though it is about 27 pixels away in a straight line.
    EXPECT_FALSE(rdv.ChartClick(p.ScreenX + 20, p.ScreenY)) << "20 pixels off";
    EXPECT_FALSE(rdv.Dragging);
    EXPECT_TRUE(rdv.ChartClick(p.ScreenX + 19, p.ScreenY - 19));
    EXPECT_TRUE(rdv.Dragging);
    // Cleared so that the flag seen below can only come from putting the point down.
    rdv.Changed = false;
    EXPECT_TRUE(rdv.ChartClick(400, 10)) << "anywhere puts it down";
    EXPECT_FALSE(rdv.Dragging);
    EXPECT_TRUE(rdv.Changed);
}

}  // namespace
}  // namespace korvan::targets
