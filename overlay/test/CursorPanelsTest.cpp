/*
 * Drives CursorPanels through a fake window, Recorder, which supplies the inputs and keeps what is
 * written back. Each test that needs the window fills `program.in`, calls a panel update and then
 * reads the recorded texts, captions, label shift or tool end. CursorPanels holds on to the
 * Recorder, so changing an input between two calls on the same object shows what it remembers and
 * what it reads afresh. The pure text functions for closest approach are checked directly, without
 * a window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/cursor/CursorPanels.h"

using namespace korvan::overlay;

namespace {

// Degrees with longitude first, so pt(10, 50) is 50 N, 10 E.
ce::GeoPoint pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }

// The window side of the read-outs: inputs set by the test, what was written recorded.
struct Recorder : ProgramForCursorPanels {
    CursorPanelInputs in;
    std::map<CursorReadout, QString> texts;
    // The captions start at NM, so a first read-out in nautical miles has nothing to change.
    std::map<BearingDistanceKind, QString> units{{BearingDistanceKind::Cursor, "NM"},
                                                 {BearingDistanceKind::BearingTool, "NM"},
                                                 {BearingDistanceKind::RouteLeg, "NM"}};
    int unitChanges = 0;
    int labelShift = 0;
    bool crossCleared = false;
    bool toolEndSet = false;
    ce::GeoPoint toolEnd{};

    CursorPanelInputs CursorInputs() const override { return in; }
    void SetReadout(CursorReadout r, const QString& text, bool) override { texts[r] = text; }
    // at() throws for a kind that has no entry in `units`, so a new kind needs a starting caption
    // there.
    QString UnitCaption(BearingDistanceKind k) const override { return units.at(k); }
    void SetUnitCaption(BearingDistanceKind k, const QString& c) override
    {
        units[k] = c;
        // Counts calls, not different texts: rewriting the same caption would show up as well.
        ++unitChanges;
    }
    void SetEditedVrmUnit(const QString&) override {}
    // Shifts add up, so a label moved 7 to the west and back ends at 0.
    void MoveLongitudeLabel(int dx) override { labelShift += dx; }
    void ClearCrossBearing() override { crossCleared = true; }
    void SetToolEnd(const ce::GeoPoint& end) override
    {
        toolEndSet = true;
        toolEnd = end;
    }
    void ShowEtaInsteadOfCpa() override {}
    void SetCalcValue(int, const QString&) override {}
    bool LocalHourMinute(int64_t, int& h, int& m) const override
    {
        // A fixed local time keeps the ETA text independent of the clock and time zone of the
        // machine.
        h = 13;
        m = 7;
        return true;
    }
};

}  // namespace

TEST(CursorPanels, LongitudeLabelShiftsOnceWestAndBackEastButNotAtZero)
{
    Recorder program;
    CursorPanels panels(program);
    panels.ShowCursorPosition(pt(0, 10).lon, pt(0, 10).lat);
    EXPECT_EQ(program.labelShift, 0);
    panels.ShowCursorPosition(pt(-5, 10).lon, pt(-5, 10).lat);
    // A second position in the west must add nothing: the sum stays 7, not 14.
    panels.ShowCursorPosition(pt(-6, 10).lon, pt(-6, 10).lat);
    EXPECT_EQ(program.labelShift, 7);
    panels.ShowCursorPosition(pt(0, 10).lon, pt(0, 10).lat);  // exactly 0 moves it neither way
    EXPECT_EQ(program.labelShift, 7);
    // 0.00001 degrees is 0.0006 minutes, which rounding would show as 00.001; the expected 00.000
    // means the digits are cut off.
    panels.ShowCursorPosition(pt(3.00001, -10.00001).lon, pt(3.00001, -10.00001).lat);
    EXPECT_EQ(program.labelShift, 0);
    EXPECT_EQ(program.texts[CursorReadout::Longitude], QString::fromUtf8("003° 00.000' E"));
    EXPECT_EQ(program.texts[CursorReadout::Latitude], QString::fromUtf8(" 10° 00.000' S"));
}

TEST(CursorPanels, CursorBearingRelativeToHeadingAndUnitsChangeTogether)
{
    Recorder program;
    program.in.ownShip = pt(10, 50);
    program.in.cursor = pt(10, 50.1);  // 6 NM north
    program.in.heading = 30;
    CursorPanels panels(program);
    panels.ShowBearingDistance(program.in.ownShip, program.in.cursor, BearingDistanceKind::Cursor);
    EXPECT_EQ(program.texts[CursorReadout::CursorBearing], QString::fromUtf8("000.0°"));
    EXPECT_EQ(program.unitChanges, 0);
    program.in.cursorRelative = true;
    panels.ShowBearingDistance(program.in.ownShip, program.in.cursor, BearingDistanceKind::Cursor);
    // True bearing 0 less heading 30 is -30, brought into the circle as 330.
    EXPECT_EQ(program.texts[CursorReadout::CursorBearing], QString::fromUtf8("330.0°"));
    program.in.cursorMetres = true;
    panels.ShowBearingDistance(program.in.ownShip, program.in.cursor, BearingDistanceKind::Cursor);
    EXPECT_EQ(program.units[BearingDistanceKind::Cursor], "km");
    EXPECT_EQ(program.unitChanges, 1);
    EXPECT_EQ(program.units[BearingDistanceKind::BearingTool], "NM");  // other kinds keep theirs
}

TEST(CursorPanels, TypedCrossBearingPlacesTheToolEnd)
{
    // In slot -1 the typed number is a bearing and the tool end lies the opposite way: 90 gives
    // 270. 400 is no bearing, so the field is cleared and the end lies at 180, as for a typed 0.
    struct Case {
        const char* typed;
        int calcSlot;
        double bearingDeg;   // expected from the origin; negative: the cursor's bearing
        double distanceNm;   // expected; negative: the cursor's distance
        bool cleared;
    } cases[] = {
        {"90", -1, 270.0, -1, false},
        {"400", -1, 180.0, -1, true},
        {"2.5", 10, -1, 2.5, false},  // range slot: the cursor's direction at the typed range
    };
    for (const Case& c : cases) {
        Recorder program;
        program.in.bearingToolDown = true;
        program.in.originIsChartPoint = true;
        program.in.toolOrigin = pt(0, 0);
        program.in.cursor = pt(0.05, 0.05);  // north-east of the origin
        program.in.crossPanelVisible = true;
        program.in.crossText = c.typed;
        program.in.calcValueSlot = c.calcSlot;
        CursorPanels(program).UpdateCursorBearingDistance(false);
        // Without a written end the comparisons below would measure to the initial point.
        ASSERT_TRUE(program.toolEndSet) << c.typed;
        EXPECT_EQ(program.crossCleared, c.cleared) << c.typed;
        double d = 0, b = 0, cursorD = 0, cursorB = 0;
        korvan::core::RhumbLineDistBrg(d, b, program.in.toolOrigin, program.toolEnd);
        korvan::core::RhumbLineDistBrg(cursorD, cursorB, program.in.toolOrigin, program.in.cursor);
        EXPECT_NEAR(b, c.bearingDeg < 0 ? cursorB : c.bearingDeg, 0.05) << c.typed;
        EXPECT_NEAR(d, c.distanceNm < 0 ? cursorD : c.distanceNm, 0.01) << c.typed;
    }
}

TEST(CursorPanels, ClosestApproachTextsAndNothingAtLowSpeed)
{
    // From 120 minutes on the text is in hours. 30000 minutes are exactly 500 hours and already
    // give the limit text, so the limits are inclusive.
    struct Case {
        float minutes;
        const char* text;
    } tcpa[] = {{0, "-.- min"}, {119.9f, "119.9 min"}, {120.0f, "2.0 h."}, {-45, "-45.0 min"},
                {30000, ">500 h."}, {-30000, "<-500 h."}, {-40000, "<-500 h."}};
    for (const Case& c : tcpa) EXPECT_EQ(TcpaText(c.minutes), c.text) << c.minutes;
    EXPECT_EQ(CpaText(0), "-.-- NM");
    EXPECT_EQ(CpaText(1000), ">1000 NM");
    EXPECT_EQ(CpaText(1.234f), "1.23 NM");

    Recorder program;
    program.in.ownShip = pt(0, 0);
    program.in.cursor = pt(0, 0.1);
    program.in.cpaPanelVisible = true;
    program.in.speedOverGround = 1.0f;  // not above 1 knot: neither panel changes
    CursorPanels panels(program);
    panels.UpdateCursorBearingDistance(false);
    // contains() leaves the map alone, whereas operator[] would insert an empty text.
    EXPECT_FALSE(program.texts.contains(CursorReadout::Cpa));
    EXPECT_FALSE(program.texts.contains(CursorReadout::Eta));
    program.in.speedOverGround = 12.0f;
    program.in.courseOverGround = 90.0f;  // passes 6 NM south of the cursor
    panels.UpdateCursorBearingDistance(false);
    // Cuts off " NM" to leave the number; 0.1 degrees of latitude are 6 NM.
    EXPECT_NEAR(program.texts[CursorReadout::Cpa].chopped(3).toDouble(), 6.0, 0.05);
    EXPECT_TRUE(program.texts[CursorReadout::Tcpa].endsWith(" min"));
    program.in.etaPanelVisible = true;
    program.in.cpaPanelVisible = false;
    panels.UpdateCursorBearingDistance(false);
    EXPECT_EQ(program.texts[CursorReadout::Eta], "ETA: 13:07");
}
