// The mariner objects on a chart canvas: point symbols, circles, rectangles, position lines,
// current lines and route index lines, probed pixel by pixel in the day and night colours; the
// colour numbers and degenerate and off-screen geometry.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/navtools/test/NavToolCanvas.h"
#include "core/state/WaypointMarkers.h"
#include "overlay/objects/ActiveRouteMarks.h"
#include "overlay/editing/DrawingFeedback.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/targets/TargetPainter.h"

namespace korvan::overlay::test {
namespace {

class FakeProgram : public ProgramForMarinerObjects {
public:
    explicit FakeProgram(OverlayFrame& frame, const chartview::MapView& view) : frame_(frame), view_(view) {}
    const OverlayFrame& Frame() const override { return frame_; }
    const chartview::MapView* MainView() const override { return &view_; }
    MarinerObjectChoices ObjectChoices() const override { return choices; }
    bool LocalHourMinute(int32_t time, int& hour, int& minute) const override
    {
        hour = time / 3600 % 24;
        minute = time / 60 % 60;
        return true;
    }
    void DrawTrackTimeLabel(QPainter&, QPoint, int, int32_t, int) override {}
    void TracksDrawn(const objects::TrackTotals&) override {}
    void StartRouteReplication(int) override {}

    MarinerObjectChoices choices;

private:
    OverlayFrame& frame_;
    const chartview::MapView& view_;
};

class MarinerObjects : public NavToolCanvasTest, public ::testing::WithParamInterface<int> {
protected:
    MarinerObjects()
    {
        frame.colourScheme = GetParam();
        frame.palette = PaletteOfScheme(GetParam());
        program.choices.chartArea = area;
        core::PrimaryRoute = {};
        core::SecondaryRoute = {};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    ce::GeoPoint At(double bearingDeg, double rangeNm) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(kCentre, p, bearingDeg * M_PI / 180.0, rangeNm);
        return p;
    }
    QPoint Screen(const ce::GeoPoint& p) const
    {
        QPoint s;
        EXPECT_TRUE(harness.view.GeoToScreen(p, s));
        return s;
    }
    void Clear() { bitmap.fill(Qt::white); }
    int Count(Colour colour) const
    {
        const QColor c = ToQColor(colour);
        int n = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) n += bitmap.pixelColor(x, y) == c;
        return n;
    }
    bool Near(QPoint p, Colour colour, int r = 2) const
    {
        const QColor c = ToQColor(colour);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (bitmap.valid(p + QPoint(dx, dy)) && bitmap.pixelColor(p + QPoint(dx, dy)) == c) return true;
        return false;
    }
    Colour Mariner(int n) const { return ObjectColour(frame, n); }
    void Shape(const ce::GeoPoint& a, const ce::GeoPoint& b, int kind, int colour)
    {
        QPainter canvas(&bitmap);
        painter.DrawObjectShape(canvas, &a, &b, kind, colour, 0, 0);
    }
    void Symbol(int code, QPoint at, int colour)
    {
        QPainter canvas(&bitmap);
        painter.DrawObjectSymbol(canvas, code, at, colour);
    }

