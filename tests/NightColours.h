#pragma once
// The chart colours of a night scheme for the window tests: a dark background, dim text and a
// dark highlight, red and yellow, as the chart engine's night palette gives them.

#include "core/colours/ColourScheme.h"

namespace korvan::test {

inline core::SourceColours NightChartColours()
{
    core::SourceColours night;
    night.background = 0x0A0A0A;
    night.text = 0x3C5A5A;
    night.highlight = 0x50301A;
    night.red = 0x10105A;
    night.yellow = 0x104A4A;
    return night;
}

}  // namespace korvan::test
