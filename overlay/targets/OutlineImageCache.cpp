/*
 * Draws small polylines by replaying a kept picture of them. DrawPolyline builds a key from shape,
 * colour, width and render hints, and Kept finds or renders its outline. The outline then goes out
 * in one of three ways: as a blended image, as pixel runs written by WriteRuns, or as a mask when
 * WriteRuns declines the canvas. Unsuitable requests bypass the cache and are stroked directly.
 */
#include "overlay/targets/OutlineImageCache.h"

#include <QPen>
#include <QVarLengthArray>

#include <algorithm>

#include "overlay/PlainImage.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

// Enough for every heading of every symbol size in a few colours; a full cache starts again.
constexpr std::size_t kMostOutlines = 8192;

}  // namespace

std::size_t OutlineImageCache::KeyHash::operator()(const Key& k) const
{
    // Only the first count points are mixed in; the unused ones stay at their default in each key,
    // so equal keys still hash alike.
    std::size_t h = k.colour * 31u + std::size_t(k.width) * 7919u + std::size_t(k.hints.toInt()) + k.count;
    for (std::size_t i = 0; i < k.count; ++i) {
        const QPoint& p = k.points[i];
        // The mask holds a negative coordinate to its own 16 bits: y = -1 becomes 65535 instead of
        // sign bits that would swamp x.
        h = h * 1000003u ^ (std::size_t(p.x() & 0xFFFF) << 16 | std::size_t(p.y() & 0xFFFF));
    }
    return h;
}

// The returned reference survives later insertions, since the map does not move its elements, but
// not the clearing of a full map, so use it before the next call.
const OutlineImageCache::Outline& OutlineImageCache::Kept(const Key& key)
{
    if (const auto found = images_.find(key); found != images_.end()) return found->second;
    if (images_.size() >= kMostOutlines) images_.clear();
    const std::span<const QPoint> points(key.points.data(), key.count);
    // Starting from zero makes the box include the outline's place even when no point lies there.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const QPoint& p : points) {
        left = std::min(left, p.x()), right = std::max(right, p.x());
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    const int margin = key.width;  // square caps reach half the width past a point, times root 2 at a slant
    Outline outline;
    outline.offset = {left - margin, top - margin};
    // Both edge pixels count, hence the 1: points from x = -7 to 11 with a pen of 3 need 18 + 6 +
    // 1 = 25 columns.
    QImage image(right - left + 2 * margin + 1, bottom - top + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(key.hints);
    painter.setPen(QPen(ToQColor(key.colour), key.width, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    std::array<QPoint, kMostOutlinePoints> placed;
    // With left = -7 and a margin of 3 the offset is -10, so the leftmost point lands in column 3.
    std::transform(points.begin(), points.end(), placed.begin(), [&](QPoint p) { return p - outline.offset; });
    painter.drawPolyline(placed.data(), int(points.size()));
    painter.end();
    // Without antialiasing every pixel is either the pen's or untouched.
    if (key.hints.testFlag(QPainter::Antialiasing)) {
        outline.image = std::move(image);
    } else {
        // A mask that is not null is also how DrawPolyline tells this kind from the antialiased
        // one.
        outline.mask = QBitmap::fromImage(image.createAlphaMask());
        outline.pixel = ToQColor(key.colour).rgb() | 0xFF000000u;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width();) {
                if (qAlpha(row[x]) == 0) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < image.width() && qAlpha(row[x]) != 0) ++x;
                // Runs are stored relative to the outline's place, like the points: column 3 with
                // an offset of -10 gives dx = -7.
                outline.runs.push_back({int16_t(from + outline.offset.x()), int16_t(y + outline.offset.y()), int16_t(x - from)});
            }
        }
    }
    return images_.emplace(key, std::move(outline)).first->second;
}

void OutlineImageCache::DrawPolyline(QPainter& canvas, QPoint at, std::span<const QPoint> points, Colour colour,
                                     int width)
{
    if (points.empty()) return;
    if (!canvas.transform().isIdentity() || width < 1 || points.size() > kMostOutlinePoints) {
        QVarLengthArray<QPoint, kMostOutlinePoints> placed;
        for (const QPoint& p : points) placed.append(p + at);
        const QPen pen = canvas.pen();
        SetPen(canvas, colour, width);
        canvas.drawPolyline(placed.data(), int(placed.size()));
        canvas.setPen(pen);
        return;
    }
    Key key;
    std::copy(points.begin(), points.end(), key.points.begin());
    key.count = uint8_t(points.size());
    key.colour = colour;
    key.width = width;
    // The same shape has other pixels with antialiasing on, so the hints belong to the key.
    key.hints = canvas.renderHints();
    const Outline& outline = Kept(key);
    if (outline.mask.isNull()) return canvas.drawImage(at + outline.offset, outline.image);
    if (WriteRuns(canvas, at, outline)) return;
    // A one-bit pixmap is filled with the pen's colour.
    const QPen pen = canvas.pen();
    if (pen.color() != ToQColor(colour)) SetPen(canvas, colour, 1);
    canvas.drawPixmap(at + outline.offset, outline.mask);
    if (pen.color() != ToQColor(colour)) canvas.setPen(pen);
}

bool OutlineImageCache::WriteRuns(QPainter& canvas, QPoint at, const Outline& outline)
{
    QImage* plain = PlainImageOf(canvas);
    if (plain == nullptr) return false;
    QImage& image = *plain;
    const QRgb pixel = outline.pixel;
    const int width = image.width(), height = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Run& run : outline.runs) {
        const int y = at.y() + run.dy;
        if (y < 0 || y >= height) continue;
        // Clipped by hand, as nothing else guards the raw row: a run of 5 starting at column -3
        // fills columns 0 and 1.
        const int from = std::max(0, at.x() + run.dx), to = std::min(width, at.x() + run.dx + run.length);
        if (from >= to) continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + stride * y);
        std::fill(row + from, row + to, pixel);
    }
    return true;
}

OutlineImageCache& TargetOutlines()
{
    static OutlineImageCache outlines;
    return outlines;
}

}  // namespace korvan::overlay
