#pragma once
// The two electronic bearing lines (EBL) and two variable range markers (VRM) the operator sets
// in their panels: bearing or range, and an origin that is own ship unless offset to a chart
// position. The panel handlers and the keypad write them; the overlay draws them.

#include <QPoint>

#include <array>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::overlay {

struct BearingLineMarker {
    double bearingDeg = 0.0;      // true, 0..360
    bool offsetOrigin = false;    // the line starts at `origin`, not at own ship
    ce::GeoPoint origin{};
    QPoint originClient{};        // `origin` on the main view when it was set, client pixels
};

struct RangeRingMarker {
    double rangeNm = 0.0;         // not negative
    bool offsetOrigin = false;    // the ring is centred on `origin`, not on own ship
    ce::GeoPoint origin{};
    QPoint originClient{};        // `origin` on the main view when it was set, client pixels
};

// The marker the keypad's offset key and knobs act on; the numbers are the program's own.
enum class ActiveMarker : int { None = 0, Ebl1 = 1, Ebl2 = 2, Vrm1 = 3, Vrm2 = 4 };

struct BearingRangeMarkers {
    std::array<BearingLineMarker, 2> ebl{};
    std::array<RangeRingMarker, 2> vrm{};
    ActiveMarker active = ActiveMarker::None;
};

}  // namespace korvan::overlay