    FakeProgram program{frame, harness.view};
    MarinerObjectPainter painter{program};
};

TEST_P(MarinerObjects, PointSymbolsDrawTheirShapesInTheirColours)
{
    const QPoint c(200, 200);
    painter.current.time = 13 * 3600 + 45 * 60;
    struct Case {
        int code;
        int colour;
        QPoint probe;  // a pixel of the shape
        Colour (*colourOf)(const OverlayFrame&, int);
    };
    auto mariner = [](const OverlayFrame& f, int n) { return ObjectColour(f, n); };
    auto legLabel = [](const OverlayFrame& f, int) { return f.palette.NINFO; };
    auto emphasised = [](const OverlayFrame& f, int) { return f.palette.DNGHL; };
    for (const Case k : {Case{52, 2, QPoint(212, 200), mariner}, Case{53, 3, QPoint(191, 200), mariner},
                         Case{51, 6, QPoint(210, 200), mariner}, Case{51, 2, QPoint(210, 200), legLabel},
                         Case{54, 1, QPoint(200, 190), emphasised}, Case{50, 1, QPoint(200, 200), emphasised},
                         Case{20, 5, QPoint(206, 200), mariner}}) {
        Clear();
        Symbol(k.code, c, k.colour);
        const Colour expected = k.colourOf(frame, k.colour);
        EXPECT_TRUE(Near(k.probe, expected)) << "code " << k.code << " colour " << k.colour;
        EXPECT_FALSE(Near({200, 260}, expected, 3)) << "code " << k.code << " stays near its point";
    }
    // The strip cell of code 60 is the one at x = 850.
    EXPECT_EQ(SymbolStrip::CellX(60), 850);
    EXPECT_EQ(SymbolStrip::CellX(20), 340);
}

// While the symbol move tool holds a symbol, its pick marker stands where the symbol was picked.
TEST_P(MarinerObjects, ThePickMarkerStandsWhereTheHeldSymbolWasPicked)
{
    struct Feedback final : ProgramForDrawingFeedback {
        explicit Feedback(MarinerObjectPainter& p) : painter(p) {}
        DrawingForOverlay Drawing() const override { return drawing; }
        void SetCursorPosition(const ce::GeoPoint&) override {}
        MarinerObjectPainter& ObjectPainter() override { return painter; }
        RouteLegPainter& RoutePainter() override { std::abort(); }
        core::R_typ& RouteInHand() override { std::abort(); }
        MarinerObjectPainter& painter;
        DrawingForOverlay drawing;
    } feedback(painter);
    ObjectShapeLayer layer(feedback);
    const ce::GeoPoint picked = At(45, 0.3);
    const QPoint at = Screen(picked);
    const QRect around(at - QPoint(12, 12), QSize(25, 25));
    auto inked = [&] {
        int n = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) n += bitmap.pixelColor(x, y) != QColor(Qt::white);
        return n;
    };
    feedback.drawing.firstPoint = picked;
    Paint(layer);
    EXPECT_EQ(inked(), 0) << "no marker while no symbol is held";
    feedback.drawing.symbolPicked = true;
    Paint(layer);
    EXPECT_GT(inked(), 10);
}

TEST_P(MarinerObjects, TimeMarksWriteTheLocalHourAndMinute)
{
    painter.current.time = 7 * 3600 + 5 * 60;
    Clear();
    Symbol(51, {200, 200}, 2);
    // The text "0705" sits up and to the left of the mark, in the leg-label colour.
    int inked = 0;
    for (int y = 166; y < 190; ++y)
        for (int x = 170; x < 210; ++x) inked += bitmap.pixelColor(x, y) == ToQColor(frame.palette.NINFO);
    EXPECT_GT(inked, 10);
}

TEST_P(MarinerObjects, CirclesFillOrOutlineByColourNumber)
{
    const ce::GeoPoint centre = kCentre, edge = At(90, 0.3);
    const QPoint c = Screen(centre), e = Screen(edge);
    const int r = e.x() - c.x();
    ASSERT_GT(r, 30);
    for (const int colour : {3, 23, 123}) {
        Clear();
        Shape(centre, edge, kShapeCircle, colour);
        const Colour ink = Mariner(colour > 99 ? colour - 100 - 20 : colour > 20 ? colour - 20 : colour);
        EXPECT_TRUE(Near({c.x(), c.y() - r}, ink)) << colour << ": the ring";
        EXPECT_TRUE(Near({c.x() - r, c.y()}, ink)) << colour << ": the ring";
        // A hatched inside for filled colours only.
        int inside = 0;
        for (int y = c.y() - r / 2; y < c.y() + r / 2; ++y)
            for (int x = c.x() - r / 2; x < c.x() + r / 2; ++x) inside += bitmap.pixelColor(x, y) == ToQColor(ink);
        if (colour <= 20)
            EXPECT_GT(inside, 20) << colour;
        else
            EXPECT_LT(inside, 60) << colour << ": only the vertex square inside";
    }
    // The edited circle (colour 1) gets handles at its four ends.
    Clear();
    Shape(centre, edge, kShapeCircle, 1);
    EXPECT_TRUE(Near({c.x() + r, c.y()}, Mariner(1), 5));
    EXPECT_TRUE(Near({c.x(), c.y() + r}, Mariner(1), 5));
}

