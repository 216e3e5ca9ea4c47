#pragma once
// What a drawing call draws on: the painter of the scene image, the scene rectangle in centred
// coordinates (y upwards), the projection and viewport of the drawing thread, the draw object
// that collects and plays the scene, and the scene's display list.

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"
#include "platform/win/Com.h"

namespace ce {

class Draw;
class DisplayList;

// What lies under the chart in a frame's picture before the chart is played on it: one plain
// colour, or a tile of `period` pixels repeated over the picture from `anchor`. Pixels painted
// over it and moved by a shift lie over the same background where the shift moves the tile's
// phase with them (an anchor fixed to a chart point, moved with the chart by whole pixels), or
// is a multiple of the tile (an anchor fixed to the screen).
struct FrameBackground {
    uint64_t pixels = 0;  // the colour (ARGB) of a plain background; else what tells tiles apart (a hash of their pixels)
    int period = 0;       // of the tile, pixels; 0: one plain colour
    QPoint anchor;        // where a tile's top left lies, device pixels of the painter (with a tile)

    static FrameBackground plain(uint32_t argb) { return {argb, 0, {}}; }
    // Whether pixels painted over `was`, moved `shift` device pixels onto this background, lie
    // over what they lay over.
    bool liesUnderAlike(const FrameBackground& was, QPoint shift) const
    {
        if (pixels != was.pixels || period != was.period) return false;
        if (period <= 0) return true;
        const QPoint d = anchor - was.anchor - shift;
        return d.x() % period == 0 && d.y() % period == 0;
    }
};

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
    // The background every pixel of the painter's picture was cleared to before the chart is
    // played on it, or is cleared to before anything is painted (clearFirst), a plain colour or a
    // tile, where one was: the pixels that data sets paint over it alone are then kept for later
    // frames (pictures/KeptDataSetPictures.h), and taken where they lie over the same background.
    // None: something else lies under the chart.
    std::optional<FrameBackground> clearedTo;
    // A plain colour (ARGB, opaque) the painter's picture is still to be cleared to: the play
    // clears every pixel to it before it paints anything, and then resets this. Where the play
    // paints in bands of rows, each band's painter clears the band's rows first, so that the
    // pixels it then paints over lie in its own processor's cache. A play that ends before it
    // paints (an error) leaves it set, and the picture to its caller to clear.
    std::optional<uint32_t> clearFirst;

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
    // The display scale whose detail level the frame draws from (store/DetailLevels.h): its own,
    // made larger where the screen's pixels are denser than those the levels are made for, so
    // that a level's half pixel stays within half a pixel of this screen.
    uint32_t detailScale() const
    {
        static_assert(store::kLevelPixelsPerMetre == ProjectionInit{}.pixelsPerMetreX, "levels are made for the default screen");
        const ProjectionInit& p = projection->get();
        const int32_t density = std::max({p.pixelsPerMetreX, p.pixelsPerMetreY, 1});
        return uint32_t(std::max<int64_t>(0, int64_t(p.scale) * store::kLevelPixelsPerMetre / density));
    }
};

// A number property, or the fallback when absent or not a number.
double propertyNumber(const PropertyTable& properties, int32_t id, double fallback);

}  // namespace ce
