#pragma once
// Where the tide window's table pages draw their parts, in pixels of the page's picture: the day
// boxes of the high and low waters (or slack waters and strongest streams), the hourly heights
// or rates in day blocks running down columns, and which of the window's controls are shown at
// a window size. Pure arithmetic; the drawing is TTTableDrawing's.

#include <QPoint>
#include <QSize>

#include <cstddef>
#include <string>
#include <vector>

namespace korvan::tides::windows {

// The picture's margin on its top and left.
inline constexpr int kTableMargin = 3;

// A day's box, its neighbours overlapping it by one pixel (their 2-pixel borders coincide).
struct DayBoxSize {
    int width;
    int height;
};
inline constexpr DayBoxSize kHighLowWaterBox{140, 126};
inline constexpr DayBoxSize kEbbFloodBox{214, 147};

struct DayBoxLayout {
    int columns = 1;
    int rows = 0;
    QSize picture;
    // The paint box's top in its scroll box: a picture lower than the scroll box stands at its foot.
    int paintBoxTop = 0;
    std::vector<QPoint> boxes;  // each day's top-left corner, in the list's order
};

// `scrollBox` is the page's scroll box; the columns leave room for its vertical scroll bar when
// the rows do not fit its height.
DayBoxLayout LayOutDayBoxes(QSize scrollBox, int days, DayBoxSize box, int verticalScrollBarWidth);

// The hourly pages' column and cell widths.
struct HourColumnSize {
    int column;
    int cell;
};
inline constexpr HourColumnSize kHeightColumns{104, 100};
inline constexpr HourColumnSize kRateColumns{144, 130};
inline constexpr int kHourRowHeight = 21;

enum class HourCellKind { DayHeader, Row, Separator };

struct HourCell {
    HourCellKind kind;
    QPoint at;
    bool tableColour = false;  // the day's background: the window's table colour, else the window colour
    std::size_t entry = 0;     // a row's hourly value; a header's first, a separator's last value of its day
};

struct HourLayout {
    int columns = 1;
    int rowsPerColumn = 1;
    QSize picture;
    std::vector<HourCell> cells;
};

// `displayDays` holds the whole display-time day of each hourly value, in order. The rows run
// down a column and on in the next one; a day begins with a header and ends with a separator
// line; the day blocks alternate between the window colour and the table colour. No values give
// no layout (an empty picture).
HourLayout LayOutHours(QSize scrollBox, const std::vector<double>& displayDays, HourColumnSize size,
                       int horizontalScrollBarHeight);

// The controls the tide window shows at its outer size (the frame included).
struct TideWindowShownControls {
    bool panelControls, panelDate, groupPages, groupTimeZone, charts, days, minSafe, panelSafeRight;
};
TideWindowShownControls ShownAtSize(QSize outer);

}  // namespace korvan::tides::windows
