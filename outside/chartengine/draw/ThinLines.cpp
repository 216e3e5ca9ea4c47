#include "outside/chartengine/draw/ThinLines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ce {

namespace {

constexpr int kBegin = 1, kEnd = 2;  // the segment's ends that stand out by half a pixel

int swapEnds(int ends) { return ((ends & kBegin) << 1) | ((ends & kEnd) >> 1); }

int fixed26(double v) { return static_cast<int>(v * 64.); }

// A dash or gap of the pattern in 26.6 fixed point, at least one step.
int dashLength(double pixels) { return static_cast<int>(std::max(pixels * 64., 1.)); }

// Whether the dash pattern is one drawn here: dashes and gaps of up to 1024 pixels.
bool takenPattern(std::span<const double> dashes)
{
    return std::all_of(dashes.begin(), dashes.end(), [](double d) { return d >= 0 && d <= 1024; });
}

// How far from its points a segment's pixels lie at most across its rows (its end standing out
// half a pixel, the rounding to whole pixels), pixels, and more.
constexpr double kRowsReach = 2;

QPointF pointOf(const QPointF& p) { return p; }
QPointF pointOf(const DevicePoint& p) { return {double(p.x), double(p.y)}; }

// Whether every coordinate of the points is finite: one pass without a branch (a value not
// finite fails the comparison with the largest finite one, as does NaN).
bool finite(std::span<const DevicePoint> points)
{
    bool all = true;
    for (const DevicePoint& p : points) all &= (std::fabs(p.x) <= FLT_MAX) & (std::fabs(p.y) <= FLT_MAX);
    return all;
}
bool finite(std::span<const QPointF> points)
{
    bool all = true;
    for (const QPointF& p : points) all &= (std::fabs(p.x()) <= DBL_MAX) & (std::fabs(p.y()) <= DBL_MAX);
    return all;
}

}  // namespace

ThinLines::ThinLines(QImage& frame) : frame_(frame)
{
    if (frame_.usable) clipTo(nullptr);
}

std::pair<int, int> ThinLines::stepsInRows(int first, int end, int64_t minor, int64_t step, bool vertical) const
{
    if (vertical) return {std::clamp(rowsTop_, first, end), std::clamp(rowsBottom_ + 1, first, end)};
    if (step == 0) {
        const int64_t row = minor >> 16;
        return row >= rowsTop_ && row <= rowsBottom_ ? std::pair(first, end) : std::pair(first, first);
    }
    // Every step's row inside the rows (as most are): all of them.
    const int64_t firstRow = minor >> 16, lastRow = (minor + int64_t(end - 1 - first) * step) >> 16;
    if (std::min(firstRow, lastRow) >= rowsTop_ && std::max(firstRow, lastRow) <= rowsBottom_) return {first, end};
    // The steps at which the minor axis meets the rows' top and bottom, a step more either way.
    const double k1 = (double(int64_t(rowsTop_) * (1 << 16)) - double(minor)) / double(step);
    const double k2 = (double(int64_t(rowsBottom_ + 1) * (1 << 16)) - double(minor)) / double(step);
    const double low = std::floor(std::min(k1, k2)) - 1, high = std::ceil(std::max(k1, k2)) + 1;
    const int steps = end - first;
    const int from = low <= 0 ? 0 : low >= steps ? steps : int(low);
    const int to = high <= 0 ? 0 : high >= steps ? steps : int(high);
    return {first + from, first + std::max(from, to)};
}

void ThinLines::clipTo(const QRegion* region)
{
    clip_.set(region, frame_.width, frame_.height);
    rowsTop_ = clip_.rowsTop();
    rowsBottom_ = clip_.rowsBottom();
}

bool ThinLines::polyline(const QPolygonF& points, uint32_t argb, bool squareEnds, std::span<const double> dashes,
                         double dashOffset)
{
    return polylineOf(std::span<const QPointF>(points.constData(), size_t(points.size())), argb, squareEnds, dashes, dashOffset,
                      QPointF());
}

