#pragma once
// Drawing the rendezvous points over the chart: for each point in view the rendezvous symbol
// (two arrowheads, the left one pointing back for an oncoming target, in a circle) turned to
// the route's course, a focus frame on its target, and for the hover, dragged or shown target
// the label with its name, time to go and the own speed. Main thread only.

#include <QColor>
#include <QRect>

#include <array>
#include <cstdint>

class QPainter;

namespace korvan::targets {

class RDVManager;

// What the drawing takes of the main chart view and the display settings.
struct RendezvousLook {
    QRect view;                          // the main chart view's pixels: points outside are not drawn
    double symbolScale = 1000.0;         // the view's symbol scale S (1000 = one pixel per unit)
    double fontScale = 1.0;              // the display's font scale
    std::array<QColor, 8> palette{};     // the target colour palette of the display settings
    QColor defaultColour;                // the default target colour
    QColor background;                   // the window background behind the labels
    int32_t shownTarget = -1;            // the slot of the visible target window; -1 none
};

// The colour index of a marked target: its group's (0 to 3, 1 to 2, 2 to 5, 3 to 7), or the
// target's own colour index when that is not 3. Index 3 and indexes outside 0..7 mean the
// default colour.
int RendezvousColourIndex(int32_t group, uint8_t targetColour);

// Draws every point of `rdv`; the offsets are added to the targets' screen positions.
void PaintRendezvous(const RDVManager& rdv, QPainter& canvas, int xOffset, int yOffset, const RendezvousLook& look);

}  // namespace korvan::targets
