#pragma once
// The danger objects of one danger set drawn highlighted through the chart engine's draw object:
// each object as the engine draws a single object in its highlight style, over what is drawn,
// limited to the part of its data set that lies inside the set's zone.

#include <QPolygon>
#include <functional>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/DataSet.h"

namespace ce {
class Draw;
}

namespace korvan::chartview {

struct ZoneDangerObjects;

// The ids of the objects a route-check drawing highlighted since the pass began: an object
// found in two route pieces is drawn once.
using HighlightedObjects = std::vector<ce::GeoId>;

// The highlight mode that leaves out depth, dredged, land and unsurveyed areas.
inline constexpr int32_t kHighlightModeWithoutDepthAndLand = 2;
// The highlight flag of the set's other identifiers (`first`: the depth and land objects the
// safety contour test found); any other flag draws its listed identifiers (`second`).
inline constexpr uint32_t kOtherIdentifiersHighlightBit = 0x20000;

// False only for an area (geometry 3) of class 42 depth area, 46 dredged area, 71 land area or
// 154 unsurveyed area; true otherwise, also without an object or geometry.
bool IsNotDepthOrLandArea(const ce::ChartObject* object);

// The highlight display parameters every drawing starts from.
const ce::PropertyTable& DefaultHighlightParameters();

struct DangerHighlightCall {
    const ZoneDangerObjects* set = nullptr;
    QPolygon zone;                          // the set's zone in device pixels of ctx
    const ce::PropertyTable* parameters = nullptr;
    std::function<int32_t(const ce::ChartObject&)> objectFilter;  // 0 rejects; empty: none
    uint32_t flags = 0;                     // the highlight flags of the set's caller
    bool routeFlag = false;                 // a route piece: drawn objects join `highlighted`
    int32_t mode = 0;                       // the caller's highlight option
    bool zoneClipping = true;
};

// Draws the set's objects: the listed identifiers when the flags have a bit other than that of
// the other identifiers, the other identifiers when they have that bit; each object shown under the flags, passing
// the filter, not yet highlighted and, in mode 2, not a depth or land area. Sets the draw
// object's highlight property for the drawing and clears it afterwards. A zone smaller than
// 6 by 6 pixels, or outside the drawing, draws nothing; an object the engine cannot give is
// skipped.
void DrawDangerHighlights(ce::Draw& draw, const ce::DrawContext& ctx, const DangerHighlightCall& call,
                          HighlightedObjects& highlighted);

}  // namespace korvan::chartview
