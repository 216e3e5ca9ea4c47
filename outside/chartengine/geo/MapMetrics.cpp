/*
 * Resets the metrics and bounds their points, taking both point lists into one rectangle whatever
 * the type.
 */
#include "outside/chartengine/geo/MapMetrics.h"

#include <algorithm>

namespace ce::geo {

void TMapMetrics::clear() { *this = TMapMetrics{}; }

void TMapMetrics::calcCover()
{
    bool first = true;
    // The first point sets all four edges; growing from a zero rectangle would wrongly take in the
    // origin.
    auto take = [&](int32_t x, int32_t y) {
        if (first) {
            cover = {x, y, x, y};
            first = false;
            return;
        }
        cover.left = std::min(cover.left, x);
        cover.top = std::min(cover.top, y);
        cover.right = std::max(cover.right, x);
        cover.bottom = std::max(cover.bottom, y);
    };
    for (const PlanePoint& p : points) take(p.x, p.y);
    for (const PlanePoint3D& p : points3D) take(p.x, p.y);
    if (first) cover = {};
}

}  // namespace ce::geo
