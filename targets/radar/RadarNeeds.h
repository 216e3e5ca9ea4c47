#pragma once
// What the radar overlay needs of the program above it: the chart view it lays the echoes on
// and the owner who shows them. The composition root connects both; no method has a default body.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "targets/radar/EchoColours.h"

namespace korvan::targets {

// The chart view, as the overlay switches and colours it. Called from the main window's thread
// and from the radar link's thread; the program carries every call to the main thread.
class ViewForRadar {
public:
    virtual ~ViewForRadar() = default;
    // Switches the echoes on the view on or off; the chart is redrawn by RedrawChart.
    virtual void ShowRadarOverlay(bool on) = 0;
    // Redraws the chart (the view's BeginUpdate then EndUpdate).
    virtual void RedrawChart() = 0;
    // Main window's thread only: the chart colour RADHI (high) or RADLO; none while the view has no colour table.
    virtual std::optional<EchoRgb> RadarColour(bool high) const = 0;
    virtual int32_t ColourScheme() const = 0;
};

// The view's owner: told after every render attempt, from the draw thread. `drawn`: new echoes
// were composed; `newScene`: the first attempt after a newly drawn chart scene.
class OwnerForRadar {
public:
    virtual ~OwnerForRadar() = default;
    virtual void EchoesRendered(bool drawn, bool newScene) = 0;
};

// (code, stage, error, reserved, text): the link states 7 connecting, 5 a start-up step failed,
// 6 could not connect, 0 connected, 8 stand-by, 1 connection lost.
using RadarStatusCallback = std::function<void(int32_t code, int32_t stage, int32_t error, int32_t, const std::string&)>;

}  // namespace korvan::targets
