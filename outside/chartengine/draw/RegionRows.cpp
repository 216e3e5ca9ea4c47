#include "outside/chartengine/draw/RegionRows.h"

#include <algorithm>

namespace ce {

void RegionRows::set(const QRegion* region, int width, int height)
{
    spanned_ = region && region->rectCount() > 1;
    bounds_ = region ? region->boundingRect() : QRect(0, 0, width, height);
    rowsTop_ = std::max(bounds_.top(), 0);
    rowsBottom_ = std::min(bounds_.bottom(), height - 1);
    const QRect box = bounds_ & QRect(0, 0, width, height);
    boxLeft_ = box.left();
    boxTop_ = box.top();
    boxWidth_ = std::max(box.width(), 0);
    boxHeight_ = std::max(box.height(), 0);
    if (!spanned_) return;
    // Only the box's rows: a band of a frame clipped to its rows holds no others.
    rows_.assign(size_t(boxHeight_), Row{});
    spans_.clear();
    // The region's rectangles come in bands from top to bottom, left to right within a band:
    // each row's spans are those of its band, one after the other.
    const QRect* const end = region->end();
    for (const QRect* band = region->begin(); band != end;) {
        const QRect* next = band;
        while (next != end && next->top() == band->top()) ++next;
        for (int y = std::max(band->top(), boxTop_); y <= std::min(band->bottom(), boxTop_ + boxHeight_ - 1); ++y) {
            Row& row = rows_[size_t(y - boxTop_)];
            row.first = uint32_t(spans_.size());
            for (const QRect* r = band; r != next; ++r) spans_.emplace_back(r->left(), r->right() + 1);
            row.last = uint32_t(spans_.size());
        }
        band = next;
    }
}

}  // namespace ce
