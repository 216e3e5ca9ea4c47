#pragma once
// The overlay layers of the targets: the AIS activation range ring around own ship and the
// target loop, which refreshes each occupied slot's screen point, CPA, TCPA and bow-crossing
// values, chooses how it is painted, counts the slots for the target buffer warnings and notices
// filtered targets in view. Main thread only, inside the overlay pass.

#include "overlay/OverlayLayerTable.h"
#include "overlay/targets/ProgramForTargetPainting.h"

namespace korvan::overlay {

class AisActivationRingLayer final : public LayerPainter {
public:
    explicit AisActivationRingLayer(ProgramForTargetPainting& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForTargetPainting& program_;
};

class TargetsLayer final : public LayerPainter {
public:
    explicit TargetsLayer(ProgramForTargetPainting& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

    // Occupied slots counted by the last pass.
    int LastCount() const { return previousCount_; }
    // A target hidden by a display filter lay in the chart area in the last pass.
    bool HiddenTargetInView() const { return hiddenInView_; }

    // Buffer warning thresholds: full at 1960 occupied slots, near full above 95 % of it.
    static constexpr int kBufferFull = 1960;
    static constexpr int kBufferNearFullAbove = 1862;

private:
    void UpdateBufferAlerts(int count);

    ProgramForTargetPainting& program_;
    int previousCount_ = 0;
    bool hiddenInView_ = false;
};

}  // namespace korvan::overlay
