#pragma once
// The bearing tool on the overlay and the blinking mark of the chart-position link.
//
// The bearing tool, while its button is down, draws a dash-dot line of 2 pixels from its origin
// (own ship, or the point picked on the chart, marked by a filled dot of radius 4) to its end,
// and a geodesic range circle (3 pixels, dash-dot) of the measured distance around the origin.
// The end follows the cursor; a fixed end is the point picked for it (own ship when the origin is
// a picked point); while the compact bearing panel is shown, the end lies at the panel's bearing
// and range from the origin (the panel's bearing counted from the heading while the tool's
// bearings are relative). While the cross-bearing panel holds a bearing above 0 (up to 360), the
// end lies on its reciprocal from the origin (a bearing above 360 is cleared from the panel and
// counts as none), at the origin's distance from the end it would
// otherwise have; while the calculations window takes a range, the panel's number is that range
// and the end lies at it from the origin towards the cursor, as the tool's read-outs have it.
// Colour NINFO.
//
// The link mark is a diagonal cross of +-10 pixels, 4 pixels wide, in DNGHL, while the main loop
// has the mark's blink phase on. Main thread only, inside the overlay pass.

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

struct BearingToolForOverlay {
    bool buttonDown = false;
    bool pickedOrigin = false;        // the origin is `origin`, not own ship
    ce::GeoPoint origin{};
    bool fixedEnd = false;            // the end stays at `fixedEndPoint` (own ship with a picked origin)
    ce::GeoPoint fixedEndPoint{};
    bool panelShown = false;          // the compact bearing panel gives bearing and range
    double panelBearingDeg = 0.0;     // degrees true (or from the heading with `panelRelative`)
    double panelRangeNm = 0.0;
    bool panelRelative = false;
    double crossValue = 0.0;          // typed into the shown cross-bearing panel; 0 none
    bool crossValueIsRange = false;   // the calculations window is on a range slot: NM, else degrees
    double headingDeg = 0.0;          // own heading, degrees true
    ce::GeoPoint ownPosition{};
    bool ownPositionValid = false;
};

class ProgramForBearingTool {
public:
    virtual ~ProgramForBearingTool() = default;
    virtual BearingToolForOverlay BearingTool() const = 0;
    // Empties the cross-bearing panel's text.
    virtual void ClearCrossBearing() = 0;
};

// Two layers of the pass: `Ends()` finds the line's end points and marks the square around the
// origin that covers the range circle dirty; `Drawing()` draws from them in its later layer.
class BearingToolLayers {
public:
    explicit BearingToolLayers(ProgramForBearingTool& program) : program_(program) {}
    LayerPainter& Ends() { return ends_; }
    LayerPainter& Drawing() { return drawing_; }

    static constexpr int kLineWidth = 2;
    static constexpr int kRingWidth = 3;
    static constexpr int kOriginDotRadius = 4;

private:
    struct EndsStep final : LayerPainter {
        explicit EndsStep(BearingToolLayers& owner) : owner(owner) {}
        void Paint(OverlayCanvas& on, bool) override { owner.FindEnds(on); }
        BearingToolLayers& owner;
    };
    struct DrawingStep final : LayerPainter {
        explicit DrawingStep(BearingToolLayers& owner) : owner(owner) {}
        void Paint(OverlayCanvas& on, bool) override { owner.Draw(on); }
        BearingToolLayers& owner;
    };
    void FindEnds(OverlayCanvas& on);
    void Draw(OverlayCanvas& on);

    ProgramForBearingTool& program_;
    EndsStep ends_{*this};
    DrawingStep drawing_{*this};
    // What the ends step found for this pass.
    bool found_ = false;
    bool pickedOrigin_ = false;
    ce::GeoPoint centre_{};
    double rangeNm_ = 0.0;
    double bearingDeg_ = 0.0;  // start to end: where the range circle's pattern starts
    QPoint start_, end_;  // overlay-bitmap pixels
};

struct ChartPositionLinkMark {
    bool phaseOn = false;             // the main loop's blink phase
    ce::GeoPoint position{};          // the link's last mark
};

class ProgramForChartPositionLink {
public:
    virtual ~ProgramForChartPositionLink() = default;
    virtual ChartPositionLinkMark LinkMark() const = 0;
};

class ChartPositionLinkMarkLayer final : public LayerPainter {
public:
    explicit ChartPositionLinkMarkLayer(const ProgramForChartPositionLink& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

    static constexpr int kHalfCross = 10;
    static constexpr int kWidth = 4;

private:
    const ProgramForChartPositionLink& program_;
};

}  // namespace korvan::overlay
