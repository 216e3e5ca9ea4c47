#pragma once
// The draw object of a view's drawing thread. The presentation library's queryDraw collects
// the objects of the queries into it; play() paints them by display priority (0..9), raising
// the drawing phase priority x 1000 + 100 to the connected event sinks after each priority
// (so the phases pass 4099, 5099 and 8099), and records each drawn data set in the context's
// display list. Larger-scale data sets are drawn over smaller-scale ones, which are clipped to
// the part of the screen no larger-scale coverage holds.

#include <QColor>
#include <QRegion>
#include <map>
#include <mutex>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Scene.h"

namespace ce {

class DrawEvents {
public:
    virtual ~DrawEvents() = default;
    virtual void onPhase(QPainter& dc, int32_t phase) = 0;
};

// Draw properties.
enum DrawProperty : int32_t {
    kDrawPatternOriginX = 1,
    kDrawPatternOriginY = 2,
    kDrawOwnShipRegion = 3,
    kDrawOption4 = 4,
    kDrawHighlight = 5,
};

class Draw {
public:
    Draw();

    // Adds the objects of the queries to the pending scene. With a painter in the context, the
    // objects of the lowest display priorities (the large depth and land areas) of each data set
    // that no larger-scale data set cuts are painted there as they are read, and kept only for
    // their texts, so that their geometry is never held all at once. `ctx` and `properties` must be
    // those the scene is then played with.
    HRESULT collect(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                    const PropertyTable& properties);
    // Paints the pending scene. E_POINTER without a painter or projection in the context.
    HRESULT play(DrawContext& ctx, const PropertyTable& properties);
    // Drops the pending scene.
    void endDrawing();

    HRESULT setProperty(int32_t id, const korvan::win::Variant& value);
    korvan::win::Variant property(int32_t id) const;
    // The colours of the table entries (COLORREFs, table order of ColourTable.h).
    void setColours(const std::vector<uint32_t>& colorRefs);
    std::vector<uint32_t> colours() const;

    int connect(DrawEvents* sink);
    void disconnect(int cookie);

private:
    static void phase(QPainter& dc, const std::map<int, DrawEvents*>& sinks, int32_t value);

    mutable std::mutex lock_;
    Scene pending_;
    // The data sets' screen coverage worked out by collect(), taken again by play().
    std::map<std::pair<const Database*, GeoId>, QRegion> coverage_;
    std::vector<QColor> colours_;
    std::map<int32_t, korvan::win::Variant> properties_;
    std::map<int, DrawEvents*> sinks_;
    int nextCookie_ = 1;
};

}  // namespace ce
