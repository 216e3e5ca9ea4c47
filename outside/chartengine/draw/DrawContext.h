#pragma once
// What a drawing call draws on: the painter of the scene image, the scene rectangle in centred
// coordinates (y upwards), the projection and viewport of the drawing thread, the draw object
// that collects and plays the scene, and the scene's display list.

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <map>

#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"
#include "platform/win/Com.h"

namespace ce {

class Draw;
class DisplayList;

// The view's numbered properties handed to each drawing.
using PropertyTable = std::map<int32_t, korvan::win::Variant>;

enum ViewProperty : int32_t {
    kPropShallowContour = 0,
    kPropSafetyContour = 1,
    kPropDeepContour = 2,
    kPropSafetyDepth = 7,
};

struct DrawContext {
    QPainter* dc = nullptr;
    QRect rect;                 // centred, y upwards
    Draw* draw = nullptr;
    const Projection* projection = nullptr;
    const Viewport* viewport = nullptr;  // null: no rotation
    DisplayList* info = nullptr;

    // A position to device pixels of the painter (origin top left, y downwards), the centred
    // origin lying in the middle of `rect`.
    QPointF toDevice(const GeoPoint& p) const { return planeToDevice(projection->toPlaneF(p)); }
    // The same, the northing taken from a table the projection made for the view's latitudes.
    QPointF toDevice(const GeoPoint& p, const MercatorNorthingTable& northings) const
    {
        return planeToDevice(projection->toPlaneF(p, northings));
    }
    QPointF planeToDevice(QPointF s) const
    {
        if (viewport) s = viewport->planeToScreenF(s);
        return {s.x() - rect.left(), rect.bottom() - s.y()};
    }
};

// A number property, or the fallback when absent or not a number.
double propertyNumber(const PropertyTable& properties, int32_t id, double fallback);

}  // namespace ce
