// The curved EBL: its points for straight, turning, short and reversing lines, the lead distance
// to the wheel-over point, and its drawing on the overlay through its layer.

#include <gtest/gtest.h>

#include <cmath>

#include "core/helpers/Geometry.h"
#include "overlay/navtools/CurvedEblLayer.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

constexpr ce::GeoPoint kOwn{-910000000, 457000000};

// Rhumb-line distance (NM) and bearing (degrees) between two points.
std::pair<double, double> DistBrg(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    double d = 0, b = 0;
    core::GeodesicDistBrg(d, b, from, to);
    return {d, b};
}

CurvedEblLine::Line Computed(double ownCourse, double setCourse, double turn, double lead, double distance)
{
    CurvedEblLine line;
    line.Recompute({kOwn, ownCourse, lead, setCourse, turn, distance, 0.5});
    EXPECT_TRUE(line.Computed());
    return line.Geometry();
}

TEST(CurvedEblLine, ACourseWithinTheToleranceGivesAStraightLineAlongTheSetCourse)
{
    const CurvedEblLine::Line l = Computed(90.0, 90.3, 1.0, 0.4, 5.0);
    EXPECT_TRUE(l.straight);
    EXPECT_EQ(l.curveLengthNm, 0.0);
    const auto [wd, wb] = DistBrg(kOwn, l.wheelOver);
    EXPECT_NEAR(wd, 0.05, 1e-4);
    EXPECT_NEAR(wb, 90.3, 0.01);
    EXPECT_EQ(l.turnCentre, l.wheelOver);
    EXPECT_EQ(l.knuckle, l.wheelOver);
    const auto [ed, eb] = DistBrg(kOwn, l.endPoint);
    EXPECT_NEAR(ed, 5.0, 1e-3);
    EXPECT_NEAR(eb, 90.3, 0.01);
}

TEST(CurvedEblLine, ATurnToStarboardHasItsCentreAbeamAndItsEndOnTheSetCourse)
{
    const CurvedEblLine::Line l = Computed(0.0, 90.0, 1.0, 0.0, 5.0);
    EXPECT_FALSE(l.straight);
    EXPECT_NEAR(l.curveLengthNm, M_PI / 2, 1e-9);
    const auto [cd, cb] = DistBrg(kOwn, l.turnCentre);
    EXPECT_NEAR(cd, 1.0, 1e-3);
    EXPECT_NEAR(cb, 90.0, 0.05);
    const auto [td, tb] = DistBrg(l.turnCentre, l.turnEnd);
    EXPECT_NEAR(td, 1.0, 1e-3);
    EXPECT_NEAR(std::fmod(tb + 360, 360), 0.0, 0.05);
    const auto [kd, kb] = DistBrg(kOwn, l.knuckle);
    EXPECT_NEAR(kd, 1.0, 1e-3);
    EXPECT_NEAR(std::fmod(kb + 360, 360), 0.0, 0.05);
    // The rest of the length runs east from the turn end.
    const auto [ed, eb] = DistBrg(l.turnEnd, l.endPoint);
    EXPECT_NEAR(ed, 5.0 - M_PI / 2, 1e-3);
    EXPECT_NEAR(eb, 90.0, 0.05);
}

TEST(CurvedEblLine, ATurnToPortMirrorsIt)
{
    const CurvedEblLine::Line l = Computed(0.0, 270.0, 1.0, 0.5, 5.0);
    const auto [wd, wb] = DistBrg(kOwn, l.wheelOver);
    EXPECT_NEAR(wd, 0.5, 1e-4);
    const auto [cd, cb] = DistBrg(l.wheelOver, l.turnCentre);
    EXPECT_NEAR(cb, 270.0, 0.05);
    EXPECT_NEAR(l.curveLengthNm, 0.5 + M_PI / 2, 1e-9);
}

