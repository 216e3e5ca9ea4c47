#pragma once
// The overlay layer of the weather window: the selected forecast's or request's area and the
// chosen model's coverage drawn as rectangles,
// the weather at the chart cursor written beside it while the weather overlay is shown, and the
// position of the weather graph marked with a cross.
// Main thread only, inside the overlay pass.

#include <optional>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

class WeatherForOverlay {
public:
    virtual ~WeatherForOverlay() = default;
    // The weather request area while the main window draws it.
    virtual std::optional<ce::GeoRect> RequestArea() const = 0;
    // The coverage of the model chosen for a weather request while the main window draws it.
    virtual std::optional<ce::GeoRect> ModelCoverage() const = 0;
    // The lines to write beside the cursor at a chart position; none while nothing is to show.
    virtual std::vector<std::string> CursorLines(const ce::GeoPoint& at) const = 0;
    // The position the weather graph shows, marked with a cross while it is its chart centre.
    virtual std::optional<ce::GeoPoint> MarkedPosition() const = 0;
    // The window colour the cursor lines are written on, and the window-text colour of their
    // box's outline.
    virtual Colour WindowColour() const = 0;
    virtual Colour WindowTextColour() const = 0;
};

class WeatherValuesLayer final : public LayerPainter {
public:
    explicit WeatherValuesLayer(const WeatherForOverlay& weather) : weather_(weather) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const WeatherForOverlay& weather_;
};

}  // namespace korvan::overlay
