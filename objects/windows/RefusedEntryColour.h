#pragma once
// The ground of a position edit or cell whose text is refused (a latitude beyond a pole): the
// colour scheme's red over the window colour, pale red by day and a dark red at night.

#include <QColor>

#include "core/colours/ColourScheme.h"

namespace korvan::objects {

inline QColor RefusedEntryColour()
{
    const core::DerivedColours& colours = core::CurrentColours();
    return core::ToQColor(core::BlendColor(colours.samples.red, 0.3f, colours.Sys(core::COLOR_WINDOW)));
}

}  // namespace korvan::objects
