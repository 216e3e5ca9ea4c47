#pragma once
// The marker of the chart object shown in the chart object inspector: four corner brackets
// around its position (layer "inspected object" of the overlay pass), while the inspector is
// visible and a position is set. Main thread only.

#include <optional>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

class ProgramForInspectedObject {
public:
    virtual ~ProgramForInspectedObject() = default;
    // The position the inspector shows; none while it is hidden or has no position.
    virtual std::optional<ce::GeoPoint> InspectedPosition() const = 0;
};

class InspectedObjectLayer final : public LayerPainter {
public:
    explicit InspectedObjectLayer(const ProgramForInspectedObject& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const ProgramForInspectedObject& program_;
};

}  // namespace korvan::overlay
