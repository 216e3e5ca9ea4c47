#pragma once
// How the radar overlay's two sliders become the echo colours and their transparency.

#include <cstdint>

namespace korvan::mainwindow::loop {

// Positions of the echo colour slider.
enum RadarEchoColours : int { kEchoRd = 0, kEchoLo = 1, kEchoHi = 2 };

struct RadarEchoLook {
    bool multiColour = false;  // [MenuSetup] radar_multicol: several colours (paper-chart symbols at "Rd")
    bool highColours = false;  // [Setup] radar_hicol: the colours for high intensity ("Hi")
    int32_t transpSetting = 4; // [Setup] radar_transp as stored
    float transparency = 0.4f; // 0..1, to the radar manager
};

// `colourPosition` 0..2 ("Rd", "Lo", "Hi"), `transPosition` 0..6 ("4".."10").
RadarEchoLook RadarEchoLookOf(int colourPosition, int transPosition, bool paperChartSymbols);

}  // namespace korvan::mainwindow::loop
