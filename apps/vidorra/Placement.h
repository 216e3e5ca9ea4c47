#pragma once
// The video window's geometry rules, apart from any window: rectangles in screen pixels as
// (left, top, right, bottom), the fit into the allowed area keeping the picture's aspect
// ratio, the click zones, the sizing borders and the sizing rule.

#include <cstdint>

namespace korvan::vidorra {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Fit {
    Rect rect;
    bool changed = false;
};

// Moves `window` into `area` (and clips it, keeping the aspect ratio `ratio` = width/height
// where ratio > 0), in one pass: horizontally, then vertically.
Fit FitIntoAllowedArea(Rect window, const Rect& area, double ratio);

// The click zone of a client point: 5 centre, 1 upper left, 2 upper right, 3 lower left,
// 4 lower right, 0 on a dividing line.
int HitZone(int x, int y, int clientWidth, int clientHeight);

// Where a point lies on the window's sizing border.
enum class Border { None, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
Border NcHitTest(int x, int y, const Rect& window);

// The rule applied to a proposed rectangle while the user drags a sizing border: at least
// 100 x 56, and the picture's aspect ratio kept.
Rect AdjustSizing(Border edge, Rect proposed, const Rect& area, double ratio);

}  // namespace korvan::vidorra
