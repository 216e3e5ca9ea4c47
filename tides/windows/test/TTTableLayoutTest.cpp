// Where the tide window's drawn pages put their day boxes and hourly cells, and which controls
// the window keeps at a size.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tides/windows/TTTableLayout.h"

namespace korvan::tides::windows {
namespace {

// Pins the geometry that LayOutDayBoxes, LayOutHours and ShownAtSize work out from plain sizes,
// with no window involved. The two layout functions take the room, what has to go in it, the box
// or column measures and a scroll bar thickness, 17 here, and return the whole picture's size
// along with the places of the boxes or cells in it. The expected numbers are written out, so a
// changed margin, step or threshold fails a test.
TEST(DayBoxLayout, ThreeDaysInTwoColumnsStandAtTheFootOfATallerBox)
{
    const DayBoxLayout l = LayOutDayBoxes(QSize(290, 260), 3, kHighLowWaterBox, 17);
    EXPECT_EQ(l.columns, 2);
    EXPECT_EQ(l.rows, 2);
    // Two boxes of 140 by 126 in both directions plus a margin of 3 make 283 by 255. The boxes
    // step by 139 and 125, so neighbours overlap by one pixel.
    EXPECT_EQ(l.picture, QSize(283, 255));
    EXPECT_EQ(l.boxes, (std::vector<QPoint>{{3, 3}, {142, 3}, {3, 128}}));
    // 260 - 255 = 5: the spare height goes above the picture.
    EXPECT_EQ(l.paintBoxTop, 5);
}

TEST(DayBoxLayout, RowsThatDoNotFitLeaveRoomForTheScrollBar)
{
    const DayBoxLayout l = LayOutDayBoxes(QSize(290, 200), 3, kHighLowWaterBox, 17);
    // Two columns would need two rows, 255 high in a box of 200. The scroll bar then takes 17 of
    // the 290, and the 273 left are too narrow for 283.
    EXPECT_EQ(l.columns, 1);
    EXPECT_EQ(l.rows, 3);
    EXPECT_EQ(l.picture, QSize(143, 381));
    EXPECT_EQ(l.boxes, (std::vector<QPoint>{{3, 3}, {3, 128}, {3, 253}}));
    EXPECT_EQ(l.paintBoxTop, 0);
}

TEST(DayBoxLayout, ANarrowBoxStillHasOneColumnAndStreamBoxesStepBy213)
{
    EXPECT_EQ(LayOutDayBoxes(QSize(50, 50), 2, kHighLowWaterBox, 17).columns, 1);
    const DayBoxLayout l = LayOutDayBoxes(QSize(700, 600), 7, kEbbFloodBox, 17);
    EXPECT_EQ(l.columns, 3);
    EXPECT_EQ(l.picture, QSize(3 * 214 + 3, 3 * 147 + 3));
    EXPECT_EQ(l.boxes[1], QPoint(216, 3));
    // Boxes fill row by row, so index 3 opens the second row, 146 below the first.
    EXPECT_EQ(l.boxes[3], QPoint(3, 149));
}

// Gives the hours of one day the same value; LayOutHours starts a new day where the value changes.
std::vector<double> Hours(int days, int perDay)
{
    std::vector<double> out;
    for (int d = 0; d < days; ++d)
        for (int h = 0; h < perDay; ++h) out.push_back(100.0 + d);
    return out;
}

TEST(HourLayout, ADayOfHeightsTakesTheScrollBarOffTheRows)
{
    const HourLayout l = LayOutHours(QSize(400, 200), Hours(1, 24), kHeightColumns, 17);
    // (200 - 17 - 3) / 21 leaves 8 whole rows; without the scroll bar's 17 it would be 9.
    EXPECT_EQ(l.rowsPerColumn, 8);
    EXPECT_EQ(l.columns, 5);
    EXPECT_EQ(l.picture, QSize(523, 171));
    // One header, 24 hours and the closing separator.
    ASSERT_EQ(l.cells.size(), 26u);
    EXPECT_EQ(l.cells.front().kind, HourCellKind::DayHeader);
    EXPECT_EQ(l.cells.front().at, QPoint(3, 3));
    EXPECT_EQ(l.cells[1].at, QPoint(3, 24));
    // Eight rows a column: the header and seven hours, then the next column from the top.
    EXPECT_EQ(l.cells[8].at, QPoint(107, 3));
    EXPECT_EQ(l.cells.back().kind, HourCellKind::Separator);
    // A separator carries the entry of the hour before it, not one of its own.
    EXPECT_EQ(l.cells.back().entry, 23u);
}

TEST(HourLayout, DaysAlternateTheirColourAndEachEndsWithALine)
{
    const HourLayout l = LayOutHours(QSize(2000, 600), Hours(3, 24), kRateColumns, 17);
    std::vector<bool> headerColours;
    int separators = 0;
    for (size_t i = 0; i < l.cells.size(); ++i) {
        const HourCell& c = l.cells[i];
        if (c.kind == HourCellKind::DayHeader) {
            headerColours.push_back(c.tableColour);
            // The first header has no day before it to close, and i - 1 would wrap around at zero.
            if (i > 0) {
                EXPECT_EQ(l.cells[i - 1].kind, HourCellKind::Separator);
            }
        }
        if (c.kind == HourCellKind::Separator) ++separators;
        if (c.kind == HourCellKind::Row) {
            EXPECT_EQ(c.tableColour, (c.entry / 24) % 2 == 1) << c.entry;
        }
    }
    EXPECT_EQ(headerColours, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(separators, 3);
    EXPECT_EQ(l.picture.width() % 144, 3);
}

TEST(HourLayout, AHeaderAtAColumnsFootGoesToTheNextColumnsTop)
{
    // Five rows a column (108 / 21): header, four hours; then the second day's separator at the
    // second column's top and its header below it.
    const HourLayout l = LayOutHours(QSize(2000, 111), {1, 1, 1, 1, 2}, kHeightColumns, 17);
    ASSERT_EQ(l.rowsPerColumn, 5);
    // Starting one past the front skips the first day's header and keeps header - 1 valid.
    const auto header = std::find_if(l.cells.begin() + 1, l.cells.end(),
                                     [](const HourCell& c) { return c.kind == HourCellKind::DayHeader; });
    ASSERT_NE(header, l.cells.end());
    EXPECT_EQ((header - 1)->at, QPoint(107, 3));
    EXPECT_EQ(header->at, QPoint(107, 24));
    EXPECT_TRUE(LayOutHours(QSize(400, 200), {}, kHeightColumns, 17).cells.empty());
}

TEST(TideWindowSize, ControlsShownAtASize)
{
    struct Case {
        QSize outer;
        bool panelControls, panelDate, groupPages, groupTimeZone, charts, days, minSafe;
    };
    // The 700 by 87 case shows that the days and the minimum safe tide stay on at a height that
    // hides the panel and the charts.
    const Case cases[] = {
        {{640, 324}, true, true, true, true, true, true, true},
        {{621, 294}, true, true, true, false, true, true, false},
        {{541, 211}, true, true, false, false, true, false, false},
        {{366, 179}, false, true, false, false, false, false, false},
        {{700, 87}, false, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        const TideWindowShownControls s = ShownAtSize(c.outer);
        EXPECT_EQ(s.panelControls, c.panelControls) << c.outer.width() << "x" << c.outer.height();
        EXPECT_EQ(s.panelDate, c.panelDate) << c.outer.width() << "x" << c.outer.height();
        EXPECT_EQ(s.groupPages, c.groupPages) << c.outer.width() << "x" << c.outer.height();
        EXPECT_EQ(s.groupTimeZone, c.groupTimeZone) << c.outer.width() << "x" << c.outer.height();
        EXPECT_EQ(s.charts, c.charts) << c.outer.width() << "x" << c.outer.height();
        EXPECT_EQ(s.days, c.days) << c.outer.width() << "x" << c.outer.height();
        EXPECT_EQ(s.minSafe, c.minSafe) << c.outer.width() << "x" << c.outer.height();
        // Has no column of its own in the table, because it must follow minSafe.
        EXPECT_EQ(s.panelSafeRight, c.minSafe) << c.outer.width() << "x" << c.outer.height();
    }
}

}  // namespace
}  // namespace korvan::tides::windows