TEST_P(MarinerObjects, TheAreaPatternFillsOnlyItsDotRasterAndLeavesTheChartBetween)
{
    const AreaPattern pattern;
    program.choices.areaPattern = &pattern;
    const ce::GeoPoint centre = kCentre, edge = At(90, 0.3), corner = At(135, 0.4);
    const QPoint c = Screen(centre);
    const int r = Screen(edge).x() - c.x();
    struct Case {
        const char* what;
        int kind;
        int colour;
        const ce::GeoPoint* second;
    };
    for (const Case k : {Case{"red circle", kShapeCircle, 1, &edge}, Case{"yellow rectangle", kShapeRectangle, 4, &corner}}) {
        Clear();
        Shape(centre, *k.second, k.kind, k.colour);
        const Colour fill = k.colour == 4 ? frame.palette.ADINF : Mariner(k.colour);
        // Inside, away from the outline and the handles: the raster's pixels in the fill colour,
        // every other pixel still white (the chart shows through).
        int set = 0, clear = 0, wrong = 0;
        for (int y = c.y() + 12; y < c.y() + r / 2; ++y)
            for (int x = c.x() + 12; x < c.x() + r / 2; ++x) {
                const QColor at = bitmap.pixelColor(x, y);
                if (pattern.Sets(x, y)) {
                    set += at == ToQColor(fill);
                } else {
                    clear += at == QColor(Qt::white);
                }
                wrong += at != ToQColor(fill) && at != QColor(Qt::white);
            }
        EXPECT_GT(set, 20) << k.what;
        EXPECT_GT(clear, 3 * set - 10) << k.what << ": a quarter of the pixels, no more";
        EXPECT_EQ(wrong, 0) << k.what << ": no hatch lines";
        // Outlines only: nothing filled.
        Clear();
        Shape(centre, *k.second, k.kind, k.colour + 20);
        int inked = 0;
        for (int y = c.y() + 12; y < c.y() + r / 2; ++y)
            for (int x = c.x() + 12; x < c.x() + r / 2; ++x) inked += bitmap.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(inked, 0) << k.what << ": outline colour";
    }
}

TEST_P(MarinerObjects, DegenerateAndOffScreenShapesDrawNothing)
{
    for (const int kind : {int(kShapeCircle), int(kShapeRectangle), int(kShapePositionLine), 3}) {
        Clear();
        Shape(kCentre, kCentre, kind, 23);
        EXPECT_EQ(Count(Mariner(3)), 0) << "kind " << kind << ": both ends on one point";
        QPainter canvas(&bitmap);
        painter.DrawObjectShape(canvas, nullptr, &kCentre, kind, 23, 0, 0);
    }
    EXPECT_EQ(Count(Mariner(3)), 0) << "a missing position";
    // A rectangle wholly left of the window: no outline, no vertex square.
    Clear();
    Shape(At(270, 2.0), At(260, 2.5), kShapeRectangle, 23);
    EXPECT_EQ(Count(Mariner(3)), 0);
}

