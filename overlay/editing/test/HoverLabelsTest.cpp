// Texts for what the pointer hovers over: the first line of the hovered waypoint's note beside
// it (the wheel-over mark asked for every waypoint but the first), and the hovered leg label
// drawn again in NINFO centred on its place.

#include <gtest/gtest.h>

#include "overlay/OverlayPrimitives.h"
#include "overlay/editing/HoverLabels.h"
#include "overlay/navtools/test/NavToolCanvas.h"

namespace korvan::overlay::test {
namespace {

// Given to SNDG2 in the fixture, so that pixels of this colour can be counted as note text.
constexpr Colour kNoteColour = 0x0000C000;

// Answers from plain fields which the tests set between paints. The index fields start at -1, so
// nothing is hovered until a test says so.
class FakeHover : public ProgramForHoverLabels {
public:
    int HoveredRouteWaypoint() const override { return waypoint; }
    int HoveredInfoLabel() const override { return label; }
    const std::vector<int32_t>& HoveredLights() const override { return lights; }
    const core::R_typ& HoveredRoute() const override { return route; }
    Colour WindowColour() const override { return 0x00FFFFFF; }
    bool DrawWheelOverMark(QPainter&, int w, QPoint) override
    {
        // Keeps the waypoint asked for and reports no whole mark, which sends the layer down the
        // path that marks the fixed box dirty.
        markAskedFor = w;
        return false;
    }
    int waypoint = -1, label = -1, markAskedFor = -1;
    std::vector<int32_t> lights;
    core::R_typ route;
};

class HoverLabelsTest : public NavToolCanvasTest {
protected:
    HoverLabelsTest()
    {
        frame.palette.SNDG2 = kNoteColour;
        // Two waypoints make 0 and 1 valid indexes, one for the first waypoint and one for a later
        // waypoint.
        program.route.count = 2;
        program.route.waypoints[0].screenX = 100;
        program.route.waypoints[0].screenY = 100;
        program.route.waypoints[1].screenX = 200;
        program.route.waypoints[1].screenY = 250;
        // InfoLabelList is global, so the destructor empties it again to keep this label out of
        // other tests.
        InfoLabelList = {{"045T", 300, 80}};
    }
    ~HoverLabelsTest() override { InfoLabelList.clear(); }
    FakeHover program;
};

TEST_F(HoverLabelsTest, TheHoveredWaypointShowsTheFirstLineOfItsNote)
{
    HoveredWaypointLayer layer{program};
    program.route.waypoints[1].remarks = "Pilot boards here\r\nsecond line";
    program.waypoint = 1;
    Paint(layer);
    EXPECT_EQ(program.markAskedFor, 1);
    // The waypoint is at 200, 250 and the note starts 8 pixels to its right, hence 208. The area
    // checked for a second line starts 22 pixels lower.
    const int firstLine = Inked(kNoteColour, QRect(208, 250, 200, 20));
    EXPECT_GT(firstLine, 30) << "beside the waypoint";
    EXPECT_EQ(Inked(kNoteColour, QRect(208, 272, 200, 25)), 0) << "the second line is not shown";

    // The first paint left 1 here; without the reset the check for -1 below could not hold.
    program.markAskedFor = -1;
    program.waypoint = 0;
    program.route.waypoints[0].remarks.clear();
    Paint(layer);
    EXPECT_EQ(program.markAskedFor, -1) << "no mark for the first waypoint";
    EXPECT_EQ(Inked(kNoteColour, bitmap.rect()), 0) << "no note, no text";
}

TEST_F(HoverLabelsTest, TheHoveredLegLabelIsDrawnAgainInNinfoCentredOnItsPlace)
{
    HoveredCourseLabelLayer layer{program};
    Paint(layer);
    EXPECT_EQ(Inked(kToolColour, bitmap.rect()), 0) << "nothing hovered";
    program.label = 0;
    Paint(layer);
    // The label's place is 300, 80, so the two areas cover the 15 columns on either side of x =
    // 300.
    EXPECT_GT(Inked(kToolColour, QRect(285, 70, 15, 20)), 5) << "left of the centre";
    EXPECT_GT(Inked(kToolColour, QRect(300, 70, 15, 20)), 5) << "right of the centre";
    // The list holds one label, so 1 is the first index past its end.
    program.label = 1;
    Paint(layer);
    EXPECT_EQ(Inked(kToolColour, bitmap.rect()), 0) << "an index beyond the list";
}

}  // namespace
}  // namespace korvan::overlay::test
