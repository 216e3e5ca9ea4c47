#pragma once
// The point sets that outside equipment sends through the sentence decoder, drawn on the
// overlay in UINFM, 2 pixels wide, while the display preset is not Standard:
//  - the TriNav point grid (layer "sensor point grid"), while the received-objects time-out
//    runs: rows 1..9 of the TriNav chains; each point with a range lies at its range and true
//    bearing from the TriNav reference position; each row is a polyline through its points and
//    each point gets a small circle;
//  - the position lists (layer "sensor point groups"), while the bearing-link time-out runs:
//    each of blocks 1..23 whose first position is present is a polyline through its present
//    positions, numbered (1-based) at its fifth (or last present) position; then the four single
//    positions are joined.
// A point the equipment left empty (0) is left out of its line rather than drawn at 0, 0. On
// tick passes the points mark their surroundings dirty. Main thread only, inside the pass.

#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

struct SensorPointsForOverlay {
    bool standardPreset = false;  // the display preset is Standard
    bool chainsCurrent = false;   // the received-objects time-out runs
    bool listsCurrent = false;    // the bearing-link time-out runs
};

class ProgramForSensorPoints {
public:
    virtual ~ProgramForSensorPoints() = default;
    virtual SensorPointsForOverlay SensorPoints() const = 0;
};

inline constexpr int kSensorGridRows = 9;
inline constexpr int kSensorGridColumns = 9;
inline constexpr int kSensorGroups = 23;
inline constexpr int kSensorGroupPoints = 5;
inline constexpr int kSensorFinalLineFirst = 120;  // entries 120..123
inline constexpr int kSensorFinalLinePoints = 4;

class SensorPointGridLayer final : public LayerPainter {
public:
    explicit SensorPointGridLayer(const ProgramForSensorPoints& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const ProgramForSensorPoints& program_;
};

class SensorPointGroupsLayer final : public LayerPainter {
public:
    explicit SensorPointGroupsLayer(const ProgramForSensorPoints& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const ProgramForSensorPoints& program_;
};

}  // namespace korvan::overlay
