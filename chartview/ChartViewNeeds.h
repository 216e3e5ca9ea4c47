#pragma once
// What a chart view needs of the chart manager that owns it. The chart manager implements this
// and hands itself to each view it initialises (MapView::SetMapManager); tests pass their own.

#include <cstdint>
#include <utility>
#include <vector>

namespace korvan::chartview {

class MapView;

class MapManagerForView {
public:
    virtual ~MapManagerForView() = default;
    // Switches the view's presentation to "S52" (true) or "C-Map" (false); true on success.
    virtual bool SwitchPresentation(MapView& view, bool s52) = 0;
    // Reloads the presentations of every view with the two sizes.
    virtual void SetPresentationSize(int32_t first, int32_t second) = 0;
    // Switches every view to the colour scheme (0..4); true on success.
    virtual bool SetColourScheme(int32_t scheme, int32_t flag) = 0;
    // 0 or 1: every unlock redraws; 2: redraw only while own ship is off the view; 3: none.
    virtual int32_t RedrawMode() const = 0;
    virtual void SetRedrawMode(int32_t mode) = 0;
    // The monitor calibration: whether it is on, and the calibrated (token, COLORREF) pairs of
    // a scheme (token -1: not calibrated).
    virtual bool CalibrationOn() const = 0;
    virtual std::vector<std::pair<int32_t, uint32_t>> CalibratedTable(int32_t scheme, int32_t nonS52) const = 0;
};

}  // namespace korvan::chartview
