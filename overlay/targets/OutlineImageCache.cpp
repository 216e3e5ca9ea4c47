#include "overlay/targets/OutlineImageCache.h"

#include <QPen>

#include <algorithm>

namespace korvan::overlay {

namespace {

// Enough for every heading of every symbol size in a few colours; a full cache starts again.
constexpr std::size_t kMostOutlines = 8192;

}  // namespace

std::size_t OutlineImageCache::KeyHash::operator()(const Key& k) const
{
    std::size_t h = k.colour * 31u + std::size_t(k.width) * 7919u + std::size_t(k.hints.toInt());
    for (const QPoint& p : k.points) h = h * 1000003u ^ (std::size_t(p.x() & 0xFFFF) << 16 | std::size_t(p.y() & 0xFFFF));
    return h;
}

const OutlineImageCache::Outline& OutlineImageCache::Kept(const Key& key)
{
    if (const auto found = images_.find(key); found != images_.end()) return found->second;
    if (images_.size() >= kMostOutlines) images_.clear();
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const QPoint& p : key.points) {
        left = std::min(left, p.x()), right = std::max(right, p.x());
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    const int margin = key.width;  // square caps reach half the width past a point, times root 2 at a slant
    Outline outline;
    outline.offset = {left - margin, top - margin};
    outline.image = QImage(right - left + 2 * margin + 1, bottom - top + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
    outline.image.fill(Qt::transparent);
    QPainter painter(&outline.image);
    painter.setRenderHints(key.hints);
    painter.setPen(QPen(ToQColor(key.colour), key.width, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    std::array<QPoint, kOutlinePoints> placed;
    std::transform(key.points.begin(), key.points.end(), placed.begin(), [&](QPoint p) { return p - outline.offset; });
    painter.drawPolyline(placed.data(), int(placed.size()));
    painter.end();
    return images_.emplace(key, std::move(outline)).first->second;
}

void OutlineImageCache::DrawPolyline(QPainter& canvas, QPoint at, const std::array<QPoint, kOutlinePoints>& points,
                                     Colour colour, int width)
{
    if (!canvas.transform().isIdentity() || width < 1) {
        std::array<QPoint, kOutlinePoints> placed;
        std::transform(points.begin(), points.end(), placed.begin(), [&](QPoint p) { return p + at; });
        canvas.drawPolyline(placed.data(), int(placed.size()));
        return;
    }
    const Outline& outline = Kept({points, colour, width, canvas.renderHints()});
    canvas.drawImage(at + outline.offset, outline.image);
}

}  // namespace korvan::overlay
