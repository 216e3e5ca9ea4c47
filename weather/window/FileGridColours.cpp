/*
 * Picks the back and text colours of a list row from the scheme by forecast age, then darkens the
 * back of odd rows.
 */
#include "weather/window/FileGridColours.h"

#include <algorithm>

#include "core/colours/ColourScheme.h"

namespace korvan::weather {

namespace {

enum AgeState { kCurrent = 0, kAgeing = 1, kOutdated = 2 };

QColor Shaded(const QColor& c)
{
    // QColor treats a negative component as an invalid colour, so 5 less the shade becomes 0.
    return QColor(std::max(c.red() - kOddRowShade, 0), std::max(c.green() - kOddRowShade, 0),
                  std::max(c.blue() - kOddRowShade, 0));
}

}  // namespace

RowColours ForecastRowColours(int ageState, int row, const core::DerivedColours& scheme)
{
    RowColours out;
    switch (ageState) {
    case kOutdated: out = {core::ToQColor(scheme.OutdatedRowFace), core::ToQColor(scheme.Sys(core::COLOR_WINDOWTEXT))}; break;
    case kAgeing: out = {core::ToQColor(scheme.AgeingRowFace), core::ToQColor(scheme.AgeingRowText)}; break;
    default: out = {core::ToQColor(scheme.CurrentRowFace), core::ToQColor(scheme.CurrentRowText)}; break;
    }
    // The header is row 0, so the first forecast row is a shaded one.
    if (row % 2 == 1) out.back = Shaded(out.back);
    return out;
}

}  // namespace korvan::weather
