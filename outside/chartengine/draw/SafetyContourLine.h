#pragma once
// The displayed safety contour drawn from the depth areas themselves: the pixels of safe water
// (depth areas whose shallowest depth is at least the displayed contour) that lie within
// `widthPixels` of unsafe water or land of the same data set. This shows the contour even where
// a cell carries no depth contour line at that depth.

#include <QRegion>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Scene.h"

namespace ce {

// `items`: the shown items of one data set.
QRegion safetyContourRegion(const std::vector<const SceneItem*>& items, const DrawContext& ctx, double displayedContour,
                            int widthPixels);

// The region of an area object on the device (rings combined even-odd); empty for other
// geometry.
QRegion areaRegion(const ChartObject& object, const DrawContext& ctx);

}  // namespace ce
