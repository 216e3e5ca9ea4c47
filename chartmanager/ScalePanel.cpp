/*
 * Works out the text, colours and hint of the scale panel from one reading, without keeping state.
 * Under the mouse, a displayed scale that differs from the chart's own gives an offer to switch to
 * that scale. Otherwise the panel shows the displayed scale, with its look chosen by the status.
 */
#include "chartmanager/ScalePanel.h"

#include "core/helpers/Formatting.h"

namespace korvan::chartmanager {

namespace {

constexpr uint32_t kMillion = 1000000;
// With one decimal, a factor of 1.04 would read as x1.0, as if there were no overscale.
constexpr double kTwoDecimalsBelow = 1.1;

}  // namespace

std::string ScalePanelText(uint32_t scale)
{
    // Whole millions only, cut and not rounded: 999999 gives "1:999999" and 2500000 gives "1:2M".
    return scale < kMillion ? core::FormatText("1:%u", scale) : core::FormatText("1:%uM", scale / kMillion);
}

ScalePanelLook UpdateZoomPanelLook(bool hover, const ScalePanelReading& r, bool overscaleShown)
{
    const uint32_t c = r.compilationScale != 0 ? r.compilationScale : r.bandScale;
    const uint32_t d = r.DisplayedScale;
    const char* place = r.atOwnShip ? "at own ship" : "at centre";
    ScalePanelLook look;
    look.overscaleShown = overscaleShown;
    if (hover && c != d) {
        look.raised = true;
        look.colours = ScalePanelColours::Hover;
        if (c == 0) {
            look.hint = std::string();
        } else if (c > d && d != 0) {
            const double x = double(c) / double(d);
            look.hint = core::FormatText(x < kTwoDecimalsBelow ? "Overscale x%.2f %s. Click to set to compilation scale 1:%u"
                                                     : "Overscale x%.1f %s. Click to set to compilation scale 1:%u",
                               x, place, c);
        } else {
            look.hint = core::FormatText("Click to set to compilation scale %s 1:%u", place, c);
        }
        look.text = ScalePanelText(c);
        return look;
    }
    // The caller's overscale state passes through only in the hover branch; here status 1 alone
    // sets it.
    look.overscaleShown = false;
    std::string hint;
    switch (r.status) {
    case -1:
    case 0:
        look.colours = !r.chartShown || r.status == -1 ? ScalePanelColours::Plain : ScalePanelColours::CompilationScale;
        hint = r.chartShown ? core::FormatText("Chart in compilation scale %s", place) : core::FormatText("No chart %s", place);
        break;
    case 1:
        look.colours = ScalePanelColours::Overscale;
        look.overscaleShown = true;
        hint = r.chartShown ? core::FormatText("Chart in compilation scale %s. Overscaled chart on screen", place)
                            : core::FormatText("No chart %s. Overscaled chart on screen", place);
        break;
    default:
        break;
    }
    // With the mouse over the panel, this point is reached only when both scales are equal.
    if (hover && !hint.empty()) look.hint = hint;
    look.text = ScalePanelText(d);
    return look;
}

}  // namespace korvan::chartmanager
