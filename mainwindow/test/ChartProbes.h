#pragma once
// Pixel probes of the chart box tests: a probe colour near a point, and the main view switched
// to a colour scheme before the chart is repainted.

#include <QImage>
#include <gtest/gtest.h>

#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/OverlayFrame.h"

namespace korvan::mainwindow::test {

// Whether a pixel of `colour` lies within `r` (both axes) of `p`.
inline bool ProbeNear(const QImage& image, QPoint p, int r, overlay::Colour colour)
{
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (image.valid(p + QPoint(dx, dy)) && image.pixelColor(p + QPoint(dx, dy)) == overlay::ToQColor(colour))
                return true;
    return false;
}

// The view's scene in an engine colour scheme (ce::kDayBright, ce::kNight...); false when it did
// not arrive.
inline bool ShowScheme(chartview::test::ViewHarness& harness, int32_t scheme)
{
    harness.view.BeginUpdate();
    harness.view.SetPalette(scheme);
    harness.view.EndUpdate();
    return harness.waitForScene();
}

}  // namespace korvan::mainwindow::test