bool ThinLines::polyline(std::span<const DevicePoint> points, uint32_t argb, bool squareEnds, std::span<const double> dashes,
                         double dashOffset, QPointF shift)
{
    return polylineOf(points, argb, squareEnds, dashes, dashOffset, shift);
}

template <class Point>
bool ThinLines::polylineOf(std::span<const Point> points, uint32_t argb, bool squareEnds, std::span<const double> dashes,
                           double dashOffset, QPointF shift)
{
    const auto at = [&](size_t i) { return pointOf(points[i]) + shift; };
    if (!frame_.usable || points.size() < 2 || !takenPattern(dashes)) return false;
    // Moved by a finite shift, finite points stay finite (a float's value moved by a few pixels
    // as a double), so that every segment's run along both axes is finite.
    if (!std::isfinite(shift.x()) || !std::isfinite(shift.y()) || !finite(points)) return false;
    // The segments after the last one that may reach the clip's rows change none of their pixels:
    // the line stops there. Looked for from the last segment back, as lines mostly end in the rows.
    const double above = rowsTop_ - kRowsReach, below = rowsBottom_ + kRowsReach;
    const size_t count = points.size();
    size_t stop = count - 1;
    for (; stop > 1; --stop) {
        const double y1 = at(stop - 1).y(), y2 = at(stop).y();
        if (!((y1 < above && y2 < above) || (y1 > below && y2 > below))) break;
    }
    argb_ = argb;
    pattern_.resize(dashes.size());
    reversePattern_.resize(dashes.size());
    patternLength_ = 0;
    for (size_t i = 0; i < dashes.size(); ++i) pattern_[i] = patternLength_ += dashLength(dashes[i]);
    patternLength_ = 0;
    for (size_t i = 0; i < dashes.size(); ++i) reversePattern_[i] = patternLength_ += dashLength(dashes[dashes.size() - 1 - i]);
    patternOffset_ = static_cast<int>(dashOffset * 64.);
    lastPixel_ = {INT_MIN, INT_MIN};
    lastDirection_ = kNone;
    lastAxisAligned_ = false;
    // A closed polyline has no ends: its first segment joins its last one, whose last pixel and
    // direction are known before the first is drawn.
    const bool closed = at(0) == at(count - 1);
    if (closed) closingSegment(at(count - 2), at(0));
    const bool ends0 = squareEnds && !closed;
    int ends = ends0 ? kBegin : 0;
    QPointF from = at(0);
    for (size_t i = 1; i <= stop; ++i) {
        const QPointF to = at(i);
        if (ends0 && i == count - 1) ends |= kEnd;
        // A segment that draws nothing (shorter than a pixel) leaves the next one starting where it
        // started, as the painter's aliased thin pen does, but for the first and the last segment.
        if (segment(from.x(), from.y(), to.x(), to.y(), ends) || i == 1 || i == count - 1) from = to;
        ends = 0;
    }
    return true;
}

bool ThinLines::clipAxis(double& a1, double& b1, double& a2, double& b2, double low, double high)
{
    if (a1 < low) {
        if (a2 <= low) return lastPixel_.x = INT_MIN, true;
        b1 += (b2 - b1) / (a2 - a1) * (low - a1);
        a1 = low;
    } else if (a1 > high) {
        if (a2 >= high) return lastPixel_.x = INT_MIN, true;
        b1 += (b2 - b1) / (a2 - a1) * (high - a1);
        a1 = high;
    }
    if (a2 < low) {
        lastPixel_.x = INT_MIN;
        b2 += (b2 - b1) / (a2 - a1) * (low - a2);
        a2 = low;
    } else if (a2 > high) {
        lastPixel_.x = INT_MIN;
        b2 += (b2 - b1) / (a2 - a1) * (high - a2);
        a2 = high;
    }
    return false;
}

