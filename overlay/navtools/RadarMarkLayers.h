#pragma once
// The radar's own marks on the overlay: the radar bearing line (the bearing the radar sends,
// 1600 pixels from own ship, or reversed from the picked point while the calculator takes its
// bearings from there; dash-dot-dot, DNGHL) and the radar cursor mark (a cross of +-20 pixels
// where the radar's cursor lies, from the radar antenna, target colour; none within 15 pixels of
// own ship). Main thread only, inside the overlay pass.

#include "overlay/OverlayLayerTable.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::overlay {

struct RadarMarksForOverlay {
    int bearingUpdateCounter = 0;     // 10 after each radar bearing, counted down; 0: none shown
    double bearingDeg = 0;            // degrees true
    int calculatorMode = 0;           // 7..9: the line runs back from the picked point
    QPoint pickedPoint;               // chart-image pixels
    uint32_t cursorRangeHundredths = 0;  // 1/100 NM; 0: no cursor
    double cursorBearingDeg = 0;      // degrees true from the antenna
    ce::GeoPoint antenna{};
};

class ProgramForRadarMarks {
public:
    virtual ~ProgramForRadarMarks() = default;
    virtual RadarMarksForOverlay RadarMarks() const = 0;
};

class RadarBearingLineLayer final : public LayerPainter {
public:
    explicit RadarBearingLineLayer(const ProgramForRadarMarks& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    const ProgramForRadarMarks& program_;
};

class RadarCursorLayer final : public LayerPainter {
public:
    explicit RadarCursorLayer(const ProgramForRadarMarks& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

    static constexpr int kNearOwnShip = 15;  // pixels in x and y
    static constexpr int kHalfCross = 20;

private:
    const ProgramForRadarMarks& program_;
};

}  // namespace korvan::overlay
