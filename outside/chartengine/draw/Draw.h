#pragma once
// The draw object of a view's drawing thread. The presentation library's queryDraw collects
// the objects of the queries into it, each as its compact device geometry; play() paints them
// by display priority (0..9), raising the drawing phase priority x 1000 + 100 to the connected
// event sinks after each priority (so the phases pass 4099, 5099 and 8099), and records each
// drawn data set in the context's display list. Each data set is drawn only inside its own
// coverage (M_COVR); larger-scale data sets are drawn over smaller-scale ones, which are clipped
// to the part of the screen no larger-scale coverage holds.
//
// The draw object keeps the scene it last played. A drawing with the same key (the same
// projection, screen and rotation, the same databases unchanged, data sets, area, display scale
// and viewing-group object; see SceneKey.h) is played from it without reading, cutting, thinning
// or transforming again: a change of colour scheme, depth settings, viewing groups or text
// groups, or a repaint for an overlay, costs only the painting. Any change of the view or of a
// database's contents (an import) makes a new scene. A drawing through a filter callback that
// does not name its choices (NamedChoicesFilter), one a callback ended, and a scene larger than
// kMaxKeptSceneBytes are not kept.
//
// Queries on a drawn layer (the weather layer) are not part of the scene: the layers of the
// last collect() are painted over the chart's objects and texts at every play().

#include <QColor>
#include <QRegion>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/draw/SceneKey.h"

namespace ce {

class ScenePainting;
class ChartObject;

// Display parameters of a single-object drawing (drawObject). With kDispHighlight the object is
// drawn as a highlight: its state after an update (kDispHighlightCurrent) in the update colour,
// a state an update replaced (kDispHighlightSuperseded alone) in the grey of old versions, and a
// superseded line or outline dashed.
enum DisplayParameter : int32_t {
    kDispHighlightCurrent = 120,
    kDispHighlightSuperseded = 121,
    kDispHighlight = 122,
};

// A receiver of the phases of a play: after each of the scene's ten priorities p is painted the
// play tells phase p * 1000 + 100, in rising order. The play paints in bands on several threads
// and makes the frame complete only where a sink paints: a phase above one of the sink's levels
// comes with every priority below it painted; the phases in between may come later than their
// priorities.
class DrawEvents {
public:
    virtual ~DrawEvents() = default;
    virtual void onPhase(QPainter& dc, int32_t phase) = 0;
    // The levels the sink paints after (the first phase above each); asked once per play.
    virtual std::vector<int32_t> levelsPaintedAfter() const = 0;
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

    // The largest scene kept for the next drawing, bytes.
    static constexpr size_t kMaxKeptSceneBytes = size_t(6) << 20;

    // Adds the objects of the queries to the pending scene, as device geometry of the context's
    // projection, or takes the kept scene when its key is this drawing's. `ctx` must be the one
    // the scene is then played with. E_POINTER without a projection in the context.
    HRESULT collect(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                    const PropertyTable& properties);
    // Paints the pending scene. E_POINTER without a painter or projection in the context.
    HRESULT play(DrawContext& ctx, const PropertyTable& properties);
    // Drops the pending scene (the kept one stays).
    void endDrawing();
    // The size of the scene kept for the next drawing (0: none), and whether the last play()
    // painted a kept scene.
    size_t keptSceneBytes() const;
    bool lastPlayReusedScene() const;

    // Draws one object onto the context's painter with the display parameters, over what is
    // drawn (no scene is collected or kept). Without kDispHighlight the object is outlined in
    // the chart's black. E_POINTER without a painter or projection; S_FALSE when the object has
    // no geometry to draw.
    HRESULT drawObject(const DrawContext& ctx, const ChartObject& object, const PropertyTable& parameters) const;

    HRESULT setProperty(int32_t id, const korvan::win::Variant& value);
    korvan::win::Variant property(int32_t id) const;
    // The colours of the table entries (COLORREFs, table order of ColourTable.h).
    void setColours(const std::vector<uint32_t>& colorRefs);
    std::vector<uint32_t> colours() const;

    int connect(DrawEvents* sink);
    void disconnect(int cookie);

private:
    // Which data sets show their safety contour (showsContourLines).
    static std::vector<bool> contoursShown(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<QRegion>& clip);
    // Of those (`shown`), the data sets whose contour lines are made into the scene for it; those
    // whose pixels are held to be copied in (`pictured`) need none and are taken as showing them.
    static std::vector<bool> prepareSafetyContours(const DrawContext& ctx, Scene& scene, const std::vector<bool>& shown,
                                                   const std::vector<char>& pictured);
    // What a play copies in of the pixels kept of its data sets and keeps of those it paints
    // (pictures/FramePictures.h): the looks of the first priorities painted (empty: none kept),
    // and by data set whether pixels are held for it.
    struct KeptPixels {
        const Scene& scene;
        const std::vector<QRegion>& clip;
        std::vector<uint64_t> looks;
        std::vector<char> held;
    };
    // Paints the scene's items by priority, raising the phases after each, in bands of rows on
    // the paint pool's threads where the painter allows it, else through the context's painter.
    // With `clearFirst`, every pixel of the painter's picture is first cleared to that colour
    // (DrawContext::clearFirst).
    static void paintItems(const DrawContext& ctx, ScenePainting& painting, const std::map<int, DrawEvents*>& sinks,
                           const KeptPixels& kept, std::optional<uint32_t> clearFirst);
    static void phase(QPainter& dc, const std::map<int, DrawEvents*>& sinks, int32_t value);

    mutable std::mutex lock_;
    Scene pending_;
    std::vector<std::shared_ptr<Query>> pendingLayers_;  // queries on drawn layers, in order
    SceneKey pendingKey_;
    bool pendingKeepable_ = false;
    bool pendingIsKept_ = false;  // collect() found the kept scene to be this drawing's
    Scene kept_;
    SceneKey keptKey_;
    bool hasKept_ = false;
    bool lastPlayReused_ = false;
    std::vector<QColor> colours_;
    std::map<int32_t, korvan::win::Variant> properties_;
    std::map<int, DrawEvents*> sinks_;
    int nextCookie_ = 1;
};

}  // namespace ce
