#pragma once
// The scale panels of the tool bars (ZoomPanel, ZoomPanel2): the displayed scale, and by colour
// and hint whether the chart at the reference point (own ship while the chart follows it, else
// the view centre) is shown in its compilation scale, overscaled, or whether there is no chart.
// While the mouse rests on a panel it offers to set the compilation scale. This works out what
// the panels show; the main window paints it.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::chartmanager {

// What the panels read of the view, the legend and the scale bands.
struct ScalePanelReading {
    uint32_t compilationScale = 0;   // at the reference point; 0 when no chart is there
    uint32_t bandScale = 0;          // the selected scale band's scale, used when there is none
    uint32_t DisplayedScale = 0;      // the main view's scale denominator
    bool atOwnShip = false;          // the reference point is own ship (AutoBtn down)
    int32_t status = 0;              // 1 overscale, 0 compilation scale, -1 smaller; others keep the look
    bool chartShown = false;         // a legend entry has its chart on the screen
};

enum class ScalePanelColours {
    Unchanged,
    Plain,              // button face, window text
    Hover,              // button face, the hover text colour
    Overscale,          // overscale background and text
    CompilationScale,   // compilation-scale background and text
};

struct ScalePanelLook {
    bool raised = false;                  // the hover form's raised bevel, else lowered
    ScalePanelColours colours = ScalePanelColours::Unchanged;
    std::optional<std::string> hint;      // written only by the hover call
    std::string text;                     // both panels' caption
    bool overscaleShown = false;          // OverscaleShown afterwards
};

// The panels' look for one update; `overscaleShown`: OverscaleShown before it.
ScalePanelLook UpdateZoomPanelLook(bool hover, const ScalePanelReading& reading, bool overscaleShown);

// "1:25000" below one million, "1:2M" (whole millions, rounded down) from there up.
std::string ScalePanelText(uint32_t scale);

}  // namespace korvan::chartmanager
