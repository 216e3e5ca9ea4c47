#pragma once
// The lines of position (LOPs) of the maritime calculation window on the chart: three bearing
// lines (slots 0..2) and three range circles (slots 3..5), each with its label and, on the chart
// image, the time of the observation. Set 0 draws the first six slots into the chart image with
// 2-pixel lines; set 6 draws slots 6..11 (shown while the same slot of the first set is in use)
// on the overlay with 3-pixel lines and marks them dirty. The screen end points of every LOP
// drawn are kept for the chart mouse to pick and drag. Colour NINFO. Main thread only.

#include <QPainter>
#include <QString>

#include <array>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

inline constexpr int kLopSlots = 12;
inline constexpr int kLopsShown = 6;

struct LopSlot {
    ce::GeoPoint start{};
    ce::GeoPoint end{};
    float directionRad = 0.0f;  // bearing lines: the chevron's direction
    bool circleFlag = false;    // bearing lines: a small circle at the start instead of a chevron
    bool InUse() const { return start.lat != 0 && end.lat != 0; }
};

struct LinesOfPositionInput {
    std::array<LopSlot, kLopSlots> lop{};
    std::array<bool, kLopsShown> shown{};       // ckLop1..ckLop6
    std::array<QString, kLopsShown> labels;     // edText1..edText6
    std::array<QString, kLopsShown> times;      // edTime1..edTime6 (" 12:34")
    bool extend = false;                        // ckExtendLop: bearing lines run edge to edge
};

class LinesOfPosition {
public:
    // `set` is 0 (chart image) or 6 (overlay); `pan` is added to every screen point.
    void DrawLinesOfPosition(QPainter& canvas, int set, QPoint pan, const chartview::MapView& view,
                             const PrimitiveContext& context, const LinesOfPositionInput& input);

    // Picking points of each slot, client pixels without the pan offset.
    std::array<QPoint, kLopSlots> starts{};
    std::array<QPoint, kLopSlots> ends{};
};

// Whether set `set` draws the LOP of row `k` (0..5): the row's line is in use and ticked.
bool LineOfPositionDrawn(const LinesOfPositionInput& input, int set, int k);
// Whether set `set` draws any LOP.
bool AnyLineOfPositionDrawn(const LinesOfPositionInput& input, int set);

// " 12:34" becomes " 1234": the fourth character (the colon) taken out.
QString LopTimeText(const QString& edited);

}  // namespace korvan::overlay
