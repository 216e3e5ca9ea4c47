/*
 * Gathers repaint requests in shared globals: a later reason replaces the earlier one, while
 * rectangles merge into one bounding box.
 */
#include "core/helpers/OverlayRepaint.h"

#include <algorithm>

#include "core/startup/StartupState.h"

namespace korvan::core {

bool OverlayRepaintPending = false;
int32_t OverlayRepaintReason = 0;
PixelRect OverlayDirtyRect{};
bool OverlayDirtyRectValid = false;

void RequestOverlayRepaint(int32_t reason) {
    OverlayRepaintPending = true;
    OverlayRepaintReason = reason;
}

void AddOverlayDirtyRect(const PixelRect& rect) {
    if (!OverlayDirtyRectValid) {
        OverlayDirtyRect = rect;
        OverlayDirtyRectValid = true;
        return;
    }
    PixelRect& r = OverlayDirtyRect;
    // The clamp covers the stored edge too: a first left of -20 joined with 5 becomes 0, not -20.
    r.left = std::max(0, std::min(r.left, rect.left));
    r.top = std::max(0, std::min(r.top, rect.top));
    r.right = std::min(ScreenWidth, std::max(r.right, rect.right));
    r.bottom = std::min(ScreenHeight, std::max(r.bottom, rect.bottom));
}

}  // namespace korvan::core
