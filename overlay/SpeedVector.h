#pragma once
// Course and speed vectors: a dashed line from a position to where the course and speed take
// it in the vector time, or for own ship in a turn (with the curved-vector option) a dashed arc
// of the predicted turn rasterised straight into the overlay bitmap. Main thread only.

#include <QImage>

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayCanvas.h"

namespace korvan::overlay {

// Own ship's values the vector reads; rate of turn is written (halved when the vector turns
// curved).
struct VectorOwnShip {
    int vectorMinutes = 6;
    float speedOverGround = 0.0f;  // knots
    float displayHeading = 0.0f;   // degrees
    float* rateOfTurn = nullptr;   // degrees per minute, negative to port; the docking display's smoothed value
};

// Kinds of DrawSpeedVector besides the target table's: own ship and the emphasised targets.
inline constexpr int kVectorOwnShip = -1;
inline constexpr int kVectorStreamer = 8;
inline constexpr int kVectorEmphasisedFrom = 20;
inline constexpr uint8_t kAisClassB = 2;

// One vector of own ship (kind < 0) or a target (kind from the target table, 20 and above for
// emphasised targets), from `position` along `courseDeg` at `speedKn`; `pan` is added to every
// screen point. `aisSubtype` is the target's (2 = class B).
void DrawSpeedVector(OverlayCanvas& on, const VectorOwnShip& own, int kind, uint8_t aisSubtype, const ce::GeoPoint& position,
                     double courseDeg, double speedKn, QPoint pan);

// A dashed arc of radius `radius` pixels between bearings A and B (degrees 0-360), starting at
// circle point (x, y), counter-clockwise when `ccw`; thickness 1..3; written into the pixels.
void DrawDashedArc(QImage* bitmap, int x, int y, bool ccw, int thickness, Colour colour, double bearingA, double bearingB,
                   int radius);

// One pixel of a 24- or 32-bit scan line (blue, green, red); nothing for other formats or a
// missing line.
void SetBitmapPixel(int bitsPerPixel, uint8_t* scanLine, int x, Colour colour);

}  // namespace korvan::overlay
