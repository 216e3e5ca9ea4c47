#pragma once
// The symbols of AIS fixed stations and special AIS stations: the aid-to-navigation symbol with
// its status label and topmark, the real-size outline of a fixed structure, the mobile AtoN,
// the base station, the SAR vessel, the SAR aircraft and helicopter outlines and the
// navigation-light dots of a vessel. Every point given already holds the pan offset; sizes in
// millimetres are multiplied by the frame's pixels per millimetre, or by density / 1000 for the
// painters that take the main view's pixel density (pixels per metre). Main thread only.

#include <QPainter>
#include <QPoint>

#include <array>
#include <cstdint>

#include "overlay/OverlayCanvas.h"

namespace korvan::overlay {

// AtoN flags of the target record.
inline constexpr uint8_t kAtonVirtual = 0x01;   // for a SAR aircraft: rotor-craft
inline constexpr uint8_t kAtonOffPosition = 0x02;

// The status label an AtoN shows; empty for none.
const char* AtonStatusLabel(uint8_t status, uint8_t flags);

// Diamond, centre cross, status label and (emphasised, or virtual in position) the topmark.
void DrawAtonSymbol(OverlayCanvas& on, int x, int y, bool emphasis, uint8_t status, uint8_t flags, uint8_t atonType);
// The north-up real-size outline of a fixed structure; dimensions in metres (511 and 63: not
// available). Nothing when a dimension is not available or the structure is under 9 mm.
void DrawAtonOutline(OverlayCanvas& on, int x, int y, uint16_t a, uint16_t b, uint8_t c, uint8_t d);
// Diamond with crosses, the letter "M" and the status mark (dot, line or drift arrow).
void DrawMobileAtonSymbol(OverlayCanvas& on, int x, int y, uint8_t status, uint8_t flags);
// Diamond with "BS".
void DrawBaseStationSymbol(OverlayCanvas& on, int x, int y);

// Circle with an X inside a triangle whose apex points along `angleRad`; size in pixels.
void DrawSarVesselSymbol(QPoint at, double sizePixels, double angleRad, QPainter* canvas);
// Fixed-wing and rotor-craft outlines turned by `angleRad`; density in pixels per metre.
void DrawSarAircraftSymbol(QPoint at, double densityPerMetre, double angleRad, QPainter* canvas);
void DrawSarHelicopterSymbol(QPoint at, double densityPerMetre, double angleRad, QPainter* canvas);

// Up to four light dots along the heading (degrees, screen): 7 pixels ahead, 1 ahead, 5 astern,
// 13 astern; a light of colour 0 is not drawn. Green lights (`palette.LITGN`) get an outline in
// `palette.OUTLW` first.
void DrawVesselLights(QPoint at, double headingDeg, QPainter* canvas, const std::array<Colour, 4>& lights,
                      const OverlayPalette& palette);

}  // namespace korvan::overlay
