#include "outside/chartengine/draw/raster/SquareCappedLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace ce {

namespace {

// A value taken down to the 26.6 fixed point grid.
double downTo64th(double v) { return std::floor(v * 64) / 64; }

// Whether two values lie in one 64th of a pixel.
bool same64th(double a, double b) { return int(a * 64) == int(b * 64); }

// x / y, a large value of x's sign for y = 0.
double slopeOf(double x, double y) { return y == 0 ? (x > 0 ? 1e20 : -1e20) : x / y; }

// A value in 16.16 fixed point, cut towards zero and held to the int's range.
int32_t fixed16(double v)
{
    const double scaled = v * 65536.;
    if (scaled > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (scaled < double(std::numeric_limits<int32_t>::min())) return -std::numeric_limits<int32_t>::max();
    return int32_t(scaled);
}

}  // namespace

bool fillSquareCappedLine(const FrameBits& frame, const RegionRows& clip, const QRect& box, QPointF a, QPointF b,
                          double width, uint32_t argb)
{
    if (!(std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x()) && std::isfinite(b.y()))) return false;
    if (!frame.usable || box.isEmpty() || a == b || !(width > 1)) return false;
    // The width in units of the line's length, and the line lengthened by half of it at each end.
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    double relative = width / length;
    const QPointF along = b - a;
    QPointF pa = a - (0.5 * relative) * along, pb = b + (0.5 * relative) * along;
    {
        const QPointF d0 = a - b, d = pa - pb;
        const double w0 = d0.x() * d0.x() + d0.y() * d0.y(), w = d.x() * d.x() + d.y() * d.y();
        if (w == 0) return false;
        relative *= std::sqrt(w0 / w);
    }
    if (same64th(pa.y(), pb.y()) || same64th(pa.x(), pb.x())) return false;  // level or upright
    if (pa.y() > pb.y()) std::swap(pa, pb);
    const QPointF half = (pb - pa) * (0.5 * relative);
    const QPointF side(half.y(), -half.x());
    QPointF top, left, right, bottom;
    if (pa.x() < pb.x()) {
        top = pa + side;
        left = pa - side;
        right = pb + side;
        bottom = pb - side;
    } else {
        top = pa - side;
        left = pb - side;
        right = pa + side;
        bottom = pb + side;
    }
    for (QPointF* p : {&top, &left, &right, &bottom}) {
        *p = QPointF(downTo64th(p->x()), downTo64th(p->y()));
        // Inside the clip's pixels by more than a pixel: the painter cuts nothing of it.
        if (!(p->x() > box.left() + 1 && p->x() < box.left() + box.width() - 1 && p->y() > box.top() + 1 &&
              p->y() < box.top() + box.height() - 1))
            return false;
    }
    const double topLeft = slopeOf(left.x() - top.x(), left.y() - top.y());
    const double topRight = slopeOf(right.x() - top.x(), right.y() - top.y());
    const double bottomLeft = slopeOf(bottom.x() - left.x(), bottom.y() - left.y());
    const double bottomRight = slopeOf(bottom.x() - right.x(), bottom.y() - right.y());
    const int32_t topLeftStep = fixed16(topLeft), topRightStep = fixed16(topRight);
    const int32_t bottomLeftStep = fixed16(bottomLeft), bottomRightStep = fixed16(bottomRight);
    // The rows: the corners lie more than a pixel inside the frame, so each cut towards zero is a floor.
    const int firstRow = int(top.y() + 0.5);
    const int leftRow = int(left.y() - 0.5), rightRow = int(right.y() - 0.5), lastRow = int(bottom.y() - 0.5);
    // Each side's column at the centre of its first row, 16.16.
    int32_t leftUpper = fixed16(top.x() + 0.5 + (firstRow + 0.5 - top.y()) * topLeft);
    int32_t leftLower = fixed16(left.x() + 0.5 + (leftRow + 1.5 - left.y()) * bottomLeft);
    int32_t rightUpper = fixed16(top.x() - 0.5 + (firstRow + 0.5 - top.y()) * topRight);
    int32_t rightLower = fixed16(right.x() - 0.5 + (rightRow + 1.5 - right.y()) * bottomRight);
    int y = firstRow;
    const auto rows = [&](int through, int32_t& leftColumn, int32_t& rightColumn, int32_t leftStep, int32_t rightStep) {
        for (; y <= through; ++y) {
            const int from = leftColumn >> 16, to = rightColumn >> 16;  // the pixels [from, to]
            if (to >= from) {
                uint32_t* const pixels = frame.row(y);
                if (!clip.spanned()) {
                    std::fill(pixels + from, pixels + to + 1, argb);
                } else {
                    for (const RegionRows::Span& s : clip.spansOf(y)) {
                        const int first = std::max(from, s.first), end = std::min(to + 1, s.second);
                        if (first < end) std::fill(pixels + first, pixels + end, argb);
                    }
                }
            }
            leftColumn += leftStep;
            rightColumn += rightStep;
        }
    };
    // Down to the higher of the side corners both sides run from the top; then the side whose
    // corner was passed runs on from it, and below the lower one both run to the bottom.
    rows(std::min(leftRow, rightRow), leftUpper, rightUpper, topLeftStep, topRightStep);
    rows(rightRow, leftLower, rightUpper, bottomLeftStep, topRightStep);
    rows(leftRow, leftUpper, rightLower, topLeftStep, bottomRightStep);
    rows(lastRow, leftLower, rightLower, bottomLeftStep, bottomRightStep);
    return true;
}

}  // namespace ce
