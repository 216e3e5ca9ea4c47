#pragma once
// Layer 4 of the overlay pass: the curved EBL. On tick passes own ship and the lead distance to
// the wheel-over point go to the curved EBL (recomputing it when they changed); every pass draws
// it in RESBL when it meets the main view. Only while it is shown, not off, has a turn radius and
// sensor input is current; otherwise its line is forgotten. The line is the curved EBL's own,
// where the chart mouse finds its handles. Main thread only.

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"
#include "overlay/navtools/CEBLManager.h"

namespace korvan::overlay {

class ProgramForCurvedEbl {
public:
    virtual ~ProgramForCurvedEbl() = default;
    virtual CEBLManager& CurvedEbl() = 0;
    // Some sensor input arrived lately (or replay stepping is on) and own ship is known.
    virtual bool OwnShipCurrent() const = 0;
    virtual double CourseOverGround() const = 0;
    virtual double Heading() const = 0;
    virtual CurvedEblLeadInput LeadInput() const = 0;
};

class CurvedEblLayer final : public LayerPainter {
public:
    explicit CurvedEblLayer(ProgramForCurvedEbl& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;
    const CurvedEblLine& Line() const { return program_.CurvedEbl().line; }

private:
    ProgramForCurvedEbl& program_;
};

}  // namespace korvan::overlay
