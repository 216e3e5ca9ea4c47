#pragma once
// Whether an object's drawn geometry meets a pick rectangle of the screen: a point or sounding
// inside it, a line crossing it, an area crossing it or holding its centre. The rectangle is in
// centred screen coordinates (y upwards), as a drawing context's rect.

#include <QRectF>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

bool geometryMeets(const ObjectGeometry& geometry, const DrawContext& ctx, const QRectF& area);

}  // namespace ce
