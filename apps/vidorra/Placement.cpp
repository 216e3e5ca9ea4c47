/*
 * Does the window's geometry as plain calculations on the values passed in, without touching the
 * window or the settings. One part fits a rectangle into the allowed area, another sorts mouse
 * positions into zones and borders, and the last corrects a rectangle while a border is dragged. A
 * ratio is width divided by height, and zero or less leaves the shape free. Heights derived from
 * it are rounded up and widths down.
 */
#include "apps/vidorra/Placement.h"

#include <cmath>

namespace korvan::vidorra {

// Shifts the window inside first and shrinks it only if it is too large. With ratio 16:9, a 1920
// by 1080 window at 0, 0 in an area of 1000 by 500 is cut to width 1000 and height 563; that is
// still too high, so the height becomes 500 and the width 888, ending at 112 to 1000.
Fit FitIntoAllowedArea(Rect r, const Rect& a, double ratio) {
    Fit fit;
    auto setHeightFromWidth = [&] {
        if (ratio <= 0) return;
        const int h = static_cast<int>(std::ceil((a.right - a.left) / ratio));
        // A window resting on the area's bottom edge keeps that edge and changes at the top.
        if (r.bottom == a.bottom)
            r.top = r.bottom - h;
        else
            r.bottom = r.top + h;
    };
    auto setWidthFromHeight = [&] {
        if (ratio <= 0) return;
        const int w = static_cast<int>(std::floor((a.bottom - a.top) * ratio));
        if (r.right == a.right)
            r.left = r.right - w;
        else
            r.right = r.left + w;
    };
    if (r.left < a.left) {
        fit.changed = true;
        const int d = a.left - r.left;
        r.left += d;
        r.right += d;
        if (r.right > a.right) {
            r.right = a.right;
            setHeightFromWidth();
        }
    } else if (r.right > a.right) {
        fit.changed = true;
        const int d = r.right - a.right;
        r.left -= d;
        r.right -= d;
        if (r.left < a.left) {
            r.left = a.left;
            setHeightFromWidth();
        }
    }
    // Runs after the horizontal pass because that pass may have changed the height.
    if (r.top < a.top) {
        fit.changed = true;
        const int d = a.top - r.top;
        r.top += d;
        r.bottom += d;
        if (r.bottom > a.bottom) {
            r.bottom = a.bottom;
            setWidthFromHeight();
        }
    } else if (r.bottom > a.bottom) {
        fit.changed = true;
        const int d = r.bottom - a.bottom;
        r.top -= d;
        r.bottom -= d;
        if (r.top < a.top) {
            r.top = a.top;
            setWidthFromHeight();
        }
    }
    fit.rect = r;
    return fit;
}

// Returns 5 for the middle, 1 and 2 for the upper left and right, 3 and 4 for the lower ones, and
// 0 on a dividing line. For 198 by 108 the middle covers x 49 to 160 and y 27 to 87; it is tested
// first.
int HitZone(int x, int y, int width, int height) {
    const int left = width / 4;
    const int right = width - (width - left) / 4;
    const int top = height / 4;
    const int bottom = height - (height - top) / 4;
    if (x >= left && x < right && y >= top && y < bottom) return 5;
    const int dividerX = (right - left) / 2;
    const int dividerY = (bottom - top) / 2;
    if (x == dividerX || y == dividerY) return 0;
    if (y < dividerY) return x < dividerX ? 1 : 2;
    return x < dividerX ? 3 : 4;
}

// Borders are 10 pixels deep, but corners reach 25 along each side. For a window from 100, 100 to
// 298, 208, both (105, 120) and (120, 105) are the top left corner, while (105, 150) is the left
// border.
Border NcHitTest(int x, int y, const Rect& w) {
    constexpr int kBorder = 10, kCorner = 25;
    if (x >= w.left && x < w.left + kBorder) {
        if (y >= w.top && y < w.top + kCorner) return Border::TopLeft;
        if (y > w.bottom - kCorner && y <= w.bottom) return Border::BottomLeft;
        return Border::Left;
    }
    if (x > w.right - kBorder && x <= w.right) {
        if (y >= w.top && y < w.top + kCorner) return Border::TopRight;
        if (y > w.bottom - kCorner && y <= w.bottom) return Border::BottomRight;
        return Border::Right;
    }
    if (y >= w.top && y < w.top + kBorder) {
        if (x >= w.left && x < w.left + kCorner) return Border::TopLeft;
        if (x > w.right - kCorner && x <= w.right) return Border::TopRight;
        return Border::Top;
    }
    if (y > w.bottom - kBorder && y <= w.bottom) {
        if (x >= w.left && x < w.left + kCorner) return Border::BottomLeft;
        if (x > w.right - kCorner && x <= w.right) return Border::BottomRight;
        return Border::Bottom;
    }
    return Border::None;
}

Rect AdjustSizing(Border edge, Rect r, const Rect& a, double ratio) {
    constexpr int kMinWidth = 100, kMinHeight = 56;
    const bool left = edge == Border::Left || edge == Border::TopLeft || edge == Border::BottomLeft;
    const bool top = edge == Border::Top || edge == Border::TopLeft || edge == Border::TopRight;
    const bool horizontal = edge == Border::Left || edge == Border::Right;
    const bool vertical = edge == Border::Top || edge == Border::Bottom;
    // The dragged edge gives way, so the opposite one stays put. A side drag is checked only in
    // the direction it changes.
    if (!vertical && r.Width() < kMinWidth) {
        if (left)
            r.left = r.right - kMinWidth;
        else
            r.right = r.left + kMinWidth;
    }
    if (!horizontal && r.Height() < kMinHeight) {
        if (top)
            r.top = r.bottom - kMinHeight;
        else
            r.bottom = r.top + kMinHeight;
    }
    if (ratio <= 0) return r;
    if (horizontal) {
        // A side drag derives the other dimension: width 300 at 16:9 gives 168.75 and so height
        // 169. The area only decides which edge stays fixed; the result is not limited to it.
        const int h = static_cast<int>(std::ceil(r.Width() / ratio));
        if (r.bottom == a.bottom)
            r.top = r.bottom - h;
        else
            r.bottom = r.top + h;
    } else if (vertical) {
        const int w = static_cast<int>(std::floor(r.Height() * ratio));
        if (r.right == a.right)
            r.left = r.right - w;
        else
            r.right = r.left + w;
    } else if (top) {
        // At a corner the width decides and the dragged height is replaced; the edge opposite the
        // corner stays fixed.
        r.top = r.bottom - static_cast<int>(std::ceil(r.Width() / ratio));
    } else {
        r.bottom = r.top + static_cast<int>(std::ceil(r.Width() / ratio));
    }
    return r;
}

}  // namespace korvan::vidorra
