#pragma once
// The Admiralty Information Overlay as a chart view holds it: a layer manager that makes the
// view's pair of renderers, the area renderer (notice areas and symbols, drawn over the chart's
// area fills) and the text renderer (notice names, over everything but the chart's texts), and
// the drawing canvas the view hands them on its drawing thread. The renderers are toolkit
// components: counted, answering by result code (bit 31 set: failure), never throwing.

#include <QPainter>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "outside/charttoolkit/Features.h"
#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkResult.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/GeoInfo.h"

namespace korvan::chartview {

// The drawing canvas of one chart picture: the engine's context of the play (its scene
// rectangle in centred coordinates, projection and viewport) and the geographic information of
// what the picture shows. Only read, and only during the call.
struct AioCanvas {
    ce::DrawContext context;
    const ce::GeoInfo* geoInfo = nullptr;
};

// One installed AIO data set (cell) as the view lists it.
struct AioDataSet {
    int32_t edition = -1;
    int32_t update = -1;
};
// By data-set (cell) name.
using AioDataSetTable = std::map<std::string, AioDataSet>;

// A notice's identifier; sdk::gdb::kNullObjectID: none.
using AioFeatureId = sdk::gdb::ObjectID;

// One of the view's two AIO layers.
class AioLayerRenderer : public sdk::ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IAIOLayerRenderer";
    // Draws the layer into the picture that `dc` paints (a painter on a 32-bit QImage). The
    // picture is left as it was unless the whole layer was drawn.
    virtual sdk::SDKResult Render(const AioCanvas* canvas, QPainter* dc) = 0;

protected:
    ~AioLayerRenderer() = default;
};

// The area renderer, with what the view asks of it besides drawing.
class AioAreaRenderer : public AioLayerRenderer {
public:
    // The seven layer groups in this order: T, P, EP, N.I., Areas, Area fill, Texts (non-zero:
    // shown); taken at the next drawing. 0.
    virtual sdk::SDKResult SetLayerGroupVisibility(const uint8_t* temporary, const uint8_t* preliminary,
                                                   const uint8_t* epPreliminary, const uint8_t* noInformation,
                                                   const uint8_t* areas, const uint8_t* areaFill, const uint8_t* texts) = 0;
    // Whether the view shows the overlay (supplementary layer 80), told at each change.
    virtual sdk::SDKResult SetOverlayShown(const bool* shown) = 0;
    // Fills `out` with the data sets of the installed AIO database.
    virtual sdk::SDKResult ReadDataSets(AioDataSetTable* out) = 0;
    // Whether a notice of the shown layer groups lies in the picture's area of `canvas` (only
    // its context is read), asked before a drawing; `any` false: the drawing leaves both layers
    // out, and the renderer keeps nothing drawn, as after a pass that drew nothing. A failed
    // answer leaves `any` true: the pass itself reports.
    virtual sdk::SDKResult NoticesInView(const AioCanvas* canvas, bool* any) = 0;
    // The notice drawn with the selection mark from the next drawing on.
    virtual sdk::SDKResult HighlightFeature(const AioFeatureId* id) = 0;
    virtual sdk::SDKResult ClearHighlight() = 0;
    // What the last completed drawing drew, in ascending notice order (empty while a drawing
    // runs and after one that drew nothing or failed); and of those the notices whose drawn
    // outline holds `point` (device pixels of the picture, no tolerance). Both empty `out`
    // first; 0, or SDK_E_INTERNAL on a failure.
    virtual sdk::SDKResult ListRenderedFeatures(std::vector<sdk::gdb::IFeatureSP>& out) = 0;
    virtual sdk::SDKResult PickFeatures(const QPoint* point, std::vector<sdk::gdb::IFeatureSP>& out) = 0;

protected:
    ~AioAreaRenderer() = default;
};

// Makes the renderers of a chart view; held by every view, asked only by the main view.
class AioLayerManager : public sdk::ISDKComponent {
public:
    // A new pair; SDK_E_NOT_FOUND with both made while no AIO database is installed.
    virtual sdk::SDKResult CreateRenderers(sdk::SDKRefPtr<AioAreaRenderer>& areas, sdk::SDKRefPtr<AioLayerRenderer>& texts) = 0;

protected:
    ~AioLayerManager() = default;
};

}  // namespace korvan::chartview
