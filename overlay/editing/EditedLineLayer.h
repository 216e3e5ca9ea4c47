#pragma once
// The stored line being edited (layer "edited line"): a polyline 2 pixels wide in its mariner
// colour through all its points, the point in hand at the cursor, each point marked dirty
// (+-2). The chart image shows the line as stored; this shows where the edit takes it. Main
// thread only, inside the pass.

#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

struct EditedLineForOverlay {
    bool editing = false;              // a stored line is being edited
    int colour = 1;                    // mariner colour number
    std::vector<ce::GeoPoint> points;  // its points in order
    int movedPoint = -1;               // 1-based number of the point in hand; below 1 none
};

class ProgramForEditedLine {
public:
    virtual ~ProgramForEditedLine() = default;
    virtual EditedLineForOverlay EditedLine() const = 0;
};

class EditedLineLayer final : public LayerPainter {
public:
    explicit EditedLineLayer(const ProgramForEditedLine& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

    static constexpr int kWidth = 2;

private:
    const ProgramForEditedLine& program_;
};

}  // namespace korvan::overlay
