/*
 * Works out where day boxes and hour cells go in a page's picture and which controls a window size
 * allows, keeping no state between calls. Both table layouts count columns and rows, count again
 * with less room if a scroll bar is needed, and then walk a cursor over the picture to place the
 * parts.
 */
#include "tides/windows/TTTableLayout.h"

#include <algorithm>

namespace korvan::tides::windows {

namespace {

// Rounds up for a >= 0 and b > 0: 30 days in 4 columns give 33 / 4 = 8 rows, and 0 days give 0.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

DayBoxLayout LayOutDayBoxes(QSize scrollBox, int days, DayBoxSize box, int verticalScrollBarWidth)
{
    DayBoxLayout layout;
    const int w = scrollBox.width(), v = scrollBox.height();
    layout.columns = std::max(1, (w - kTableMargin) / box.width);
    layout.rows = CeilDiv(days, layout.columns);
    if (v - kTableMargin < layout.rows * box.height) {
        layout.columns = std::max(1, (w - kTableMargin - verticalScrollBarWidth) / box.width);
        layout.rows = CeilDiv(days, layout.columns);
    }
    layout.picture = QSize(layout.columns * box.width + kTableMargin, layout.rows * box.height + kTableMargin);
    layout.paintBoxTop = layout.picture.height() < v ? v - layout.picture.height() : 0;
    int x = kTableMargin, y = kTableMargin;
    for (int i = 0; i < days; ++i) {
        layout.boxes.emplace_back(x, y);
        x += box.width - 1;
        // Boxes step by one pixel less than their size, and the wrap test allows for that: 4
        // columns of 140 give a picture 563 wide, x runs 3, 142, 281, 420, and 559 wraps since 559
        // + 138 exceeds 563.
        if (layout.picture.width() < x + box.width - 2) {
            y += box.height - 1;
            x = kTableMargin;
        }
    }
    return layout;
}

HourLayout LayOutHours(QSize scrollBox, const std::vector<double>& displayDays, HourColumnSize size,
                       int horizontalScrollBarHeight)
{
    HourLayout layout;
    if (displayDays.empty()) return layout;
    constexpr int kDaysWithRoom = 7;  // a header and a closing line for each of a week's days
    const int needed = int(displayDays.size()) + 2 * kDaysWithRoom;
    const int w = scrollBox.width() - kTableMargin;
    int v = scrollBox.height() - kTableMargin;
    // At least one row, as CeilDiv divides by this count even when the box is lower than a row.
    layout.rowsPerColumn = std::max(1, v / kHourRowHeight);
    layout.columns = CeilDiv(needed, layout.rowsPerColumn);
    if (w < layout.columns * size.column) {
        v -= horizontalScrollBarHeight;
        layout.rowsPerColumn = std::max(1, v / kHourRowHeight);
        layout.columns = CeilDiv(needed, layout.rowsPerColumn);
    }
    layout.picture = QSize(layout.columns * size.column + kTableMargin, layout.rowsPerColumn * kHourRowHeight + kTableMargin);
    int x = kTableMargin, y = kTableMargin;
    bool tableColour = false;
    const auto place = [&](HourCellKind kind, std::size_t entry) {
        layout.cells.push_back(HourCell{kind, QPoint(x, y), tableColour, entry});
    };
    const auto advance = [&] {
        y += kHourRowHeight;
        if (y + kHourRowHeight > layout.picture.height()) {
            x += size.column;
            y = kTableMargin;
        }
    };
    double day = displayDays.front();
    place(HourCellKind::DayHeader, 0);
    y += kHourRowHeight;
    for (std::size_t i = 0; i < displayDays.size(); ++i) {
        // The separator takes a full row slot and keeps the ended day's colour, because the colour
        // flips only after it is placed. The days are compared exactly, so the values must be
        // whole days.
        if (displayDays[i] != day) {
            place(HourCellKind::Separator, i - 1);
            advance();
            tableColour = !tableColour;
            place(HourCellKind::DayHeader, i);
            advance();
            day = displayDays[i];
        }
        place(HourCellKind::Row, i);
        advance();
    }
    place(HourCellKind::Separator, displayDays.size() - 1);
    return layout;
}

TideWindowShownControls ShownAtSize(QSize outer)
{
    // Each test stands alone: 600 by 250 shows the days but neither the time zone group (295 high)
    // nor the minimum safe tide (622 wide).
    const int w = outer.width(), h = outer.height();
    return TideWindowShownControls{
        .panelControls = w >= 367 && h >= 88,
        .panelDate = h >= 88,
        .groupPages = h >= 212,
        .groupTimeZone = h >= 295,
        .charts = h >= 180,
        .days = w >= 542,
        .minSafe = w >= 622,
        .panelSafeRight = w >= 622,
    };
}

}  // namespace korvan::tides::windows
