/*
 * Gives each overlay layer a readable name for the log, looked up by the layer's place in the
 * drawing order.
 */
#include "overlay/OverlayLayers.h"

namespace korvan::overlay {

namespace {

// Matched to OverlayLayer by position alone: a layer inserted or moved in the enum needs the same
// change here, or later names shift. Too many names do not compile, but a missing one leaves an
// empty name at the end.
constexpr std::array<std::string_view, kOverlayLayerCount> kLayerNames{
    "anchor drop planning", "selected tide station", "tidal streams and tide stations", "curved EBL",
    "route controller display", "bearing tool end points", "cursor bearing and distance", "own-ship vector end",
    "bearing tool", "radar bearing line", "camera line and sector", "EBLs", "VRMs", "search and rescue pattern",
    "selected bearing", "selected line of position", "lines of position", "measuring line", "cross-bearing point",
    "manual update geometry", "rubber band", "moved waypoint", "route warning panel", "edited line", "object shape",
    "placed symbol", "index-line preview", "chart-position link mark", "route position markers", "live own track",
    "three-dimensional navigation data", "sensor point grid", "sensor point groups", "chart lights",
    "AIS activation range ring", "targets", "rendezvous points", "light labels", "wheel-over mark", "tide texts",
    "hovered course label", "own-ship danger-check area", "second position", "own ship", "heading line ends",
    "own-ship vector and lines", "inspected chart object", "radar cursor", "mariner objects", "route library preview",
    "waypoint alternatives", "weather values"};

}  // namespace

// Layer 31 reads entry 30, "three-dimensional navigation data". Values outside 1 to 52 give
// "unknown layer" rather than reading past the array.
std::string_view LayerName(OverlayLayer layer)
{
    const int index = int(layer) - 1;
    return index >= 0 && index < kOverlayLayerCount ? kLayerNames[size_t(index)] : std::string_view("unknown layer");
}

}  // namespace korvan::overlay
