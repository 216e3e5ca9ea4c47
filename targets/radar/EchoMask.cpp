/*
 * Draws lines into the echo mask, tests segments against rectangles and closes small gaps in the
 * drawn echoes. Thin lines go pixel by pixel through Put, which clips them; thick ones fill a
 * turned rectangle row by row and write the level bytes directly, so their rows and columns are
 * clipped first. The segment tests use integer cross products and need no tolerance.
 */
#include "targets/radar/EchoMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvan::targets {
namespace {

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Twice the signed area of the triangle o, a, b: its sign tells on which side of the line o-a the
// point b lies, 0 meaning on it. The products are formed in 64 bits, since two int differences can
// overflow an int.
long long Cross(QPoint o, QPoint a, QPoint b)
{
    return (long long)(a.x() - o.x()) * (b.y() - o.y()) - (long long)(a.y() - o.y()) * (b.x() - o.x());
}

bool Inside(QPoint p, QPoint lo, QPoint hi) { return p.x() >= lo.x() && p.x() <= hi.x() && p.y() >= lo.y() && p.y() <= hi.y(); }

}  // namespace

void DrawLine(int x1, int y1, int x2, int y2, uint8_t level, EchoMask& mask)
{
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // With dy held negative, one error term serves all directions. From (0, 0) to (3, 1) it starts
    // at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx + dy;
    for (;;) {
        mask.Put(x1, y1, level);
        if (x1 == x2 && y1 == y2) break;
        // Both tests use the error from before either step, so one pass may move diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

void DrawThickLine(int x1, int y1, int x2, int y2, uint8_t level, EchoMask& mask, int width)
{
    if (width <= 1) {
        DrawLine(x1, y1, x2, y2, level, mask);
        return;
    }
    const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    // Without a direction the division below would be by zero; such a line is one pixel whatever
    // its width.
    if (length == 0) {
        DrawLine(x1, y1, x2, y2, level, mask);
        return;
    }
    // The rectangle's corners, half the width to either side of the line.
    const double h = width / 2.0, nx = -dy / length * h, ny = dx / length * h;
    const double cx[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx}, cy[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    const int top = std::max(0, int(std::floor(*std::min_element(cy, cy + 4)))),
              bottom = std::min(mask.height - 1, int(std::ceil(*std::max_element(cy, cy + 4))));
    struct Edge {
        double y0, y1, x0, slope;  // y0 <= y1
    };
    Edge edges[4];
    int edgeCount = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // A level edge has no slope to divide by; its ends are also ends of the neighbouring
        // edges, so no span is lost.
        if (cy[i] == cy[j]) continue;
        const bool down = cy[i] < cy[j];
        const double ya = down ? cy[i] : cy[j], yb = down ? cy[j] : cy[i], xa = down ? cx[i] : cx[j], xb = down ? cx[j] : cx[i];
        edges[edgeCount++] = Edge{ya, yb, xa, (xb - xa) / (yb - ya)};
    }
    for (int y = top; y <= bottom; ++y) {
        const double sy = y;  // pixel centres lie on whole coordinates
        double lo = 1e18, hi = -1e18;
        for (int k = 0; k < edgeCount; ++k) {
            const Edge& e = edges[k];
            if (sy < e.y0 || sy > e.y1) continue;
            const double x = e.x0 + (sy - e.y0) * e.slope;
            lo = std::min(lo, x), hi = std::max(hi, x);
        }
        if (lo > hi) continue;
        const int from = std::max(0, int(std::lround(lo))), to = std::min(mask.width - 1, int(std::lround(hi)));
        uint8_t* row = mask.levels.data() + size_t(y) * size_t(mask.width);
        for (int x = from; x <= to; ++x) row[x] = std::max(row[x], level);
    }
    // The centre line itself, so that a thin rectangle never loses its pixels.
    DrawLine(x1, y1, x2, y2, level, mask);
}

bool SegmentsCross(QPoint a1, QPoint a2, QPoint b1, QPoint b2)
{
    // A 0 differs from either side, so an end lying on the other line counts as crossing, while
    // collinear segments give only zeros and do not.
    return Sign(Cross(a1, a2, b1)) != Sign(Cross(a1, a2, b2)) && Sign(Cross(b1, b2, a1)) != Sign(Cross(b1, b2, a2));
}

int SegmentTouchesRect(QPoint a, QPoint b, QPoint lo, QPoint hi)
{
    if (std::max(a.x(), b.x()) < lo.x() || std::min(a.x(), b.x()) > hi.x() || std::max(a.y(), b.y()) < lo.y() ||
        std::min(a.y(), b.y()) > hi.y())
        return 0;
    if (a == b) return Inside(a, lo, hi) ? 2 : 0;
    if (Inside(a, lo, hi) || Inside(b, lo, hi)) return 1;
    // With both ends outside, a segment that passes through the rectangle must cross one of its
    // diagonals.
    return SegmentsCross(a, b, lo, hi) || SegmentsCross(a, b, QPoint(hi.x(), lo.y()), QPoint(lo.x(), hi.y())) ? 1 : 0;
}

bool SegmentCrossesRect(QPoint a, QPoint b, QPoint corner1, QPoint corner2)
{
    const QPoint lo(std::min(corner1.x(), corner2.x()), std::min(corner1.y(), corner2.y()));
    const QPoint hi(std::max(corner1.x(), corner2.x()), std::max(corner1.y(), corner2.y()));
    return SegmentTouchesRect(a, b, lo, hi) != 0;
}

void FillEchoHoles(EchoMask& mask)
{
    const int w = mask.width;
    for (int y = mask.height - 2; y >= 1; --y)
        for (int x = 1; x < w - 1; ++x) {
            // The count includes the pixel itself. A blank pixel beside a straight edge of 255
            // sees three and stays; one in a right-angled inner corner sees five and is filled.
            int full = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const uint8_t* row = mask.levels.data() + size_t(y + dy) * size_t(w) + size_t(x - 1);
                full += (row[0] == 255) + (row[1] == 255) + (row[2] == 255);
            }
            if (full > 4) mask.levels[size_t(y) * size_t(w) + size_t(x)] = 255;
        }
}

}  // namespace korvan::targets
