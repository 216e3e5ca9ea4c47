/*
 * Paints the weather layer once into a white 400 by 400 bitmap and reads the pixels back. A stub
 * source supplies two cursor lines and no areas or mark, so whatever is not white comes from the
 * box at the cursor. The test finds that box by its fill colour, then checks its place and the
 * colour of its outline.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "overlay/weather/WeatherValuesLayer.h"
#include "overlay/test/OverlayTestWindow.h"

namespace korvan::overlay::test {
namespace {

constexpr Colour kWindowColour = 0x00FF00;      // green, as a Windows colour
// The low byte is red and the high byte blue, so this value is read back as QColor(0, 0, 255).
constexpr Colour kWindowTextColour = 0xFF0000;  // blue

class CursorValues final : public WeatherForOverlay {
public:
    std::optional<ce::GeoRect> RequestArea() const override { return std::nullopt; }
    std::optional<ce::GeoRect> ModelCoverage() const override { return std::nullopt; }
    std::vector<std::string> CursorLines(const ce::GeoPoint&) const override { return {"Wind: 12 kn", "Wave: 1.5 m"}; }
    std::optional<ce::GeoPoint> MarkedPosition() const override { return std::nullopt; }
    Colour WindowColour() const override { return kWindowColour; }
    Colour WindowTextColour() const override { return kWindowTextColour; }
};

TEST(WeatherValuesAtTheCursor, AreWrittenRightOfAndAboveTheCursorOnTheWindowColourInAWindowTextOutline)
{
    chartview::test::ViewHarness harness{QSize(400, 400)};
    harness.start(nullptr, {-910000000, 457000000}, 30000);
    QImage bitmap{400, 400, QImage::Format_RGB32};
    bitmap.fill(Qt::white);
    OverlayFrame frame;
    frame.cursor = QPoint(100, 200);
    CursorValues weather;
    WeatherValuesLayer layer(weather);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter canvas(&bitmap);
        OverlayCanvas on{bitmap, canvas, harness.view, frame, {}};
        layer.Paint(on, false);
    }
    // The box begins 10 pixels right of the cursor and 6 above it.
    int greenTop = -1, greenLeft = -1;
    // The outer loop stops once greenTop is set, so greenLeft is the first green pixel of the
    // topmost green row.
    for (int y = 150; y < 260 && greenTop < 0; ++y)
        for (int x = 90; x < 200; ++x)
            if (bitmap.pixelColor(x, y) == QColor(0, 255, 0)) {
                greenTop = y;
                greenLeft = x;
                break;
            }
    ASSERT_GE(greenTop, 0) << "the box is filled in the window colour";
    EXPECT_LE(greenTop, 196);
    EXPECT_GE(greenLeft, 110);
    EXPECT_LE(greenLeft, 114);
    // The box's outline is the window-text colour (at night not black on a dark window).
    QColor outline;
    // Scans towards the fill five rows below its top edge, clear of the corner. If nothing is
    // found, outline stays invalid and the comparison fails.
    for (int x = 100; x < greenLeft && !outline.isValid(); ++x)
        if (bitmap.pixelColor(x, greenTop + 5) != QColor(Qt::white)) outline = bitmap.pixelColor(x, greenTop + 5);
    EXPECT_EQ(outline, QColor(0, 0, 255));
}

}  // namespace
}  // namespace korvan::overlay::test
