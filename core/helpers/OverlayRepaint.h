#pragma once
// Requests to the chart painter: any part of the program asks for a new overlay by setting
// OverlayRepaintPending with a reason code, and grows the region to repaint with
// AddOverlayDirtyRect. The painter repaints, then clears both flags. Main thread only.

#include <cstdint>

namespace korvan::core {

extern bool OverlayRepaintPending;
extern int32_t OverlayRepaintReason;

// Asks for a new overlay for the reason given.
void RequestOverlayRepaint(int32_t reason);

struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

extern PixelRect OverlayDirtyRect;
extern bool OverlayDirtyRectValid;

// The first rectangle is stored as given; later ones grow the union, clamped to the screen.
void AddOverlayDirtyRect(const PixelRect& rect);

}  // namespace korvan::core
