// One target on the overlay: the symbol of its kind at its screen point, turned with its
// heading or drawn north-up, the alarm presentation with its blinking width, the special AIS
// stations, the situation graphics, labels and the camera title.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "outside/chartengine/geo/GreatCircle.h"

#include "overlay/targets/TargetSituation.h"
#include "overlay/targets/test/TargetCanvas.h"

namespace korvan::overlay::test {
namespace {

using sentences::Arpa_typ;

class TargetPainter : public TargetCanvasTest {};

TEST_F(TargetPainter, AnAisVesselPointsItsBowAlongItsHeadingAndItsVectorAlongItsCourse)
{
    Arpa_typ& t = Target(0, kKindAisMobile);
    t.Dynamic.StationType = 1;
    t.Dynamic.Heading = 900;    // east
    t.Dynamic.CogTenths = 0;
    t.Cog = 0, t.Sog = 10;      // north at 10 kn: one mile in the six-minute vector
    t.Activated = 1;
    Paint(0);
    EXPECT_TRUE(Near(Centre() + QPoint(15, 0), kTargetColour));   // the bow, highlighted length 15
    EXPECT_FALSE(Near(Centre() + QPoint(-15, 0), kTargetColour, 0));
    EXPECT_TRUE(Near(Centre() + QPoint(60, 0), kTargetColour));   // the heading line ahead of the bow
    QPoint vectorEnd;
    ce::GeoPoint end{};
    ce::geo::DirPosComputation(ce::GeoPoint(t.Pos), end, 0.0, 1.0);
    harness.view.GeoToScreen(end, vectorEnd);
    EXPECT_TRUE(Near(Centre() + QPoint(0, (vectorEnd.y() - Centre().y()) / 2), kTargetColour)) << vectorEnd.y();

    // The same vessel without heading and course in tenths is drawn north-up on a rotated chart.
    Clear();
    frame.chartRotation = 90;
    t.Dynamic.Heading = 3600;
    t.Dynamic.CogTenths = 3600;
    t.Cog = t.Sog = sentences::kNotAvailable;  // and no vector: the symbol alone
    Paint(0);
    EXPECT_TRUE(Near(Centre() + QPoint(0, -15), kTargetColour));
    EXPECT_FALSE(Near(Centre() + QPoint(0, -40), kTargetColour, 0));
}

TEST_F(TargetPainter, FarOutsideTheChartOnlyAHighlightedTargetsVectorAndTheCameraDataRemain)
{
    // 300 pixels south of the 400-pixel area, heading north at 20 kn: two miles, 400 pixels.
    Arpa_typ& t = Target(0, kKindAisMobile, QPoint(0, 400));
    t.Dynamic.StationType = 1;
    t.Dynamic.Heading = 0;
    t.Dynamic.CogTenths = 0;
    t.Cog = 0, t.Sog = 20;
    t.Dynamic.MessageState = 2;
    core::IniGlobals.targets_show_messages = 1;
    Paint(0);
    EXPECT_EQ(Count(kTargetColour), 0);
    t.Activated = 1;
    Paint(0);
    EXPECT_TRUE(Near(Centre() + QPoint(0, 150), kTargetColour)) << "the vector reaches into the area";
    Clear();
    t.Activated = 0;
    program.cameraSlot = 0;
    std::snprintf(t.Name, sizeof t.Name, "%s", "FAR AWAY");
    Paint(0);
    EXPECT_EQ(program.camera.title, "FAR AWAY");
}

TEST_F(TargetPainter, ARadarTargetIsATriangleWithHeadingAndACircleWithout)
{
    Arpa_typ& t = Target(1, kKindRadar);
    Paint(1);
    EXPECT_TRUE(Near(Centre() + QPoint(7, 0), kTargetColour));
    EXPECT_TRUE(Near(Centre() + QPoint(0, -7), kTargetColour));
    EXPECT_FALSE(Near(Centre() + QPoint(0, -11), kTargetColour));
    Clear();
    t.Dynamic.Heading = 0;  // north
    Paint(1);
    EXPECT_TRUE(Near(Centre() + QPoint(0, -11), kTargetColour));  // the bow of the normal triangle (11.25)
    EXPECT_FALSE(Near(Centre() + QPoint(7, 0), kTargetColour, 0));
}

TEST_F(TargetPainter, AnAlarmBlinksItsLineWidthUntilAcknowledged)
{
    Arpa_typ& t = Target(2, kKindAisMobile);
    t.Dynamic.StationType = 1;
    t.Dynamic.Heading = 0;
    t.LostState = 1;
    struct Case {
        int8_t state;
        bool blink;
    };
    // The stroke of the triangle's base (8 pixels below the centre), measured down its middle.
    auto baseStroke = [&] {
        int n = 0;
        for (int y = Centre().y() + 2; y < Centre().y() + 16; ++y) n += At({Centre().x(), y}) == ToQColor(kAlarmColour);
        return n;
    };
    std::map<std::pair<int, bool>, int> widths;
    for (const Case c : {Case{1, true}, Case{1, false}, Case{5, true}, Case{5, false}}) {
        Clear();
        t.LostState = c.state;
        program.blink = c.blink;
        Paint(2, true);
        widths[{c.state, c.blink}] = baseStroke();
        EXPECT_EQ(Count(kTargetColour), 0);
    }
    const int narrow = widths[{1, true}], wide = widths[{1, false}];
    const int acknowledgedOn = widths[{5, true}], acknowledgedOff = widths[{5, false}];
    EXPECT_EQ(narrow, 2);
    EXPECT_EQ(wide, 4);
    EXPECT_EQ(acknowledgedOn, 3);
    EXPECT_EQ(acknowledgedOff, 3);
}

TEST_F(TargetPainter, ASartInTestModeSaysSoAndALostActiveSartIsCrossed)
{
    Arpa_typ& t = Target(3, kKindAisMobile);
    t.Dynamic.StationType = 31;
    t.Dynamic.NavStatus = 15;
    t.Status = 'L';
    Paint(3);
    const int r = int(7 * 3.78 * 0.5);
    EXPECT_TRUE(Near(Centre() + QPoint(r, 0), kTargetColour));
    EXPECT_FALSE(Near(Centre() + QPoint(10, 10), kBlack, 0));  // no lost cross in test mode
    int textPixels = 0;
    for (int x = 220; x < 300; ++x)
        for (int y = 195; y < 230; ++y) textPixels += At({x, y}) == ToQColor(kTargetColour);
    EXPECT_GT(textPixels, 10);  // "TEST"

    Clear();
    t.Dynamic.NavStatus = 14;
    Paint(3);
    EXPECT_TRUE(Near(Centre() + QPoint(11, 11), kBlack));
    EXPECT_TRUE(Near(Centre() + QPoint(-11, 11), kBlack));
}

TEST_F(TargetPainter, ASarAircraftIsSizedByTheViewsVerticalPixelDensity)
{
    Arpa_typ& t = Target(5, kKindAisMobile);
    t.Dynamic.StationType = 22;
    const auto height = [&] {
        int top = bitmap.height(), bottom = -1;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if (At({x, y}) != QColor(Qt::white)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top;
    };
    frame.verticalDensity = 3780;
    Paint(5);
    const int square = height();
    ASSERT_GT(square, 10);
    Clear();
    frame.verticalDensity = 7560;  // pixels twice as tall as wide: the same aircraft, twice the pixels
    Paint(5);
    EXPECT_GT(height(), square * 3 / 2);
}

TEST_F(TargetPainter, ATargetTheFilterHidesIsReportedAndOnlyAForcedOneIsDrawnAnyway)
{
    Arpa_typ& t = Target(4, kKindAisMobile);
    t.Dynamic.StationType = 31;  // an AIS-SART, with SARTs filtered out
    core::IniGlobals.targets_show_sart = 0;
    bool filtered = false;
    Paint(4, false, &filtered);
    EXPECT_TRUE(filtered);
    EXPECT_EQ(Count(kTargetColour), 0);
    Paint(4, true, nullptr);
    EXPECT_GT(Count(kAlarmColour), 20);
    EXPECT_EQ(Count(kTargetColour), 0);
}

TEST_F(TargetPainter, CpaGraphicsOfAnActivatedTargetShowOnlyWhileTheClosestPointLiesAhead)
{
    core::IniGlobals.targets_cpa_pos_all = true;
    Arpa_typ& t = Target(5, kKindAisMobile, {100, 0});
    t.Dynamic.StationType = 1;
    t.Dynamic.Heading = 2700;
    t.Dynamic.CogTenths = 2700;
    t.Cog = 270, t.Sog = 10;
    t.Cpa = 0.1f, t.Tcpa = 3;
    t.Activated = 1;
    program.own.position = TargetCanvasTest::kCentre;
    frame.ownShip = Centre();
    Paint(5);
    ce::GeoPoint ahead{};
    ce::geo::DirPosComputation(program.own.position, ahead, 0.0, 0.5);  // 3 min at 10 kn
    QPoint ownAdvance;
    harness.view.GeoToScreen(ahead, ownAdvance);
    EXPECT_TRUE(Near(ownAdvance + QPoint(5, 0), kTargetColour));  // the circle of radius 5

    Clear();
    t.Tcpa = -3;  // passed: nothing while the target window is hidden
    Paint(5);
    EXPECT_FALSE(Near(ownAdvance + QPoint(5, 0), kTargetColour));
    ce::GeoPoint astern{};
    ce::geo::DirPosComputation(program.own.position, astern, M_PI, 0.5);
    QPoint ownAstern;
    harness.view.GeoToScreen(astern, ownAstern);
    program.window = {.visible = true, .selected = 5, .showCpa = true};
    Paint(5);  // the selected target in the visible window: the points lie astern
    EXPECT_TRUE(Near(ownAstern + QPoint(5, 0), kTargetColour));
}

TEST_F(TargetPainter, LabelsAndCameraTitlesNameTheTargetByNameOrNumber)
{
    Arpa_typ& radar = Target(6, kKindRadar);
    radar.Number = 3456;
    EXPECT_EQ(TargetLabelText(radar), "3456");
    EXPECT_EQ(CameraTitle(radar, program), "RADAR TW ARPA 456");
    radar.Number = 1005;
    EXPECT_EQ(CameraTitle(radar, program), "RADAR ON ARPA 05");
    Arpa_typ& ais = Target(7, kKindAisMobile);
    ais.Number = 2300123;
    EXPECT_EQ(TargetLabelText(ais), "002300123");
    EXPECT_EQ(KeptLabelText(7, ais), QStringLiteral("002300123"));
    EXPECT_EQ(CameraTitle(ais, program), "MMSI 002300123");
    sentences::CopyFixedText(ais.Name, sizeof ais.Name, "NORDIC STAR");
    EXPECT_EQ(TargetLabelText(ais), "NORDIC STAR");
    // The kept label follows the slot's name and number from pass to pass.
    EXPECT_EQ(KeptLabelText(7, ais), QStringLiteral("NORDIC STAR"));
    sentences::CopyFixedText(ais.Name, sizeof ais.Name, "");
    ais.Number = 2300124;
    EXPECT_EQ(KeptLabelText(7, ais), QStringLiteral("002300124"));
    sentences::CopyFixedText(ais.Name, sizeof ais.Name, "NORDIC STAR");
    Arpa_typ& simulated = Target(8, kKindSimulated);
    simulated.Number = 1008;
    EXPECT_EQ(CameraTitle(simulated, program), "TARGET ID 1008");

    sentences::CopyFixedText(ais.Static.CallSign, sizeof ais.Static.CallSign, "LAXR5");
    program.cameraSlot = 7;
    Paint(7);
    EXPECT_EQ(program.camera.title, "NORDIC STAR");
    EXPECT_EQ(program.camera.second, "LAXR5");
    EXPECT_EQ(program.camera.screen, Centre());
}

}  // namespace
}  // namespace korvan::overlay::test
