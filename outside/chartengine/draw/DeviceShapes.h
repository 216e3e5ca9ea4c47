#pragma once
// Chart objects into a scene's device geometry, in the form their style paints: the rings of
// filled areas, the lines of lines and outlines, the positions and depths of soundings, the
// anchor of a symbol. Geometry is cut to the view with a margin, thinned to the pixel and only
// then transformed (see ViewClip).

#include <optional>
#include <vector>

#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/draw/ViewClip.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

class DeviceShapes {
public:
    DeviceShapes(const DrawContext& ctx, Scene& scene);

    enum class Result { Added, OffScreen, Unreadable };
    // The object's geometry for the style into the scene's pools, and its parts, values and
    // anchor into `item`. Nothing is added for an object wholly off the view or whose geometry
    // cannot be read. An area's rings whose fill covers no pixel (no pixel's centre lies inside
    // them) are left out; an area with no other ring on the view is added without parts.
    Result add(const ChartObject& object, Style style, SceneItem& item);
    // The geometry of the object last added, valid when `add` gave Added (otherwise it may be an
    // earlier object's). It is kept from object to object, so that its room is reused.
    const ObjectGeometry& geometry() const { return g_; }
    // Lines in geographic space (such as the safety contour) cut to the view: the first part
    // added and how many.
    void addChains(const std::vector<GeoChain>& chains, uint32_t& firstPart, uint32_t& partCount);

private:
    void addRings(const ObjectGeometry& g);
    void addLines(const ObjectGeometry& g);
    // Where the object's symbol goes (`bounds`: the object's rectangle); none for an area of
    // which nothing lies on the view.
    std::optional<QPointF> anchor(const ObjectGeometry& g, const GeoRect& bounds) const;

    const DrawContext& ctx_;
    ViewClip clip_;
    Scene& scene_;
    ObjectGeometry g_;
    bool ringsFillNothing_ = false;  // the object in hand had rings on the view that fill no pixel
};

}  // namespace ce
