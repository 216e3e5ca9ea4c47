#pragma once
// What the route controller interface needs of the main window: its panel (BVPanel) and the
// chart overlay. The program connects one implementation from its composition root; tests
// pass their own.

#include <QPoint>
#include <QRect>

#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

// What the route controller panel shows.
struct BrunvollStatusView {
    std::string stateText;   // lbBvState
    std::string etaText;     // lbBvEta; empty without an ETA
    int baseHeightPx = 58;   // BVPanel without the alert panel: 58, or 82 with an ETA
    bool alertShown = false; // pnBvRtAlert with "AP Route" and "Mismatch"
    friend bool operator==(const BrunvollStatusView&, const BrunvollStatusView&) = default;
};

class WindowForAcr {
public:
    virtual ~WindowForAcr() = default;
    virtual bool StatusPanelVisible() const = 0;  // BVPanel
    // Writes the labels whose text changed, shows or hides the alert panel and, when the
    // wanted height differs, resizes the panels and lays the window's panels out again.
    virtual void ShowStatus(const BrunvollStatusView& view) = 0;
    // A reported route is shown for the first time: the overlay is painted again.
    virtual void RepaintOverlay() = 0;
    // A reported route was forgotten: the whole screen is dirty and the overlay painted again.
    virtual void RepaintWholeOverlay() = 0;
};

// The main chart view as the overlay painter draws on it: positions in overlay pixels, the
// chart area and the overlay's dirty rectangle.
class ChartForAcrPaint {
public:
    virtual ~ChartForAcrPaint() = default;
    // False when the position has no screen point (no main chart view).
    virtual bool GeoToScreen(const ce::GeoPoint& position, QPoint& out) const = 0;
    // Inside when left <= x < right and top <= y < bottom.
    virtual QRect ChartArea() const = 0;
    virtual void AddDirtyRect(int left, int top, int right, int bottom) = 0;
};

}  // namespace korvan::navtools