TEST(CurvedEblLine, ALineShorterThanItsCurveEndsAtTheTurnEnd)
{
    const CurvedEblLine::Line l = Computed(0.0, 90.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(l.endPoint, l.turnEnd);
}

TEST(CurvedEblLine, AReversalPutsTheKnuckleFarAhead)
{
    const CurvedEblLine::Line l = Computed(0.0, 180.0, 0.5, 0.0, 5.0);
    EXPECT_NEAR(l.curveLengthNm, 0.5 * M_PI, 1e-9);
    const auto [kd, kb] = DistBrg(kOwn, l.knuckle);
    EXPECT_GT(kd, 200.0);  // 0.5 / tan(0.1 degrees)
    // Half a circle: the turn end lies one diameter abeam of the wheel-over point.
    EXPECT_NEAR(DistBrg(l.wheelOver, l.turnEnd).first, 1.0, 1e-3);
}

TEST(CurvedEblLine, TheLeadDistanceFollowsTheSettingTheRouteTurnAndTheRateOfTurn)
{
    CurvedEblLeadInput in;
    in.own = kOwn;
    in.wheelOverSetting = 30;
    EXPECT_NEAR(CurvedEblLeadNm(in), 0.3, 1e-12) << "no route turn: the setting";
    in.rateOfTurnDegPerMin = -6;
    EXPECT_EQ(CurvedEblLeadNm(in), 0.0) << "turning";
    in.rateOfTurnDegPerMin = 0;

    // A gentle turn of 10 degrees: the along-track distance to the turn start, 0 in the arc.
    in.inRouteTurn = true;
    in.previousLegCourseDeg = 0;
    in.turnedLegCourseDeg = 10;
    ce::geo::DirPosComputation(kOwn, in.turnStart, 0.0, 0.4);
    EXPECT_NEAR(CurvedEblLeadNm(in), 0.4, 1e-3);
    in.inTurnArc = true;
    EXPECT_EQ(CurvedEblLeadNm(in), 0.0);

    // A sharp turn straight ahead of own ship: the setting less the distance between the point
    // back from the turn start and own ship's crossing of the new leg.
    in.inTurnArc = false;
    in.turnedLegCourseDeg = 90;
    EXPECT_NEAR(CurvedEblLeadNm(in), 0.3 - 0.1, 1e-3);
}

class FakeProgram : public ProgramForCurvedEbl {
public:
    CEBLManager& CurvedEbl() override { return cebl; }
    bool OwnShipCurrent() const override { return current; }
    double CourseOverGround() const override { return 0.0; }
    double Heading() const override { return 0.0; }
    CurvedEblLeadInput LeadInput() const override { return lead; }
    CEBLManager cebl;
    bool current = true;
    CurvedEblLeadInput lead;
};

class CurvedEblLayerTest : public NavToolCanvasTest {
protected:
    CurvedEblLayerTest()
    {
        frame.palette.RESBL = kToolColour;
        program.cebl.show = true;
        program.cebl.mode = CeblMode::Manual;
        program.cebl.courseDeg = 90;
        program.cebl.turnNm = 0.3;
        program.cebl.distanceNm = 1.0;
        program.lead.own = kCentre;
        program.lead.wheelOverSetting = 20;
    }
    void Paint(bool tick)
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        layer.Paint(on, tick);
    }
    FakeProgram program;
    CurvedEblLayer layer{program};
};

TEST_F(CurvedEblLayerTest, DrawsAheadRoundTheTurnAndAlongTheSetCourse)
{
    Paint(true);
    const QPoint own = ScreenAt(kCentre, 0, 0);
    EXPECT_TRUE(Near(ScreenAt(kCentre, 0, 0.1))) << "ahead to the wheel-over point 0.2 NM on";
    const CurvedEblLine::Line& l = layer.Line().Geometry();
    ce::GeoPoint mid{};
    ce::geo::DirPosComputation(l.turnCentre, mid, -45 * M_PI / 180, 0.3);  // half-way round the arc
    QPoint arc;
    ASSERT_TRUE(harness.view.GeoToScreen(mid, arc));
    EXPECT_TRUE(Near(arc)) << "the arc";
    EXPECT_TRUE(Near(ScreenAt(l.turnEnd, 90, 0.2))) << "along the set course";
    EXPECT_FALSE(Near(ScreenAt(kCentre, 180, 0.2), 3)) << "nothing astern";
    EXPECT_FALSE(Near(own + QPoint(-40, -40), 3));

    // A later pass without a tick keeps the line; a changed set course redraws it.
    program.cebl.courseDeg = 270;
    Paint(false);
    EXPECT_TRUE(Near(ScreenAt(layer.Line().Geometry().turnEnd, 270, 0.2))) << "follows the settings";
}

TEST_F(CurvedEblLayerTest, NothingWhileHiddenOffWithoutTurnOrWithoutCurrentInput)
{
    for (int c = 0; c < 4; ++c) {
        FakeProgram& p = program;
        p.cebl.show = c != 0;
        p.cebl.mode = c == 1 ? CeblMode::Off : CeblMode::Manual;
        p.cebl.turnNm = c == 2 ? 0.0 : 0.3;
        p.current = c != 3;
        Paint(true);
        EXPECT_EQ(ToolPixels(), 0) << "case " << c;
    }
}

}  // namespace
}  // namespace korvan::overlay::test
