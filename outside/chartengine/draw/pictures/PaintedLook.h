#pragma once
// What decides the pixels a data set of a scene paints, besides its items' device geometry and
// the frame's plane, as one number: the colour table and the colour of the cleared frame under
// it, the depth settings, its displayed safety contour and whether its lines are painted, the
// presentation of each of its items in their order (what the viewing groups show), and the
// priorities painted. Data sets of equal items in equal looks paint equal pixels.

#include <QColor>
#include <cstdint>
#include <vector>

#include "outside/chartengine/draw/Scene.h"

namespace ce {

// The look of each data set of the resolved scene (`shown`: each item's presentation;
// `contours`: the data sets whose safety contour lines are painted) painted over a frame cleared
// to `cleared` (ARGB), priorities [0, endPriority).
std::vector<uint64_t> paintedLooks(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<bool>& contours,
                                   const std::vector<QColor>& colours, const DepthSettings& depths, uint32_t cleared,
                                   int endPriority);

}  // namespace ce
