/*
 * Maps the two slider positions to the echo flags, the stored setting and the transparency; the
 * colour position also picks the scale.
 */
#include "mainwindow/loop/RadarEchoLook.h"

namespace korvan::mainwindow::loop {

RadarEchoLook RadarEchoLookOf(int colourPosition, int transPosition, bool paperChartSymbols)
{
    constexpr int32_t kFirstStep = 4;       // the slider's "4"
    constexpr int32_t kDimmerExtra = 2;     // "Rd" and "Lo" take two steps more
    constexpr float kHiStep = 0.1f, kOtherStep = 0.05f;
    RadarEchoLook look;
    look.multiColour = paperChartSymbols && colourPosition == kEchoRd;
    look.highColours = colourPosition == kEchoHi;
    look.transpSetting = transPosition + kFirstStep;
    if (colourPosition == kEchoHi) {
        look.transparency = float(look.transpSetting) * kHiStep;
    } else {
        // The stored setting includes these extra steps: positions 0..6 give 6..12 and
        // transparency 0.3..0.6, against 4..10 and 0.4..1.0 at "Hi".
        look.transpSetting += kDimmerExtra;
        look.transparency = float(look.transpSetting) * kOtherStep;
    }
    return look;
}

}  // namespace korvan::mainwindow::loop
