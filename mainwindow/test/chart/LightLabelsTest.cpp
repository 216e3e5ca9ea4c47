/*
 * Paints light labels onto white in-memory images and judges them by which pixels are no longer
 * white, so no font or exact text shape is compared. One test paints a single light by index and
 * also checks the returned flags and right edge. The other passes a list of hovered indices and
 * derives the number of stacked lines from the topmost and bottommost inked rows. That second test
 * also works on the global screen size and overlay dirty rectangle, which it sets before painting
 * and puts back at its end.
 */
#include "mainwindow/chartsettings/LightLabels.h"

#include <gtest/gtest.h>

#include <QImage>

#include "core/helpers/OverlayRepaint.h"
#include "core/startup/StartupState.h"

namespace korvan::mainwindow {
namespace {

// Rows of the image that hold ink, from the top.
std::vector<int> inkedRows(const QImage& image)
{
    // Each row is listed once and in ascending order, so front() is the top of the ink and back()
    // its bottom. A blank image gives an empty list, which must be checked before either is used.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                // Format_RGB32 pixels read back with full alpha, as qRgb produces, so plain
                // equality is enough to recognise untouched white.
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(LightLabels, TheSettingsTheSectorAndTheCanvasDecideWhatIsLabelled)
{
    chartmanager::TMapLightSector allRound;
    allRound.screen = {60, 60};
    allRound.position = {100, 200};
    allRound.sectorStart = allRound.sectorEnd = chartmanager::kAllRoundSector;
    allRound.text = "Fl(2)G.6s";
    // Copied after the text and position are set, so the two lights differ in their sector alone
    // and the same description matches both.
    chartmanager::TMapLightSector outOfSector = allRound;
    outOfSector.sectorStart = 900;
    outOfSector.sectorEnd = 1800;
    outOfSector.inSector = false;
    const std::vector<chartmanager::TMapLightSector> lights = {allRound, outOfSector};
    const std::vector<ce::GeoPoint> positions = {{100, 200}};
    const std::vector<std::string> descriptions = {"Harbour entrance, west mole"};

    // The inputs come first, then the expected results. Ink is expected per canvas: with info off
    // and onOverlay false, the chart image alone is painted and the overlay must stay white.
    const struct {
        const char* name;
        size_t light;
        bool info, onOverlay, skipDescription;
        bool overlayInked, chartInked, sectorShown, textShown;
    } cases[] = {
        {"info on, overlay: description and characteristic", 0, true, true, false, true, false, true, true},
        {"description skipped", 0, true, true, true, true, false, true, false},
        {"info off, overlay: nothing", 0, false, true, false, false, false, false, false},
        {"info off, chart picture: the characteristic without a box", 0, false, false, false, false, true, true, false},
        {"sector light outside its sector: the description only", 1, true, true, false, true, false, false, true},
        {"no such light", 7, true, true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage overlayImage(300, 120, QImage::Format_RGB32), chartImage(300, 120, QImage::Format_RGB32);
        overlayImage.fill(Qt::white);
        chartImage.fill(Qt::white);
        QPainter overlayCanvas(&overlayImage), chartCanvas(&chartImage);
        LightLabelInputs in;
        // The inputs hold pointers, so the three vectors have to outlive the paint call.
        in.lights = &lights;
        in.descriptionPositions = &positions;
        in.descriptions = &descriptions;
        in.lightsCursorInfo = c.info;
        in.background = 0xC0C0C0;
        const LightLabelResult r =
            PaintLightLabel(overlayCanvas, chartCanvas, in, c.light, c.onOverlay, {5, 0}, c.skipDescription);
        // Both painters finish before their images are read.
        overlayCanvas.end();
        chartCanvas.end();
        EXPECT_EQ(!inkedRows(overlayImage).empty(), c.overlayInked);
        EXPECT_EQ(!inkedRows(chartImage).empty(), c.chartInked);
        EXPECT_EQ(r.sectorShown, c.sectorShown);
        EXPECT_EQ(r.textShown, c.textShown);
        // The light's pixel x of 60 plus the shift of 5 gives 65; when nothing is painted the edge
        // must not pass it.
        EXPECT_EQ(r.rightEdge > 65, c.overlayInked || c.chartInked) << "right of the light's pixel";
    }
}

TEST(LightLabels, TheLightsUnderThePointerAtTheFirstOnesPositionAreLabelledOneBelowTheOther)
{
    chartmanager::TMapLightSector white;
    white.screen = {40, 60};
    white.position = {100, 200};
    white.sectorStart = white.sectorEnd = chartmanager::kAllRoundSector;
    white.text = "Fl W 4s";
    chartmanager::TMapLightSector red = white;  // a second light on the same structure
    red.text = "Fl R 4s";
    chartmanager::TMapLightSector shaded = white;  // a sector light, the probe outside it
    shaded.sectorStart = 900;
    shaded.sectorEnd = 1800;
    chartmanager::TMapLightSector elsewhere = white;
    elsewhere.position = {300, 200};
    elsewhere.screen = {45, 62};
    const std::vector<chartmanager::TMapLightSector> lights = {white, red, shaded, elsewhere};
    const std::vector<ce::GeoPoint> positions = {{100, 200}};
    const std::vector<std::string> descriptions = {"Lighthouse, west mole"};

    const struct {
        const char* name;
        // Indices into lights, in walk order. In {0, 3, 1} the light at 3 stops the walk, so the
        // one at 1 gets no line although it shares the first position.
        std::vector<int32_t> hovered;
        int characteristicLines;  // label lines below the description line
    } cases[] = {
        {"two lights at one position: two lines", {0, 1}, 2},
        {"an unknown index is skipped", {9, 0, 1}, 2},
        {"a sector light outside its sector adds no line", {0, 2, 1}, 2},
        {"a light at another position ends the walk", {0, 3, 1}, 1},
        {"nothing under the pointer", {}, 0},
    };
    // The dirty area is kept within the screen.
    const int32_t screenWidth = core::ScreenWidth, screenHeight = core::ScreenHeight;
    core::ScreenWidth = 1280;
    core::ScreenHeight = 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(300, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        LightLabelInputs in;
        in.lights = &lights;
        in.descriptionPositions = &positions;
        in.descriptions = &descriptions;
        in.lightsCursorInfo = true;
        in.background = 0xC0C0C0;
        // Cleared for each case, since the previous one may have left it set and the empty case
        // expects it still false.
        core::OverlayDirtyRectValid = false;
        PaintHoveredLightLabels(canvas, in, c.hovered, {10, 5});
        canvas.end();
        const std::vector<int> rows = inkedRows(image);
        if (c.characteristicLines == 0) {
            EXPECT_TRUE(rows.empty());
            EXPECT_FALSE(core::OverlayDirtyRectValid);
            continue;
        }
        // The description 19 pixels above the light's shifted pixel (65), then one line per
        // characteristic from it, 20 pixels apart.
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows.front(), 65 - 19, 2);
        // Two lines put the last one at 65 + 20 = 85, so the lowest ink must fall in rows 95 to
        // 114. A gap left for a skipped light would push it lower.
        const int lastLineTop = 65 + 20 * (c.characteristicLines - 1);
        EXPECT_GE(rows.back(), lastLineTop + 10);
        EXPECT_LT(rows.back(), lastLineTop + 30);
        // Everything drawn lies in the area marked dirty.
        ASSERT_TRUE(core::OverlayDirtyRectValid);
        EXPECT_LE(core::OverlayDirtyRect.top, rows.front());
        EXPECT_GE(core::OverlayDirtyRect.bottom, rows.back());
        // The shifted pixel x is 40 + 10 = 50, with 8 pixels of tolerance.
        EXPECT_LE(core::OverlayDirtyRect.left, 50 + 8);
    }
    core::OverlayDirtyRectValid = false;
    core::ScreenWidth = screenWidth;
    core::ScreenHeight = screenHeight;
}

}  // namespace
}  // namespace korvan::mainwindow
