#pragma once
// The geometry of an object (the object model's metrics) on a chart view's device, cut to the
// view: a point converted, lines cut into the runs within the view, areas cut to it as closed
// rings. The cutting is the chart engine's view clip (ce::ViewClip), which also thins the points
// to the pixel; what reaches the output is ready to be drawn, one polyline or polygon a part.

#include <cstdint>
#include <vector>

#include <QPointF>

#include "manualupdates/model/MetricsEntry.h"
#include "outside/chartengine/draw/DevicePoint.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/ViewClip.h"
#include "outside/chartengine/store/GeoId.h"

namespace korvan::manualupdates {

// Flags of an output chain.
inline constexpr int32_t kChainReversed = 1;   // the source edge runs reversed
inline constexpr int32_t kChainRingFlag2 = 2;  // the source ring's first edge has flag 2
inline constexpr int32_t kChainFlag4 = 4;      // the source edge tests flag 4, or the chain is the view's own rectangle
inline constexpr int32_t kChainFlag8 = 8;      // the source edge tests flag 8
inline constexpr int32_t kChainRingStart = 16; // the chain begins a ring

// The clipped geometry on the device.
struct TMapMetrics {
    struct TChainInfo {
        uint32_t count = 0;  // points
        int32_t flags = 0;
        ce::GeoId identifier{};  // the source edge's (zero for a ring made of several edges or the view's rectangle)
    };
    int32_t type = kMetricsNone;
    QPointF point;                        // type 1
    std::vector<ce::DevicePoint> points;  // types 2 and 3: the points of every part, in order
    std::vector<uint32_t> partEnds;       // the end of each part in `points`
    std::vector<TChainInfo> chains;       // one per part
    void Clear();
};

class CGeoClipper {
public:
    // `marginPixels`: how far beyond the view geometry is kept (line widths, symbols).
    CGeoClipper(const ce::DrawContext& view, double marginPixels);
    // S_OK; S_FALSE when nothing is within the view (or a point has no node); E_UNEXPECTED for a
    // type the clipper does not know.
    HRESULT Clip(CMetrics& source, TMapMetrics& out);

private:
    void ClipLines(CMetrics& source, TMapMetrics& out);
    void ClipAreas(CMetrics& source, TMapMetrics& out);
    const ce::DrawContext& view_;
    ce::ViewClip clip_;
};

// The number of points the source's geometry holds with two more an edge, in bytes of the
// Part's work buffer (8 a point: 16 a point below 512 points, else 12); 0 for a geometry
// without edges or of another type. ClipMetrics refuses a geometry that estimates 0.
uint32_t EstimateClipBuffer(const CMetricsEntry& source);

// Clears the output and gives it the source's type; type 0 gives S_OK at once. With a clipper,
// clips through it; otherwise E_UNEXPECTED when the estimate is 0, else through a clipper of
// its own with no margin.
HRESULT ClipMetrics(CMetricsEntry& source, const ce::DrawContext& view, TMapMetrics& out, CGeoClipper* clipper = nullptr);

}  // namespace korvan::manualupdates
