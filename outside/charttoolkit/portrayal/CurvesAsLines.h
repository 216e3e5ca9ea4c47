#pragma once
// A path's curves split into lines as the raster engine splits them when it fills the path on a
// painter that is only shifted: cubic curves halved until flat within a quarter pixel (at most
// nine times), in the path's own coordinates. Filled there, the lines cover the same pixels as
// the curves; a label filled many times is split once.

#include <QPainterPath>

namespace sdk::vis::sdl {

// `path` with each curve replaced by its lines; the fill rule kept.
QPainterPath CurvesAsLines(const QPainterPath& path);

}  // namespace sdk::vis::sdl
