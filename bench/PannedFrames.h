#pragma once
// How the benchmarks' frames move from one to the next: not at all, round a small square of
// plane pixels (7.5 east, 6.25 north, 7.5 west, 6.25 south, so that every fourth frame shows a
// view drawn before), or three whole pixels east each frame (never a view drawn before).

#include <QPointF>
#include <cstddef>
#include <iterator>

#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/view/Projection.h"

namespace korvan::bench {

enum class FramePan : int { none = 0, roundASquare = 1, threePixelsEast = 2 };

// `request` moved by `pan` for its `step`th move (0 the first).
inline void panFrame(ce::SnapshotRequest& request, FramePan pan, size_t step)
{
    if (pan == FramePan::none) return;
    static constexpr QPointF kSquare[] = {{7.5, 0}, {0, 6.25}, {-7.5, 0}, {0, -6.25}};
    ce::Projection p;
    p.put(request.geometry);
    request.geometry.center = p.toGeoF(pan == FramePan::roundASquare ? kSquare[step % std::size(kSquare)] : QPointF(3, 0));
}

}  // namespace korvan::bench
