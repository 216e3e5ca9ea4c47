// The route in hand on the overlay. The waypoint being moved: the legs about it, the wheel-over
// mark of the leg into it, the boxes beside the waypoints before and after it (where their
// number labels and leg texts were) repainted, and its number beside it while it has a next
// waypoint. The route being drawn: the leg to the cursor with its wheel-over mark before the
// cursor.

#include <gtest/gtest.h>

#include "core/helpers/OverlayRepaint.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "overlay/editing/DrawingFeedback.h"
#include "overlay/navtools/test/NavToolCanvas.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/routes/RouteLegPainter.h"

namespace korvan::overlay::test {
namespace {

constexpr Colour kLabelBox = 0x0000C0C0;  // DNGHL: the number label's box

class RouteEditingFeedbackTest : public NavToolCanvasTest, public ProgramForDrawingFeedback, public ProgramForRoutePainting {
protected:
    RouteEditingFeedbackTest()
    {
        frame.palette.DNGHL = kLabelBox;
        savedActive_ = core::ActiveRoute;
        savedWidth_ = core::ScreenWidth;
        savedHeight_ = core::ScreenHeight;
        core::ScreenWidth = core::ScreenHeight = 400;
        core::ActiveRoute = &route_;
        // West of the centre, the centre, and south-east of it: a turn of 45 degrees at the centre.
        const ce::GeoPoint positions[3] = {At(kCentre, 270, 0.5), kCentre, At(kCentre, 135, 0.5)};
        route_.count = 3;
        route_.state = 3;
        for (int i = 0; i < 3; ++i) {
            core::WP_typ& wp = route_.waypoints[i];
            wp.lon = positions[i].lon;
            wp.lat = positions[i].lat;
            QPoint s;
            EXPECT_TRUE(harness.view.GeoToScreen(positions[i], s));
            wp.screenX = s.x();
            wp.screenY = s.y();
        }
        route_.waypoints[0].legDistance = route_.waypoints[1].legDistance = 0.5;
        route_.waypoints[0].legCourse = 90;
        route_.waypoints[1].legCourse = 135;
    }
    ~RouteEditingFeedbackTest() override
    {
        core::ActiveRoute = savedActive_;
        core::ScreenWidth = savedWidth_;
        core::ScreenHeight = savedHeight_;
        core::OverlayDirtyRectValid = false;
    }
    static ce::GeoPoint At(const ce::GeoPoint& from, double bearingDeg, double nm)
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(from, p, bearingDeg * M_PI / 180.0, nm);
        return p;
    }
    void PaintMoving(int number)
    {
        drawing_.routeEditing = true;
        drawing_.movedWaypoint = number;
        Paint(movedWaypoint_);
    }
    void Paint(LayerPainter& layer)
    {
        core::OverlayDirtyRectValid = false;
        NavToolCanvasTest::Paint(layer);
    }
    QPoint Screen(int i) const { return {route_.waypoints[i].screenX, route_.waypoints[i].screenY}; }
    // Two waypoints placed, the third follows the cursor south-east of the second.
    void DrawToTheThirdWaypoint()
    {
        route_.state = 2;
        route_.count = 2;
        drawing_.routeDrawing = true;
        drawing_.pointsPlaced = 2;
        drawing_.lastPoint = {route_.waypoints[1].lon, route_.waypoints[1].lat};
        frame.cursorGeo = {route_.waypoints[2].lon, route_.waypoints[2].lat};
        frame.cursor = Screen(2);
        Paint(rubberBand_);
    }

    // ProgramForDrawingFeedback
    DrawingForOverlay Drawing() const override { return drawing_; }
    void SetCursorPosition(const ce::GeoPoint&) override {}
    MarinerObjectPainter& ObjectPainter() override
    {
        ADD_FAILURE() << "the moved waypoint draws no object";
        std::abort();
    }
    RouteLegPainter& RoutePainter() override { return legs_; }
    core::R_typ& RouteInHand() override { return route_; }
    // ProgramForRoutePainting
    const OverlayFrame& Frame() const override { return frame; }
    const chartview::MapView* MainView() const override { return &harness.view; }
    RoutePaintingChoices Choices() const override
    {
        RoutePaintingChoices c;
        c.chartArea = area;
        c.wheelOverHundredthsNm = 20;
        return c;
    }
    RouteMonitoringForPainting Monitoring() const override { return {}; }
    void RepaintRouteEditorGrid() override {}
    const std::vector<core::TWRoutePoint>* WeatherWindowRoute(bool) const override { return nullptr; }

