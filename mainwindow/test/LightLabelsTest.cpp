/*
 * Checks which light labels PaintLightLabel draws, and on which of its two canvases, with a table
 * of cases run over two hand-made lights. Each row paints on two fresh white images, and counting
 * the pixels that are no longer white tells which image was drawn on. The returned flags and right
 * edge are then compared with the same row.
 */
#include "mainwindow/LightLabels.h"

#include <gtest/gtest.h>

#include <QImage>

namespace korvan::mainwindow {
namespace {

// Pixels that differ from the white the canvas started with.
int inked(const QImage& image)
{
    // The comparison is exact: pixels of an RGB32 image read back as opaque, as qRgb makes its
    // colours.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

TEST(LightLabels, TheSettingsTheSectorAndTheCanvasDecideWhatIsLabelled)
{
    chartmanager::TMapLightSector allRound;
    allRound.screen = {60, 60};
    allRound.position = {100, 200};
    allRound.sectorStart = allRound.sectorEnd = chartmanager::kAllRoundSector;
    allRound.text = "Fl(2)G.6s";
    // A copy, so both lights share pixel, position and text, and differ in their sector fields
    // alone.
    chartmanager::TMapLightSector outOfSector = allRound;
    outOfSector.sectorStart = 900;
    outOfSector.sectorEnd = 1800;
    outOfSector.inSector = false;
    const std::vector<chartmanager::TMapLightSector> lights = {allRound, outOfSector};
    // This one described position equals that of both lights, and the description stands at the
    // same index.
    const std::vector<ce::GeoPoint> positions = {{100, 200}};
    const std::vector<std::string> descriptions = {"Harbour entrance, west mole"};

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
        in.lights = &lights;
        in.descriptionPositions = &positions;
        in.descriptions = &descriptions;
        in.lightsCursorInfo = c.info;
        in.background = 0xC0C0C0;
        const LightLabelResult r =
            PaintLightLabel(overlayCanvas, chartCanvas, in, c.light, c.onOverlay, {5, 0}, c.skipDescription);
        overlayCanvas.end();
        chartCanvas.end();
        EXPECT_EQ(inked(overlayImage) > 0, c.overlayInked);
        EXPECT_EQ(inked(chartImage) > 0, c.chartInked);
        EXPECT_EQ(r.sectorShown, c.sectorShown);
        EXPECT_EQ(r.textShown, c.textShown);
        // The light's x of 60 plus the 5 passed in the call gives 65. A row that inks neither
        // canvas must return an edge no further right.
        EXPECT_EQ(r.rightEdge > 65, c.overlayInked || c.chartInked) << "right of the light's pixel";
    }
}

}  // namespace
}  // namespace korvan::mainwindow