TEST_P(MarinerObjects, RectanglesFollowTheChartOrientation)
{
    const ce::GeoPoint a = At(315, 0.3), b = At(135, 0.3);
    const QPoint sa = Screen(a), sb = Screen(b);
    Clear();
    Shape(a, b, kShapeRectangle, 22);
    EXPECT_TRUE(Near({sb.x(), (sa.y() + sb.y()) / 2}, Mariner(2)));
    EXPECT_TRUE(Near({(sa.x() + sb.x()) / 2, sa.y()}, Mariner(2)));
    program.choices.rotatedOrientation = true;
    Clear();
    Shape(a, b, kShapeRectangle, 22);
    EXPECT_TRUE(Near({sb.x(), (sa.y() + sb.y()) / 2}, Mariner(2)));

    // On a chart turned by 30 degrees the rectangle of the object being edited is a turned
    // four-corner outline, with its handles on those corners and none off them.
    const auto turn = [&](double degrees) {
        harness.view.BeginUpdate();
        harness.view.SetRotation(degrees);
        harness.view.EndUpdate();
        return harness.waitForScene();
    };
    ASSERT_TRUE(turn(30.0));
    const QPoint ta = Screen(a), tb = Screen(b), northEast = Screen({b.lon, a.lat});
    ASSERT_GT(std::abs(northEast.x() - tb.x()), 20) << "the chart is turned";
    Clear();
    Shape(a, b, kShapeRectangle, 1);
    EXPECT_TRUE(Near(northEast, Mariner(1), 1)) << "a corner of the turned outline";
    EXPECT_FALSE(Near({tb.x(), ta.y()}, Mariner(1), 3)) << "no handle where the unturned corner would be";
    ASSERT_TRUE(turn(0.0));
}

TEST_P(MarinerObjects, PositionLinesAndCurrentLines)
{
    const ce::GeoPoint a = At(270, 0.4), b = At(90, 0.4);
    const QPoint sa = Screen(a), sb = Screen(b);
    Clear();
    Shape(a, b, kShapePositionLine, 24);
    const QPoint mid((sa.x() + sb.x()) / 2, sa.y());
    EXPECT_TRUE(Near(mid, Mariner(4)));
    EXPECT_TRUE(Near(sa, Mariner(4), 1)) << "the dot at the first point";
    // A current line is dashed: some gaps along it.
    Clear();
    Shape(a, b, kShapeCurrent1, 25);
    // Columns along the line with ink in them (the line may step by a pixel in y).
    auto column = [&](int x) {
        for (int dy = -1; dy <= 1; ++dy)
            if (bitmap.pixelColor(x, sa.y() + dy) == ToQColor(Mariner(5))) return true;
        return false;
    };
    int inked = 0, probes = 0;
    for (int x = sa.x() + 5; x < sb.x() - 5; x += 1, ++probes) inked += column(x);
    EXPECT_GT(inked, probes / 4);
    EXPECT_LT(inked, probes - 5);
}

TEST_P(MarinerObjects, IndexLinesOnlyForTheShownRoutes)
{
    const ce::GeoPoint a = At(270, 0.5), b = At(90, 0.5);
    const QPoint mid((Screen(a).x() + Screen(b).x()) / 2, Screen(a).y());
    painter.current = {777, 1, 25};
    Clear();
    Shape(a, b, kShapeIndexLine, 1);
    EXPECT_EQ(Count(Mariner(5)), 0) << "route 777 is neither the primary nor the secondary route";

    core::PrimaryRoute.routeId = 777;
    core::PrimaryRoute.count = 3;
    core::PrimaryRoute.waypoints[1].number = 1;
    core::PrimaryRoute.waypoints[1].legCourse = 45.4;
    InfoLabelList.clear();
    Clear();
    Shape(a, b, kShapeIndexLine, 1);
    EXPECT_TRUE(Near(mid, Mariner(5)));
    ASSERT_FALSE(InfoLabelList.empty()) << "the offset and course label is recorded";
    EXPECT_EQ(InfoLabelList.front().text, "0.25 NM");
}

