// The curved EBL's handles: which chart positions take its end point and final leg, the course
// and length a drag to a position gives, and the clicks that start and end a drag.

#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/navtools/CEBLManager.h"

namespace korvan::overlay::test {
namespace {

constexpr ce::GeoPoint kOwn{-910000000, 457000000};
constexpr double kPixelsPerNm = 100.0;  // a handle is taken within 0.1 NM

// The position `eastNm` east and `northNm` north of own ship.
ce::GeoPoint Off(double eastNm, double northNm)
{
    // The eastward step comes first and the northward one starts from its end. At these few miles
    // the result can be read as plain x and y around own ship.
    ce::GeoPoint east{}, out{};
    ce::geo::DirPosComputation(kOwn, east, M_PI / 2, eastNm);
    ce::geo::DirPosComputation(east, out, 0.0, northNm);
    return out;
}

// Heading north, turning onto `setCourse` with `radius` straight away; 5 NM long. Turning to
// starboard onto 090 with 1 NM: the turn centre lies 1 NM east, the turn end at (1, 1), the
// knuckle point 1 NM ahead, the curve is pi/2 NM long and the end point lies at (4.43, 1).
CEBLManager Manual(double setCourse = 90.0, double radius = 1.0)
{
    // The line is computed and shown, but the mode stays at its default; tests that depend on the
    // mode set it themselves.
    CEBLManager cebl;
    cebl.show = true;
    cebl.line.Recompute({kOwn, 0.0, 0.0, setCourse, radius, 5.0, 0.5});
    EXPECT_TRUE(cebl.line.Computed());
    return cebl;
}

TEST(CurvedEblHandles, TheEndPointAndTheFinalLegAreTakenWithinTenPixels)
{
    struct Row {
        const char* legend;
        ce::GeoPoint at;
        CeblMode mode;
        bool endPoint, curve;
    };
    // East of own ship by the radius of 1 NM plus what the curve leaves of the length: 5 - 1.57 =
    // 3.43, together 4.43.
    const double endEast = 1.0 + 5.0 - M_PI / 2;
    // At 100 pixels per NM the rows lie close to either side of the 10-pixel limit: 0.09 NM is 9
    // pixels and hits, 0.11 NM is 11 and misses. In manual mode the end point also counts as the
    // leg, because the leg ends there. The arc point is halfway round the turn, some 76 pixels
    // from the start of the leg.
    const Row rows[] = {
        {"on the end point", Off(endEast, 1.0), CeblMode::Manual, true, true},
        {"0.09 NM off the end point", Off(endEast, 1.09), CeblMode::Manual, true, true},
        {"0.11 NM off the end point", Off(endEast, 1.11), CeblMode::Manual, false, false},
        {"0.5 NM beyond the end: the leg is not extended", Off(endEast + 0.5, 1.0), CeblMode::Manual, false, false},
        {"0.05 NM beside the middle of the leg", Off(2.7, 1.05), CeblMode::Manual, false, true},
        {"0.15 NM beside the middle of the leg", Off(2.7, 0.85), CeblMode::Manual, false, false},
        {"on the arc, away from the leg", Off(1.0 - std::sqrt(0.5), std::sqrt(0.5)), CeblMode::Manual, false, false},
        {"the end point in autopilot mode", Off(endEast, 1.0), CeblMode::Autopilot, true, false},
        {"the leg in autopilot mode", Off(2.7, 1.0), CeblMode::Autopilot, false, false},
        {"the end point while off", Off(endEast, 1.0), CeblMode::Off, false, false},
    };
    for (const Row& row : rows) {
        CEBLManager cebl = Manual();
        cebl.mode = row.mode;
        EXPECT_EQ(cebl.HitTestEndPoint(row.at, kPixelsPerNm), row.endPoint) << row.legend;
        EXPECT_EQ(cebl.HitTestCurve(row.at, kPixelsPerNm), row.curve) << row.legend;
    }
    const CEBLManager cebl = Manual();
    EXPECT_FALSE(cebl.HitTestEndPoint(Off(endEast, 1.0), 0.0)) << "no scale, no hit";
    EXPECT_FALSE(CEBLManager{}.HitTestEndPoint(kOwn, kPixelsPerNm)) << "no line, no hit";
}

TEST(CurvedEblHandles, TheDraggedEndPointGivesTheLengthUpToTenMiles)
{
    struct Row {
        const char* legend;
        double setCourse, radius;
        ce::GeoPoint at;
        double expectedNm;
    };
    // The curve length for a 90 degree turn at 1 NM only; the row with radius 7 has a curve of
    // about 11 NM, past the limit of 10, and expects 0.
    const double curve = M_PI / 2;
    // The length is the curve plus the distance along the leg to the foot of the position. 30 NM
    // east would give 1.57 + 29 and is held at 10. In the nearly straight rows the wheel-over
    // point lies about 0.05 NM ahead, so 3.0 gives 2.95, while 0.07 leaves only 0.02 and is raised
    // to 0.1.
    const Row rows[] = {
        {"on the leg 2 NM from the turn end", 90, 1, Off(3.0, 1.0), curve + 2.0},
        {"1 NM beside it: its foot counts", 90, 1, Off(3.0, 2.0), curve + 2.0},
        {"before the turn end: the curve alone", 90, 1, Off(0.0, 0.0), curve},
        {"far beyond the end", 90, 1, Off(30.0, 1.0), 10.0},
        {"a curve alone longer than 10 NM", 90, 7, Off(30.0, 7.0), 0.0},
        {"straight, 3 NM ahead: from the wheel-over point", 0.3, 1, Off(0.0157, 3.0), 2.95},
        {"straight, just past the wheel-over point: at least 0.1 NM", 0.3, 1, Off(0.0, 0.07), 0.1},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(Manual(row.setCourse, row.radius).DragDistance(row.at), row.expectedNm, 0.005) << row.legend;
}

TEST(CurvedEblHandles, TheDraggedLegGivesTheCourseFromTheKnucklePoint)
{
    struct Row {
        const char* legend;
        double setCourse;
        ce::GeoPoint at;
        double expectedDeg;
    };
    // The knuckle point is at (0, 1), so the first two rows are laid out 3 NM from it on the
    // bearing they expect. A result of -1 means the position gives no course: (1.5, 0) is only 0.5
    // NM from the turn centre at (1, 0). The rows at 1.8 and 2.2 NM lie on either side of the 2 NM
    // turning diameter; the last expects 90 + 42.3 = 132.3.
    const Row rows[] = {
        {"ahead, 045 from the knuckle", 90, Off(3 * std::sin(M_PI / 4), 1 + 3 * std::cos(M_PI / 4)), 45.0},
        {"ahead, 100 from the knuckle", 90, Off(3 * std::sin(M_PI * 100 / 180), 1 + 3 * std::cos(M_PI * 100 / 180)),
         100.0},
        {"inside the turn circle", 90, Off(1.5, 0.0), -1.0},
        {"outside the circle but not ahead of the turn end", 90, Off(0.5, 1.0), -1.0},
        {"behind own ship, 1.8 NM starboard of its course line: turned about", 90, Off(1.8, -1.0), 180.0},
        {"behind own ship, 1.8 NM to port, turning to port: turned about", 270, Off(-1.8, -1.0), 180.1},
        {"behind own ship, 2.2 NM off its course line: the knuckle bearing", 90, Off(2.2, -1.0),
         90.0 + std::atan2(2.0, 2.2) * 180 / M_PI},
    };
    // The tolerance of 0.05 is finer than the 0.1 between the two turned-about results, so 180.0
    // to starboard and 180.1 to port cannot be mistaken for each other.
    for (const Row& row : rows) EXPECT_NEAR(Manual(row.setCourse).DragCourse(row.at), row.expectedDeg, 0.05) << row.legend;
    EXPECT_EQ(CEBLManager{}.DragCourse(Off(3, 3)), -1.0) << "no line";
}

TEST(CurvedEblHandles, AClickStartsADragOnAHandleAndTheNextClickEndsIt)
{
    const ce::GeoPoint endPoint = Off(1.0 + 5.0 - M_PI / 2, 1.0), leg = Off(2.7, 1.0), sea = Off(-3.0, 0.0);
    // One manager is used for the whole sequence, so each drag has to be ended before the next
    // step can test a start.
    CEBLManager cebl = Manual();
    EXPECT_FALSE(cebl.ChartClick(sea, kPixelsPerNm)) << "open sea: not taken";

    // The end point lies on the leg as well, so this click fits both handles; the length drag must
    // win, or the end point could never be taken in manual mode.
    EXPECT_TRUE(cebl.ChartClick(endPoint, kPixelsPerNm));
    EXPECT_TRUE(cebl.distanceDragActive);
    EXPECT_FALSE(cebl.courseDragActive) << "the end point before the leg it lies on";
    EXPECT_TRUE(cebl.ChartClick(sea, kPixelsPerNm)) << "ends the drag anywhere";
    EXPECT_FALSE(cebl.distanceDragActive);

    EXPECT_TRUE(cebl.ChartClick(leg, kPixelsPerNm));
    EXPECT_TRUE(cebl.courseDragActive);
    // The second click lies on the leg again, yet it ends the drag and does not start a new one: a
    // running drag is looked at before the handles.
    EXPECT_TRUE(cebl.ChartClick(leg, kPixelsPerNm));
    EXPECT_FALSE(cebl.courseDragActive);

    cebl.mode = CeblMode::Autopilot;
    EXPECT_FALSE(cebl.ChartClick(leg, kPixelsPerNm)) << "the leg is not dragged in autopilot mode";
    cebl.mode = CeblMode::Manual;
    cebl.show = false;
    EXPECT_FALSE(cebl.ChartClick(endPoint, kPixelsPerNm)) << "hidden";
    cebl.show = true;
    // The line is shown again here but has no computed shape, which separates this refusal from
    // the hidden case above.
    cebl.line.Forget();
    EXPECT_FALSE(cebl.ChartClick(endPoint, kPixelsPerNm)) << "not drawn";
}

}  // namespace
}  // namespace korvan::overlay::test
