/*
 * Picks the fills for the table page's cells: fixed colours in the day scheme, and in any other
 * scheme colours derived from its window, button face and sample colours.
 */
#include "weatherrouting/window/TableColours.h"

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"

namespace korvan::weatherrouting {

namespace {

// How much of the scheme's colour tints the window colour at dusk and night.
constexpr float kDarkTint = 0.35f;

}  // namespace

// Both returns fill TableColours by position, in the order heading, selected, overLimit, better,
// plain. A field moved in the struct must be moved in both lists.
TableColours RoutingTableColours(const core::DerivedColours& scheme)
{
    if (scheme.scheme == core::kSchemeDay)
        return {QColor(210, 220, 240), QColor(255, 235, 180), QColor(255, 180, 180), QColor(180, 255, 180),
                QColor(255, 255, 255)};
    const core::ColorRef window = scheme.Sys(core::COLOR_WINDOW);
    const auto tinted = [&](core::ColorRef colour) { return core::ToQColor(core::BlendColor(colour, kDarkTint, window)); };
    return {core::ToQColor(scheme.Sys(core::COLOR_BTNFACE)), tinted(scheme.samples.yellow), tinted(scheme.samples.red),
            tinted(scheme.samples.green), core::ToQColor(window)};
}

}  // namespace korvan::weatherrouting
