#pragma once
// The chart loading window's colours for bad, warning and good states: light red, yellow and
// green behind window text by day; the system window colours at dusk and night, where light
// colours would dazzle.

#include <QColor>
#include <QPalette>

namespace korvan::chartloading {

struct StatusColours {
    QColor BadTextColour;
    QColor BadBackColour;
    QColor WarnTextColour;
    QColor WarnBackColour;
    QColor GoodTextColour;
    QColor GoodBackColour;
};

// Palette number 1 is day; higher numbers are dusk and night.
inline StatusColours StatusColoursFor(int paletteNumber, const QPalette& system)
{
    const QColor text = system.color(QPalette::WindowText);
    if (paletteNumber > 1) {
        const QColor ground = system.color(QPalette::Window);
        return {text, ground, text, ground, text, ground};
    }
    return {text, QColor(0xFF, 0xB4, 0xB4), text, QColor(0xFF, 0xFF, 0xB4), text, QColor(0xB4, 0xFF, 0xB4)};
}

}  // namespace korvan::chartloading
