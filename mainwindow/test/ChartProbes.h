#pragma once
// Pixel probes of the chart box tests: a probe colour near a point, the pixels two pictures differ
// in, the main view switched to a chart colour scheme before the chart is repainted, and the
// main window switched to day, dusk or night as the operator switches it.

#include <QComboBox>
#include <QImage>
#include <gtest/gtest.h>

#include "chartview/DaylightMode.h"
#include "chartview/test/ViewFixture.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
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

// How many of every other pixel of every other row differ between two pictures of one size
// (all of them when the sizes differ).
inline int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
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

// The main window in a window scheme as the operator's choice in the Daylight box puts it: the
// box's handler, the chart manager recolouring the chart box's view (done here on the harness
// view, whose manager only records), the view bookkeeping recolouring the windows, and the chart
// repaint taking the overlay's palette from the view. False when the view's scene did not come.
// The window colours are global: the fixtures put the day colours back as a test ends.
inline bool ChooseScheme(TForm1& form, chartview::test::ViewHarness& harness, int windowScheme)
{
    form.Daylight->setCurrentIndex(windowScheme);
    form.DaylightChange(form.Daylight);
    if (!ShowScheme(harness, chartview::ChartSchemeOfDaylightMode(windowScheme))) return false;
    form.ChartViewChanged();
    form.RepaintChart();
    return true;
}

}  // namespace korvan::mainwindow::test
