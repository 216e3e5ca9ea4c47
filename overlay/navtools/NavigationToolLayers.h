#pragma once
// The overlay layers of the electronic bearing lines and the variable range markers. A bearing
// line runs 1600 pixels from its origin at (bearing - chart rotation); EBL 1 is dotted, EBL 2
// dashed. A range marker is a geodesic circle of its range around its origin (VRM 1 dotted,
// VRM 2 dashed, 3 pixels), drawn at zoom steps below 18. An offset origin is marked by a filled
// dot of radius 4. Colour NINFO. Main thread only, inside the overlay pass.

#include "overlay/OverlayLayerTable.h"
#include "overlay/navtools/ProgramForNavigationTools.h"

namespace korvan::overlay {

class BearingLinesLayer final : public LayerPainter {
public:
    explicit BearingLinesLayer(const ProgramForNavigationTools& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

    static constexpr int kLineLength = 1600;  // pixels

private:
    const ProgramForNavigationTools& program_;
};

class RangeRingsLayer final : public LayerPainter {
public:
    explicit RangeRingsLayer(const ProgramForNavigationTools& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

    static constexpr int kZoomStepsBelow = 18;  // no rings at the smallest scales

private:
    const ProgramForNavigationTools& program_;
};

// The end of a direction line of `length` pixels from `from` at `screenDeg` (clockwise from up).
QPoint DirectionLineEnd(QPoint from, int length, double screenDeg);

}  // namespace korvan::overlay
