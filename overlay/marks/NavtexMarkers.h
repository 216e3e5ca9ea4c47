#pragma once
// The NAVTEX messages on the chart: an "MSI" box at every position found in a message that the
// NAVTEX window's filter puts on the chart, with the message identifier below it. Read messages
// are drawn first and new or kept ones on top; the message selected in the visible NAVTEX window
// is drawn last, highlighted (window-coloured box and label). Kept messages take mariner colour 2,
// read ones the grey-text colour, new ones mariner colour 6. Markers outside the chart area are
// left out, each position tested alone. Main thread only (chart-layer pass).

#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

struct NavtexMarkerMessage {
    QString identifier;                   // up to 5 characters
    bool kept = false;                    // the operator kept it
    bool read = false;                    // it was selected in the NAVTEX window
    bool onChart = false;                 // the NAVTEX window's filter shows it on the chart
    ce::GeoPoint position{};              // first position; latitude 0: none
    std::vector<ce::GeoPoint> positions;  // further positions; when present, each is marked
};

struct NavtexMarkerColours {
    Colour kept = 0;      // mariner colour 2
    Colour read = 0;      // clGrayText
    Colour fresh = 0;     // mariner colour 6
    Colour window = 0;    // clWindow
};

struct NavtexMarkerView {
    const chartview::MapView& view;
    QRect chartArea;
    float pixelsPerMm = 3.7f;
    NavtexMarkerColours colours;
    int selected = -1;    // the row the visible NAVTEX window has selected; -1 none or hidden
};

// The markers of rows 0..299 of `messages` (further rows are not looked at).
void PaintNavtexMarkers(QPainter* canvas, const std::vector<NavtexMarkerMessage>& messages, const NavtexMarkerView& on);

// The "MSI" box centred on (x, y): solid 2-pixel outline and text in `colour`, a window-coloured
// fill when highlighted.
void DrawMsiBox(QPainter& canvas, int x, bool highlighted, Colour colour, int y, Colour window, float pixelsPerMm);

}  // namespace korvan::overlay
