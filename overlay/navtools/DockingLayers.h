#pragma once
// The docking display's two overlay layers. Anchor drop planning (the first layer): while the
// docking window holds the anchor for moving (anchor watch page, Move down), the cursor's chart
// position becomes the anchor position and the swing circle and anchor symbol are drawn there
// in UINFB, DNGHL while own ship is outside the circle. Docking data (with own ship): while the
// anchor watch is on and the anchor is not being moved, the anchor watch is checked and the
// swing circle drawn around the anchor, in DNGHL while its alarm is set; nothing without an
// own position. Main thread only,
// inside the overlay pass.

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

struct DockingForOverlay {
    bool anchorBeingMoved = false;  // the window shows its anchor watch page with Move down and holds the anchor
    int anchorMode = 0;             // [AnchorGuard] anchor_mode; 1 or more: the watch is on
    ce::GeoPoint anchor{};
    double radiusNm = 0.0;          // the swing circle
    bool alarm = false;             // own ship swings outside the circle
    bool ownPositionValid = false;  // the watch is checked only from a known own position
};

class ProgramForDockingLayers {
public:
    virtual ~ProgramForDockingLayers() = default;
    virtual DockingForOverlay Docking() const = 0;
    virtual void CheckAnchorWatch() = 0;
    virtual void MoveAnchorTo(const ce::GeoPoint& position) = 0;
};

class DockingLayers {
public:
    explicit DockingLayers(ProgramForDockingLayers& program) : program_(program) {}
    LayerPainter& Planning() { return planning_; }
    LayerPainter& Data() { return data_; }

private:
    struct PlanningStep final : LayerPainter {
        explicit PlanningStep(DockingLayers& owner) : owner(owner) {}
        void Paint(OverlayCanvas& on, bool) override { owner.PaintPlanning(on); }
        DockingLayers& owner;
    };
    struct DataStep final : LayerPainter {
        explicit DataStep(DockingLayers& owner) : owner(owner) {}
        void Paint(OverlayCanvas& on, bool) override { owner.PaintDockingData(on); }
        DockingLayers& owner;
    };
    void PaintPlanning(OverlayCanvas& on);
    void PaintDockingData(OverlayCanvas& on);
    void DrawCircle(OverlayCanvas& on, const DockingForOverlay& d, bool withSymbol);

    ProgramForDockingLayers& program_;
    PlanningStep planning_{*this};
    DataStep data_{*this};
};

}  // namespace korvan::overlay
