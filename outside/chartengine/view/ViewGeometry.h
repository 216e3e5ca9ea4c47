#pragma once
// The figures and clamps of a chart view's geometry: screen pixel density, the screen's
// centred coordinates, the latitude and scale clamps and the walk that keeps the view inside
// the world.

#include <QPoint>
#include <QSize>
#include <cstdint>

#include "outside/chartengine/view/Projection.h"

namespace ce {

// 85 degrees as a GeoPoint latitude: MulDiv(85, 0x40000000, 90).
inline constexpr int32_t kLatitude85 = 0x3C71C71C;
// The equator's length, metres.
inline constexpr double kEquatorMetres = 40075016.68557849;
inline constexpr double kMetresPerInch = 0.0254;

// Windows' MulDiv: a * b / c rounded half away from zero, -1 when c is 0.
int32_t mulDiv(int32_t a, int32_t b, int32_t c);

// Pixel density of a screen taken as 323.8 mm wide: MulDiv(width, 10000, 3238).
int32_t defaultPixelsPerMetre(int32_t screenWidthPixels);
// floor(width / (aspectWidth * g * 0.0254)), g = sqrt(diagonal^2 / (aspectWidth^2 + aspectHeight^2)).
int32_t screenPixelDensity(double diagonalInches, double aspectWidth, double aspectHeight, int32_t widthPixels);

// A client-area pixel to the centred point (x - width/2, height/2 - y) and back (halves by
// arithmetic shift).
QPoint clientToCentred(QPoint pixel, QSize client);
QPoint centredToClient(QPoint centred, QSize client);

struct ViewLimits {
    int32_t latitudeLimit = 0;  // GeoPoint units; 0 = none
    int32_t minScale = 25;
    int32_t maxScale = kMaxProjectionScale;
    bool keepInsideWorld = true;
};

// Clamps a view's projection record for a client area of the given size:
//  1. the centre latitude to +-latitudeLimit (when set);
//  2. the scale to minScale..maxScale;
//  3. with keepInsideWorld, moves the centre until no edge of the view lies beyond 85 degrees
//     (keepInsideWorld below);
//  4. above scale 10000000, when the smaller client side shows more ground than the parallel
//     of the centre is long, the scale becomes equator / (side in screen metres) (truncated,
//     not above maxScale) and the centre latitude 0.
void clampViewParameters(ProjectionInit& rec, const ViewLimits& limits, QSize client);

// Step 3 above: walks the centre latitude towards the equator by the amount the view's north
// (or south) edge passes 85 degrees, until neither edge does. Leaves the record unchanged when
// a correction would take the centre itself beyond 85 degrees.
void keepInsideWorld(ProjectionInit& rec, QSize client);

}  // namespace ce
