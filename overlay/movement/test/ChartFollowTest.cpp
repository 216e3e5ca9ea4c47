// The automatic chart movement: the trigger line square to the course, the edge margins of the
// plain rule, the look-ahead rule's new centre, and the pending move that blocks the next one.

#include <gtest/gtest.h>

#include "chartview/test/ViewFixture.h"
#include "overlay/movement/ChartMovement.h"

namespace korvan::overlay {
namespace {

FollowFrame Frame(int lookAhead = 5, int sensitivity = 5)
{
    FollowFrame f;
    f.area = {1000, 800};
    f.zoomStep = 8;
    f.lookAhead = lookAhead;
    f.sensitivity = sensitivity;
    return f;
}

TEST(FollowLine, IsPassedOnceThePointCrossesTheLineSquareToItsCourse)
{
    const FollowFrame f = Frame();  // centre (500, 400)
    struct Case {
        QPoint p;
        float course;
        bool passed;
    };
    // Tolerance 40 pixels.
    for (const Case c : {Case{{500, 430}, 0, true}, Case{{500, 450}, 0, false}, Case{{500, 370}, 180, true},
                         Case{{500, 350}, 180, false}, Case{{470, 400}, 90, true}, Case{{450, 400}, 90, false},
                         Case{{530, 400}, 270, true}, Case{{550, 400}, 270, false}, Case{{600, 300}, 45, true},
                         Case{{400, 500}, 45, false}})
        EXPECT_EQ(HasPointPassedFollowLine(f, c.p, c.course, 40), c.passed) << c.p.x() << "," << c.p.y() << " " << c.course;
    // The chart rotation turns the course: course 90 on a chart rotated by 90 moves up.
    FollowFrame rotated = f;
    rotated.rotation = 90;
    EXPECT_TRUE(HasPointPassedFollowLine(rotated, {500, 430}, 90, 40));
}

TEST(FollowCentre, PlainRuleMarginsShrinkWithTheSensitivityAndCentreOnThePoint)
{
    OwnShipForFollowing own{{500 + 15, 400}, 0, 0.5f};  // slow: no look-ahead
    int tolerance = 0;
    // B = 10: margins of 2 % (20 pixels across): 15 pixels off stays, 25 moves.
    EXPECT_FALSE(OwnShipFollowCentre(Frame(5, 10), own, false, tolerance));
    own.screen = {525, 400};
    EXPECT_EQ(OwnShipFollowCentre(Frame(5, 10), own, false, tolerance), QPoint(525, 400));
    // B = 0: 22 % (220 pixels).
    own.screen = {700, 400};
    EXPECT_FALSE(OwnShipFollowCentre(Frame(5, 0), own, false, tolerance));
    own.screen = {730, 400};
    EXPECT_TRUE(OwnShipFollowCentre(Frame(5, 0), own, false, tolerance));
}

TEST(FollowCentre, LookAheadPutsOwnShipBehindTheCentreAlongItsCourse)
{
    int tolerance = 0;
    // Forced (head-up): always moved, own ship int((A + 1) x H x 0.04) = 192 pixels below the centre.
    OwnShipForFollowing own{{500, 400}, 0, 10};
    EXPECT_EQ(OwnShipFollowCentre(Frame(5, 5), own, true, tolerance), QPoint(500, 400 - 192));
    // At 1 knot the look-ahead keeps the forced argument: not forced, only the edges count.
    own.speedOverGround = 1.0f;
    own.screen = {500, 320};  // inside the plain rule's 12 % margins
    EXPECT_FALSE(OwnShipFollowCentre(Frame(5, 5), own, false, tolerance));
    // Under way heading east past the trigger line: the new centre lies ahead.
    own.speedOverGround = 10;
    own.courseOverGround = 90;
    own.screen = {560, 400};
    const auto centre = OwnShipFollowCentre(Frame(5, 5), own, false, tolerance);
    ASSERT_TRUE(centre);
    EXPECT_EQ(tolerance, 80);  // 5 x 800 x 5 x 0.004
    EXPECT_EQ(*centre, QPoint(560 + 240, 400));  // north-up: across the width, (A + 1) x W x 0.04
    // A drawn waypoint on a chart of a small scale (step above 13) is centred when off the margins.
    FollowFrame small = Frame(5, 10);
    small.zoomStep = 15;
    EXPECT_EQ(ComputeFollowCentre(small, {600, 400}, 90), QPoint(600, 400));
}

class FakeMovementProgram : public ProgramForChartMovement {
public:
    explicit FakeMovementProgram(chartview::MapView& view) : view_(view) {}
    bool AutoButtonDown() const override { return autoDown; }
    FollowFrame Frame() const override { return frame; }
    std::optional<OwnShipForFollowing> OwnShip() const override { return own; }
    chartview::MapView* MainView() const override { return &view_; }
    char RemoteOrientation() const override { return remote; }
    float ReferenceHeading() const override { return 123; }
    float CourseUpReference() const override { return 77; }
    void StartChartRedrawTimer() override { ++timers; }
    bool autoDown = true;
    char remote = 0;
    FollowFrame frame;
    std::optional<OwnShipForFollowing> own;
    int timers = 0;

private:
    chartview::MapView& view_;
};

TEST(ChartMovement, MovesTheViewOnceUntilItHasFollowedAndNeverAtTheSmallestScale)
{
    chartview::test::ViewHarness harness(QSize(1000, 800));
    harness.start(nullptr, {-910000000, 457000000}, 30000);
    FakeMovementProgram program(harness.view);
    program.frame = Frame();
    program.own = OwnShipForFollowing{{900, 400}, 0, 0.5f};
    ChartMovement movement(program);
    ce::GeoPoint target{};
    harness.view.ScreenToGeo({900, 400}, target);
    ASSERT_TRUE(movement.AutoFollowOwnShip(false));
    EXPECT_TRUE(movement.MovePending());
    ASSERT_TRUE(harness.waitForScene());  // the view shows the moved chart
    QPoint now;
    harness.view.GeoToScreen(target, now);
    EXPECT_NEAR(now.x(), 500, 2);  // own ship's point is the centre now
    EXPECT_EQ(program.timers, 1);
    EXPECT_FALSE(movement.AutoFollowOwnShip(true));  // pending
    movement.ViewFollowed();
    program.frame.zoomStep = 20;
    EXPECT_FALSE(movement.AutoFollowOwnShip(true));
    program.frame.zoomStep = 8;
    program.autoDown = false;
    EXPECT_FALSE(movement.AutoFollowOwnShip(true));
    program.autoDown = true;
    program.frame.orientationItem = 2;  // head-up: forced, and the rotation follows the heading
    EXPECT_TRUE(movement.ForcedByOrientation());
    EXPECT_TRUE(movement.AutoFollowOwnShip(true));
    EXPECT_FLOAT_EQ(movement.PendingRotation(), 123);

    // Following the remote source (items above 2): the chart turns by its letter on each move,
    // by the reference heading while it has reported none; head up ('H') forces the move.
    struct Case {
        char remote;
        bool forced;
        float rotation;
    };
    const Case cases[] = {{0, false, 123}, {'N', false, 0}, {'C', false, 77}, {'H', true, 123}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.remote));
        movement.ViewFollowed();
        program.frame.orientationItem = 3;
        program.remote = c.remote;
        EXPECT_EQ(movement.ForcedByOrientation(), c.forced);
        ASSERT_TRUE(movement.AutoFollowOwnShip(true));
        EXPECT_FLOAT_EQ(movement.PendingRotation(), c.rotation);
    }
}

}  // namespace
}  // namespace korvan::overlay