    core::R_typ route_;
    DrawingForOverlay drawing_;
    RouteLegPainter legs_{*this};
    MovedWaypointLayer movedWaypoint_{*this};
    RubberBandLayer rubberBand_{*this};
    core::R_typ* savedActive_ = nullptr;
    int32_t savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(RouteEditingFeedbackTest, TheLegIntoItShowsItsWheelOverMarkAndTheBoxesBesideItsNeighboursAreRepainted)
{
    PaintMoving(2);
    // The mark lies 0.2 NM before the turn, with its 1 NM line to starboard of the eastward leg
    // (south) and an arm back to the south-west: both below the leg, left of the moved waypoint.
    const QPoint moved = Screen(1);
    EXPECT_GT(Inked(kToolColour, QRect(QPoint(0, moved.y() + 30), QPoint(moved.x() - 5, 399))), 60)
        << "the wheel-over mark of the leg into the moved waypoint";
    ASSERT_TRUE(core::OverlayDirtyRectValid);
    const core::PixelRect dirty = core::OverlayDirtyRect;
    EXPECT_GE(dirty.right, Screen(2).x() + 60) << "the box beside the next waypoint";
    EXPECT_LE(dirty.left, Screen(0).x() - 8) << "the box beside the previous waypoint";
    EXPECT_GT(Inked(kLabelBox, QRect(moved.x() - 10, moved.y() - 16, 30, 20)), 20) << "its number";
}

TEST_F(RouteEditingFeedbackTest, TheLastWaypointInHandHasNoNumberAndTheFirstNoMark)
{
    PaintMoving(3);
    EXPECT_EQ(Inked(kLabelBox, bitmap.rect()), 0) << "no number beside the last waypoint";
    EXPECT_GT(Inked(kToolColour, bitmap.rect()), 60) << "the leg into it has its mark";
    PaintMoving(1);
    EXPECT_EQ(Inked(kToolColour, bitmap.rect()), 0) << "no leg leads into the first waypoint";
    EXPECT_GT(Inked(kLabelBox, bitmap.rect()), 20) << "its number";
}

TEST_F(RouteEditingFeedbackTest, TheLegToTheCursorShowsItsWheelOverMarkBeforeTheCursor)
{
    DrawToTheThirdWaypoint();
    // 0.2 NM before the cursor, its arm back to the west runs left of the leg.
    const QPoint mark = ScreenAt(frame.cursorGeo, 315, 0.2);
    EXPECT_GT(Inked(kToolColour, QRect(QPoint(10, mark.y() - 3), QPoint(mark.x() - 10, mark.y() + 3))), 60)
        << "the mark's western arm";
    EXPECT_GT(Inked(kLabelBox, QRect(frame.cursor + QPoint(-10, -16), QSize(30, 20))), 20) << "the next number";
}

TEST_F(RouteEditingFeedbackTest, TheLegToTheCursorRunsToTheCursorWhateverCourseItsEndStillHolds)
{
    // The point at the cursor still holds a course of its own (north) from before; with a turn
    // radius of 0.05 NM a turn towards it would end the leg 0.12 NM short of the cursor.
    constexpr Colour kRoute = 0x00C08040;
    frame.palette.PLRTE = kRoute;
    drawing_.primaryRoute = true;
    frame.pixelsPerNm = 240;  // as the view shows the legs
    route_.defaultRadius = 5;
    route_.waypoints[2].legCourse = 0;
    DrawToTheThirdWaypoint();
    // The leg's last tenth of a mile, just before the cursor, is drawn.
    const QPoint nearCursor = ScreenAt(frame.cursorGeo, 315, 0.05);
    EXPECT_GT(Inked(kRoute, QRect(nearCursor - QPoint(8, 8), QSize(17, 17))), 0);
}

}  // namespace
}  // namespace korvan::overlay::test
