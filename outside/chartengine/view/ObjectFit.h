#pragma once
// Fitting a chart object into part of the screen: the projection takes the scale at which the
// object's extent just fills a target rectangle of the plane (its larger side against the
// target's matching side) and the centre that puts the middle of the extent on the middle of the
// target. The scale is kept within the projection's range (1..500000000); the view's own scale
// limits are the view's to apply after.

#include <QRect>

#include "outside/chartengine/view/Projection.h"

namespace ce {

class ChartObject;

// Fits a geographic rectangle (west > east crosses 180 degrees) into `target`, a rectangle of
// plane pixels of the projection's present geometry (centred, y upwards, as the screen lies
// without rotation). S_OK when the projection was changed; S_FALSE when the rectangle has no
// extent (a point), E_INVALIDARG for a target without area. The projection is unchanged unless
// S_OK.
HRESULT fitRect(const GeoRect& extent, const QRect& target, Projection& projection);

// The same for the extent of a chart object (its bounding rectangle); E_FAIL when the object
// has none.
HRESULT fitObject(const ChartObject& object, const QRect& target, Projection& projection);

}  // namespace ce
