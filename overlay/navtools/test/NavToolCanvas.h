#pragma once
// A navigation tool painter's surroundings in the overlay tests: an empty chart view of 400 x 400
// pixels at 1:30000, a white overlay bitmap and distinct colours.

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay::test {

inline constexpr Colour kToolColour = 0x00FF00FF;  // magenta

class NavToolCanvasTest : public ::testing::Test {
protected:
    static constexpr ce::GeoPoint kCentre{-910000000, 457000000};

    NavToolCanvasTest()
    {
        harness.start(nullptr, kCentre, 30000);
        frame.palette.NINFO = kToolColour;
        frame.zoomStep = 7;
        bitmap.fill(Qt::white);
    }

    OverlayCanvas On(QPainter& canvas) { return {bitmap, canvas, harness.view, frame, {1.0f, 0.0f, area, 0, 0}}; }

    // The screen point of the position at `rangeNm` and `bearingDeg` from `from`.
    QPoint ScreenAt(const ce::GeoPoint& from, double bearingDeg, double rangeNm) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(from, p, bearingDeg * M_PI / 180.0, rangeNm);
        QPoint s;
        EXPECT_TRUE(harness.view.GeoToScreen(p, s));
        return s;
    }
    bool IsTool(QPoint p) const { return bitmap.valid(p) && bitmap.pixelColor(p) == ToQColor(kToolColour); }
    // Whether a tool pixel lies within `r` of `p`.
    bool Near(QPoint p, int r = 2) const
    {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (IsTool(p + QPoint(dx, dy))) return true;
        return false;
    }
    // One pass of `layer` over a white bitmap.
    void Paint(LayerPainter& layer, bool tick = false)
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        layer.Paint(on, tick);
    }
    // Pixels of `colour` in `area`.
    int Inked(Colour colour, QRect area) const
    {
        int n = 0;
        area = area.intersected(bitmap.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += bitmap.pixelColor(x, y) == ToQColor(colour);
        return n;
    }
    int ToolPixels() const
    {
        int n = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) n += IsTool({x, y});
        return n;
    }

    chartview::test::ViewHarness harness{QSize(400, 400)};
    QImage bitmap{400, 400, QImage::Format_RGB32};
    QRect area{0, 0, 400, 400};
    OverlayFrame frame;
};

}  // namespace korvan::overlay::test