// An index line on a leg is labelled with the course the leg is sailed on, also in a route
// loaded against its stored order (its waypoints numbered downwards, each leg's course held by
// the waypoint where it begins as sailed), whichever route the chart clicks loaded last.
TEST_P(MarinerObjects, IndexLinesAreLabelledWithTheCourseOfTheirLegAsSailed)
{
    const ce::GeoPoint a = At(270, 0.5), b = At(90, 0.5);
    core::PrimaryRoute.routeId = 777;
    core::PrimaryRoute.count = 3;
    const struct {
        bool forward;
        std::array<uint16_t, 3> numbers;
        std::array<double, 3> courses;  // of the leg each slot begins
        const char* label;              // of stored leg 0 (between points 1 and 2)
    } cases[] = {
        {true, {0, 1, 2}, {10.0, 100.0, 0.0}, "010T"},
        {false, {2, 1, 0}, {280.0, 190.0, 0.0}, "190T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forward ? "forward" : "reversed");
        for (size_t i = 0; i < 3; ++i) {
            core::PrimaryRoute.waypoints[i].number = c.numbers[i];
            core::PrimaryRoute.waypoints[i].legCourse = c.courses[i];
        }
        painter.current = {777, 0, 25};
        InfoLabelList.clear();
        Clear();
        Shape(a, b, kShapeIndexLine, 1);
        ASSERT_EQ(InfoLabelList.size(), 2u);
        EXPECT_EQ(InfoLabelList[1].text, c.label);
    }
}

TEST_P(MarinerObjects, ReviewPicture)
{
    // Every kind on one canvas, saved for a look; filled areas through the area pattern, as the
    // program draws them.
    Clear();
    const AreaPattern pattern;
    program.choices.areaPattern = &pattern;
    core::PrimaryRoute.routeId = 777;
    painter.current = {777, 1, 40};
    painter.onChartImage = true;
    Shape(At(300, 0.45), At(300, 0.25), kShapeCircle, 3);
    Shape(At(60, 0.45), At(60, 0.2), kShapeCircle, 1);
    Shape(At(140, 0.5), At(110, 0.25), kShapeRectangle, 22);
    Shape(At(20, 0.75), At(40, 0.55), kShapeRectangle, 4);
    Shape(At(200, 0.6), At(160, 0.6), kShapePositionLine, 26);
    Shape(At(250, 0.6), At(230, 0.2), kShapeCurrent1, 25);
    Shape(At(270, 0.7), At(90, 0.7), kShapeIndexLine, 1);
    painter.current.time = 12 * 3600 + 30 * 60;
    int x = 40;
    for (const int code : {50, 51, 52, 53, 54, 55, 10, 12, 20, 33}) {
        Symbol(code, {x, 360}, code == 50 ? 1 : 2);
        x += 36;
    }
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    EXPECT_TRUE(bitmap.save(QString::fromStdString(
        (review / (GetParam() == ce::kDayBright ? "mariner-objects-day.png" : "mariner-objects-night.png")).string())));
}

TEST_P(MarinerObjects, RouteMarksLabelEachWaypointAndFrameItsCriticalPoint)
{
    core::R_typ& route = core::PrimaryRoute;
    route.count = 3;
    for (int i = 0; i < 3; ++i) {
        const ce::GeoPoint p = At(90, 0.2 * i);
        route.waypoints[i].lon = p.lon;
        route.waypoints[i].lat = p.lat;
    }
    route.waypoints[1].alarmType = 1;
    route.waypoints[2].remarks = "pilot";
    route.extraCount = 1;
    const ce::GeoPoint cp = At(0, 0.2);
    route.waypoints[core::kRouteExtraFirstSlot].lon = cp.lon;
    route.waypoints[core::kRouteExtraFirstSlot].lat = cp.lat;
    route.waypoints[core::kRouteExtraFirstSlot].alarmType = 2;
    ActiveRouteMarks marks(painter, program);

    Clear();
    {
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, true, 0);
    }
    EXPECT_EQ(marks.LabelsDrawn(), 0) << "a route without a state has no marks";

    route.state = 1;
    {
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, true, 0);
    }
    EXPECT_EQ(marks.LabelsDrawn(), 3);
    EXPECT_EQ(marks.CriticalMarksDrawn(), 2) << "waypoint 2's warning and the critical point off the legs";
    const QPoint second = Screen(At(90, 0.2));
    EXPECT_TRUE(Near(second + QPoint(0, 8), frame.palette.PLRTE)) << "the ring round the waypoint";
    EXPECT_TRUE(Near(second + QPoint(10, -10), Mariner(1), 3)) << "a corner of the critical point";

    // Route monitoring's ETA waypoint shows "ETA" in place of its label; the waypoint it steers
    // to gets the wide ring. Neither on the secondary route.
    // The "ETA" box takes the window colour of the scheme shown (dark at night), not white.
    program.choices.etaWaypoint = 2;
    program.choices.monitoredWaypoint = 1;
    program.choices.labelBoxColour = 0x00302010;
    Clear();
    {
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, true, 0);
    }
    EXPECT_EQ(marks.EtaLabelsDrawn(), 1);
    int boxPixels = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) boxPixels += bitmap.pixelColor(x, y) == ToQColor(0x00302010);
    EXPECT_GT(boxPixels, 20) << "the ETA label box in the window colour";
    EXPECT_EQ(marks.LabelsDrawn(), 2);
    EXPECT_TRUE(Near(second + QPoint(-12, 0), frame.palette.PLRTE)) << "the monitored waypoint's wide ring";
    {
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, false, 0);
    }
    EXPECT_EQ(marks.EtaLabelsDrawn(), 0);
    program.choices.etaWaypoint = program.choices.monitoredWaypoint = -1;

    // A marked waypoint of the primary route is ringed in the marked colour; its text is the
    // waypoint's own number ("W 2", the 1000 taken off). The secondary route has no marks.
    ASSERT_NE(frame.palette.UINFM, frame.palette.PLRTE);
    auto draw = [&](bool primary) {
        Clear();
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, primary, 0);
    };
    const QRect labelText(second + QPoint(5, -28), QSize(60, 14));
    draw(true);
    const QImage unmarkedText = bitmap.copy(labelText);
    core::WaypointMarkers = {core::kNoWaypointMarker, 1};
    draw(true);
    EXPECT_EQ(marks.LabelsDrawn(), 3);
    EXPECT_TRUE(Near(second + QPoint(0, 8), frame.palette.UINFM)) << "the marked waypoint's ring";
    EXPECT_TRUE(Near(Screen(At(90, 0.4)) + QPoint(0, 8), frame.palette.PLRTE)) << "an unmarked one's";
    EXPECT_EQ(bitmap.copy(labelText), unmarkedText);
    draw(false);
    EXPECT_TRUE(Near(second + QPoint(0, 8), frame.palette.APLRT));
    EXPECT_FALSE(Near(second + QPoint(0, 8), frame.palette.UINFM));
    core::ClearWaypointMarkers();

    // A critical point warned about blinks: its corners go while its warned flag is set and come
    // back, not passed, while it is clear; once acknowledged (no longer warned about) the set
    // flag draws them in the passed style. The same for a critical point off the legs.
    const QPoint secondCorner = second + QPoint(10, -10);
    const QPoint offLegCorner = Screen(cp) + QPoint(10, -10);
    for (const auto& [point, warned, drawn, passedStyle] :
         {std::tuple{1, uint8_t(1), 1, false}, {1, uint8_t(0), 2, false}, {-1, uint8_t(1), 2, true},
          {core::kRouteExtraFirstSlot, uint8_t(1), 1, false}, {core::kRouteExtraFirstSlot, uint8_t(0), 2, false}}) {
        program.choices.criticalPoint = point;
        core::WP_typ& warnedPoint = route.waypoints[point == -1 ? 1 : point];
        warnedPoint.approachAck = warned;
        Clear();
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, true, 0);
        canvas.end();
        EXPECT_EQ(marks.CriticalMarksDrawn(), drawn) << "warned about: " << point << ", flag " << int(warned);
        const QPoint corner = point == core::kRouteExtraFirstSlot ? offLegCorner : secondCorner;
        if (drawn == 2) {
            EXPECT_TRUE(Near(corner, Mariner(passedStyle ? 3 : 1), 3)) << point;
        } else {
            EXPECT_FALSE(Near(corner, Mariner(1), 1) || Near(corner, Mariner(3), 1)) << point;
        }
        warnedPoint.approachAck = 0;
    }
    program.choices.criticalPoint = -1;

    // The critical point off the legs belongs to the first waypoint. Loaded forward it lies on
    // the leg into that waypoint, so it is passed once own ship steers to the second; loaded
    // reversed it lies on the leg out of it, passed only a leg later.
    ASSERT_NE(Mariner(1), Mariner(3));
    for (const auto& [forward, currentWaypoint, passed] :
         {std::tuple{true, 1, true}, {true, 0, false}, {false, 1, false}, {false, 2, true}}) {
        program.choices.routeLoadedForward = forward;
        Clear();
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, true, currentWaypoint);
        canvas.end();
        EXPECT_TRUE(Near(offLegCorner, Mariner(passed ? 3 : 1), 3))
            << "forward " << forward << ", steering to waypoint " << currentWaypoint + 1;
    }
    program.choices.routeLoadedForward = true;
    const core::WP_typ& offLeg = route.waypoints[core::kRouteExtraFirstSlot];
    EXPECT_EQ(QPoint(offLeg.screenX, offLeg.screenY), Screen(cp)) << "placed where a click picks it";

    route.state = 3;  // edited: the critical points off the legs are not shown
    {
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, false, 0);
    }
    EXPECT_EQ(marks.CriticalMarksDrawn(), 1);
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))
        bitmap.save(QString(keep) + QString("/RouteMarks-%1.png").arg(GetParam()));

    // The waypoint held while the route in hand is changed has no label; nor has any other
    // route's.
    core::R_typ* const inHand = core::ActiveRoute;
    core::ActiveRoute = &route;
    program.choices.heldWaypoint = 1;
    draw(true);
    EXPECT_EQ(marks.LabelsDrawn(), 2);
    core::ActiveRoute = &core::SecondaryRoute;
    draw(true);
    EXPECT_EQ(marks.LabelsDrawn(), 3) << "not the route in hand";
    core::ActiveRoute = inHand;
    program.choices.heldWaypoint = -1;

    // Beyond 1:1 000 000 the labels leave out their rings and texts only while the search and
    // rescue or the past tracks window is shown.
    route.state = 1;
    const int zoomStep = frame.zoomStep;
    frame.zoomStep = 16;
    draw(true);
    EXPECT_EQ(marks.LabelsDrawn(), 3);
    program.choices.overlayWindowShown = true;
    draw(true);
    EXPECT_EQ(marks.LabelsDrawn(), 0);
    frame.zoomStep = zoomStep;
    program.choices.overlayWindowShown = false;

    // Two waypoints ahead of it, the critical point is flagged passed; one ahead, not yet.
    route.waypoints[1].approachAck = 0;
    {
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, true, 2);
    }
    EXPECT_EQ(route.waypoints[1].approachAck, 0);
    {
        QPainter canvas(&bitmap);
        marks.DrawActiveRouteMarks(canvas, route, true, 3);
    }
    EXPECT_EQ(route.waypoints[1].approachAck, 1);
    EXPECT_EQ(route.waypoints[0].approachAck, 0) << "a waypoint without a critical point is not flagged";

    // A waypoint just beyond the chart area's edge has no label, but its critical point's corners
    // reach into the area.
    route.waypoints[1].approachAck = 0;
    const QRect wholeArea = program.choices.chartArea;
    program.choices.chartArea = QRect(0, 0, second.x() - 4, bitmap.height());
    draw(true);
    EXPECT_EQ(marks.LabelsDrawn(), 1) << "only the first waypoint lies in the area";
    EXPECT_EQ(marks.CriticalMarksDrawn(), 2) << "waypoint 2's corners and the critical point off the legs";
    EXPECT_TRUE(Near(second + QPoint(-10, -10), Mariner(1), 3)) << "a corner inside the area";
    program.choices.chartArea = wholeArea;
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, MarinerObjects, ::testing::Values(ce::kDayBright, ce::kNight));

}  // namespace
}  // namespace korvan::overlay::test
