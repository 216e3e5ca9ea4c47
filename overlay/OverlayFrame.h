#pragma once
// The frame values every overlay painter shares: where the chart image sits on the overlay
// bitmap, where own ship and the cursor are on the screen, the chart rotation, the zoom step,
// the screen scale and the overlay colours. Main thread only.
//
// Screen points are chart-image pixels; ApplyPanOffset turns them into overlay-bitmap pixels.
// The area that must reach the screen is the core's overlay dirty rectangle
// (core::AddOverlayDirtyRect).

#include <QColor>
#include <QPoint>

#include <array>
#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::overlay {

// A colour as the colour tables hold it: 0x00BBGGRR.
using Colour = uint32_t;
// The colour that stands for no colour: as a background, no box is drawn.
inline constexpr Colour clNone = 0x1FFFFFFF;
QColor ToQColor(Colour colour);

// The overlay colours, each named by the S-52 colour token it is taken from.
struct OverlayPalette {
    Colour CHGRF = 0x00A0A0A0;  // overlay background while the chart is dragged
    Colour SHIPS = 0x00000000;  // own-ship symbol, outline and lines
    Colour PSTRK = 0x00000000;  // own track
    Colour SYTRK = 0x00808080;  // second position and its track
    Colour NINFO = 0x00007FFF;  // navigation tools, leg labels
    Colour RESBL = 0x00FF0000;  // curved EBL
    Colour ARPAT = 0x0080A000;  // own-ship check ring, targets
    Colour DNGHL = 0x000000FF;  // warnings
    Colour SNDG2 = 0x00000000;  // markers and label texts
    Colour UINFB = 0x00FF0000;  // anchor circle
    Colour UINFM = 0x00FF00FF;  // sensor point sets, kind-8 targets
    Colour PLRTE = 0x000000FF;  // primary route
    Colour APLRT = 0x000080FF;  // secondary route
    Colour target = 0x0080A000; // the target colour: ARPAT or a brightened variant
    // Target symbols: navigation lights, their outline, off-position AtoN, mariner orange.
    Colour LITRD = 0x000000FF;
    Colour LITGN = 0x0000FF00;
    Colour CHWHT = 0x00FFFFFF;
    Colour OUTLW = 0x00000000;
    Colour LITYW = 0x0000FFFF;
    Colour UINFO = 0x000080FF;
    Colour ADINF = 0x0028AAB4;  // yellow areas filled through the area pattern
};
// The overlay colours of a chart colour scheme (ce::ColourScheme) from the engine's colour table.
OverlayPalette PaletteOfScheme(int32_t scheme);

// Scale denominators of the zoom steps 0..20.
inline constexpr std::array<int32_t, 21> kZoomScales{
    1'500,   3'000,   5'000,   7'500,     10'000,    15'000,    22'000,     30'000,     50'000,     75'000,     100'000,
    150'000, 200'000, 300'000, 500'000,   1'000'000, 3'000'000, 10'000'000, 20'000'000, 40'000'000, 100'000'000};
// The first step 0..18 whose scale is not below `scale`; 18 when none.
int ZoomStepForScale(double scale);

struct OverlayFrame {
    QPoint OverlayPanOffset;   // chart image on the overlay bitmap while the chart is dragged
    QPoint OverviewPanOffset;  // the same for the overview window

    // Own-ship screen points (chart-image pixels) and what goes with them.
    QPoint ownShip;
    QPoint secondPosition;
    QPoint conning;
    ce::GeoPoint conningGeo{};
    QPoint vectorEnd;
    ce::GeoPoint vectorEndGeo{};
    QPoint headingLineEnd;
    std::array<QPoint, 2> beamPoints{};
    std::array<QPoint, 6> outline{};  // the ship outline, first point repeated

    QPoint cursor;                 // chart-image pixels
    ce::GeoPoint cursorGeo{};

    float chartRotation = 0.0f;    // degrees; every drawn direction is reduced by it
    int zoomStep = 0;              // 0..20, kZoomScales
    float pixelsPerNm = 0.0f;      // at the main view's current scale
    float displaySizeFactor = 1.0f;
    float pixelsPerMm = 3.7f;      // main view, horizontal, unrounded (3.7 until the view knows it)
    int densityPerMm = 3;          // main view, vertical, whole pixels per millimetre
    int verticalDensity = 3700;    // main view, vertical, pixels per millimetre x 1000 (3700 until the view knows it)
    int colourScheme = 0;          // 0 day, 1 dusk, 2 night
    OverlayPalette palette;

    // True while the own-ship vector is drawn curved (read by the main loop's turn prediction).
    bool curvedVector = false;
    // Set when the chart moved under a route being drawn; the next chart repaint moves the mouse
    // pointer to where the route goes on, and clears it.
    bool placeCursorOnRouteRequested = false;
};

// The overlay-bitmap point of chart-image point (x, y).
QPoint ApplyPanOffset(const OverlayFrame& frame, int x, int y);
inline QPoint ApplyPanOffset(const OverlayFrame& frame, QPoint p) { return ApplyPanOffset(frame, p.x(), p.y()); }

// Marks an area of the overlay bitmap as changed (left, top, right, bottom pixels).
void AddOverlayDirtyRect(int left, int top, int right, int bottom);
// Marks the square of half side `half` around `p`.
void AddDirtyAround(QPoint p, int half);

// A size of `mm` millimetres in whole pixels of the main view's density.
int MmPixels(const OverlayFrame& frame, double mm);

}  // namespace korvan::overlay