bool ThinLines::clipToFrame(double& x1, double& y1, double& x2, double& y2)
{
    // A pixel's margin round the frame, as the painter keeps it; x first, then y.
    return clipAxis(x1, y1, x2, y2, -1, frame_.width + 1) || clipAxis(y1, x1, y2, x2, -1, frame_.height + 1);
}

void ThinLines::closingSegment(QPointF from, QPointF to)
{
    // The last pixel of the segment drawn without ends (the same steps as segment() takes), and
    // its direction.
    double rx1 = from.x(), ry1 = from.y(), rx2 = to.x(), ry2 = to.y();
    if (clipToFrame(rx1, ry1, rx2, ry2)) return;
    lastPixel_ = {INT_MIN, INT_MIN};
    const int x1 = fixed26(rx1), y1 = fixed26(ry1), x2 = fixed26(rx2), y2 = fixed26(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool vertical = dx < dy;
    if (!vertical && dx == 0) return;
    int a1 = vertical ? y1 : x1, a2 = vertical ? y2 : x2, b1 = vertical ? x1 : y1, b2 = vertical ? x2 : y2;
    const bool swapped = a1 > a2;
    if (swapped) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const int64_t step = int64_t(b2 - b1) * (1 << 16) / (a2 - a1);
    int64_t b = int64_t(b1) * (1 << 10);
    const int a = (a1 + 32) >> 6, aEnd = (a2 + 32) >> 6;
    if (a == aEnd) return;
    b += ((a * (1 << 6)) + (step > 0 ? 32 : 0) - a1) * step >> 6;
    const int major = swapped ? a : aEnd - 1;
    const int64_t minor = swapped ? b : b + (aEnd - a - 1) * step;
    lastPixel_ = pixelOf(vertical, major, minor);
    lastDirection_ = vertical ? (swapped ? kUp : kDown) : (swapped ? kLeft : kRight);
    lastAxisAligned_ = std::llabs(step) < (1 << 14);
}

bool ThinLines::segment(double rx1, double ry1, double rx2, double ry2, int ends)
{
    bool drawn = std::fabs(rx2 - rx1) + std::fabs(ry2 - ry1) >= 1.0;
    if (clipToFrame(rx1, ry1, rx2, ry2)) return true;
    // A segment wholly above or below the clip's rows draws nothing there: only what the next
    // segment starts from is worked out.
    const double above = rowsTop_ - kRowsReach, below = rowsBottom_ + kRowsReach;
    const bool beyondRows = (ry1 < above && ry2 < above) || (ry1 > below && ry2 > below);
    const int x1 = fixed26(rx1), y1 = fixed26(ry1), x2 = fixed26(rx2), y2 = fixed26(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    Pixel last = lastPixel_;
    // Along the major axis (a, in 26.6) a pixel a step; the minor axis (b, in 16.16) follows.
    const bool vertical = dx < dy;
    if (!vertical && dx == 0) return true;
    int a1 = vertical ? y1 : x1, a2 = vertical ? y2 : x2, b1 = vertical ? x1 : y1, b2 = vertical ? x2 : y2;
    int direction = vertical ? kDown : kRight;
    bool swapped = false;
    if (a1 > a2) {
        swapped = true;
        std::swap(a1, a2);
        std::swap(b1, b2);
        ends = swapEnds(ends);
        direction = vertical ? kUp : kLeft;
    }
    const int64_t step = int64_t(b2 - b1) * (1 << 16) / (a2 - a1);
    int64_t b = int64_t(b1) * (1 << 10);
    // Turning back on the same axis: the joint stands out as an end does.
    if ((lastDirection_ ^ (vertical ? kVertical : kHorizontal)) == direction) ends |= swapped ? kEnd : kBegin;
    if (ends & kBegin) {
        a1 -= 32;
        b -= step >> 1;
    }
    if (ends & kEnd) a2 += 32;
    int a = (a1 + 32) >> 6, aEnd = (a2 + 32) >> 6;
    const int round = step > 0 ? 32 : 0;
    auto pixel = [vertical](int major, int64_t minor) { return pixelOf(vertical, major, minor); };
    if ((ends & kBegin) && (vertical ? lastPixel_.y : lastPixel_.x) == a + 1) ++a;
    if (a != aEnd) {
        b += ((a * (1 << 6)) + round - a1) * step >> 6;
        Pixel first = pixel(a, b);
        last = pixel(aEnd - 1, b + (aEnd - a - 1) * step);
        if (swapped) std::swap(first, last);
        const bool axisAligned = std::llabs(step) < (1 << 14);
        if (lastPixel_.x > INT_MIN) {
            const int jumpX = std::abs(lastPixel_.x - first.x), jumpY = std::abs(lastPixel_.y - first.y);
            if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
                // the joint's pixel is drawn once
                if (swapped) {
                    --aEnd;
                } else {
                    ++a;
                    b += step;
                }
            } else if (lastDirection_ != direction &&
                       ((axisAligned && lastAxisAligned_ && lastPixel_.x != first.x && lastPixel_.y != first.y) ||
                        jumpX > 1 || jumpY > 1)) {
                // a pixel would be missing at the joint: one more
                if (swapped) {
                    ++aEnd;
                } else {
                    --a;
                    b -= step;
                }
            } else if (lastDirection_ == direction && jumpX <= 1 && jumpY > 1) {
                b += step >> 1;
                (vertical ? last.x : last.y) = int((swapped ? b : b + (aEnd - a - 1) * step) >> 16);
            }
        }
        lastDirection_ = direction;
        lastAxisAligned_ = axisAligned;
        if (pattern_.empty() && !beyondRows) {
            // Only the steps whose pixels may lie in the clip's rows are taken (at least the first).
            const int end = std::max(aEnd, a + 1);
            const auto [from, to] = stepsInRows(a, end, b, step, vertical);
            b += int64_t(from - a) * step;
            for (int s = from; s < to; ++s) {
                const Pixel p = pixel(s, b);
                plot(p.x, p.y);
                b += step;
            }
        } else if (!pattern_.empty()) {
            // The pattern runs from the polyline's start; a segment drawn backwards walks it
            // backwards from its far end.
            const int delta = (aEnd - a) * 64;
            if (!beyondRows) dashes(a, aEnd, b, step, vertical, swapped, delta);
            patternOffset_ = (patternOffset_ + delta) % patternLength_;
        }
        drawn = true;
    }
    lastPixel_ = last;
    return drawn;
}

void ThinLines::dashes(int a, int aEnd, int64_t b, int64_t step, bool vertical, bool swapped, int delta)
{
    const std::vector<int>& pattern = swapped ? reversePattern_ : pattern_;
    int offset = swapped ? patternLength_ - patternOffset_ - delta + 32 : patternOffset_ + 32;
    offset %= patternLength_;
    if (offset < 0) offset += patternLength_;
    size_t index = 0;
    while (offset >= pattern[index]) ++index;
    const size_t on = swapped ? 0 : 1;
    do {
        if ((index + on) & 1) {
            const Pixel p = pixelOf(vertical, a, b);
            plot(p.x, p.y);
        }
        offset += 64;
        if (offset >= pattern[index] && ++index == pattern.size()) index = 0;
        if (offset >= patternLength_) offset %= patternLength_;
        b += step;
    } while (++a < aEnd);
}

void ThinLines::mask(int left, int top, int width, int height, const uint8_t* set, uint32_t argb)
{
    argb_ = argb;
    const int firstRow = std::max(top, rowsTop_), endRow = std::min(top + height, rowsBottom_ + 1);
    for (int y = firstRow; y < endRow; ++y) {
        const uint8_t* row = set + ptrdiff_t(y - top) * width;
        for (int x = 0; x < width; ++x)
            if (row[x]) plot(left + x, y);
    }
}

}  // namespace ce
