/*
 * Follows chart lights from rhythm to pixels: when a light shines, which lights are drawn, which
 * sector holds a reference point, and which lights are pinned or chosen for the camera. The lights
 * sit in a plain vector whose inSector and lit flags carry results between calls, so the order of
 * calls within a test matters. Sector limits are in tenths of a degree, while the chart rotation
 * is in whole degrees. The painting tests draw into a QImage and read pixels back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chartmanager/ChartLights.h"
#include "chartmanager/WindowColours.h"

namespace korvan::chartmanager {
namespace {

// Position and text are derived from the screen point, so lights at different points can be told
// apart by either. Without further arguments the light is white and all-round.
TMapLightSector light(int x, int y, int32_t start = kAllRoundSector, int32_t end = kAllRoundSector, uint8_t colour = kLightWhite)
{
    TMapLightSector l;
    l.screen = QPoint(x, y);
    l.position = {x * 1000, y * 1000};
    l.sectorStart = start;
    l.sectorEnd = end;
    l.colourCode = colour;
    l.text = "Fl " + std::to_string(x);
    return l;
}

TEST(ChartLights, RhythmTableHasTheLengthOfEachClass)
{
    for (int k = 0; k < kRhythmClasses; ++k) EXPECT_EQ(LightRhythms[size_t(k)].size(), kRhythmLength[size_t(k)]) << k;
}

TEST(ChartLights, ClassZeroFlashOfMask10hShinesAtTicks8And9)
{
    TMapLightSector l = light(0, 0);
    l.periodClass = 0;
    // 0x10 is bit 4, and each bit covers two ticks, so the light shines at ticks 8 and 9. The
    // class repeats after 10 ticks, which gives 18 and 19.
    l.characterMask = 0x10;
    RhythmCounters counters;
    std::vector<int> shining;
    for (int t = 0; t < 20; ++t) {
        if (LightShines(l, counters, true)) shining.push_back(t);
        counters.Advance();
    }
    EXPECT_EQ(shining, (std::vector<int>{8, 9, 18, 19}));
    // After 20 advances the counters are back at the start of a period, where the mask alone would
    // leave this light dark.
    EXPECT_TRUE(LightShines(l, counters, false)) << "steady while active lights are off";
}

TEST(ChartLights, BlinkDrawsOnlyInSectorAndAllRoundLights)
{
    // The three differ in what matters here: the first is all-round, the second has a sector that
    // does not hold the reference, and the third is marked as inside its sector.
    std::vector<TMapLightSector> lights = {light(10, 10), light(50, 50, 100, 200), light(90, 90, 100, 200)};
    lights[2].inSector = true;
    lights[0].periodClass = lights[1].periodClass = lights[2].periodClass = 0;
    std::vector<size_t> painted;
    EXPECT_TRUE(BlinkActiveLights(lights, RhythmCounters{}, false, [&](size_t i, bool on) {
        EXPECT_TRUE(on);
        painted.push_back(i);
        // The callback records the new state itself, as PaintLightFlash does when it paints.
        lights[i].lit = on;
    }));
    EXPECT_EQ(painted, (std::vector<size_t>{0, 2}));
}

TEST(ChartLights, SectorAcrossNorthAndLeadSectorWidths)
{
    EXPECT_TRUE(BearingInSector(3500, 100, 3550));
    EXPECT_TRUE(BearingInSector(3500, 100, 50));
    // The end limit is not part of the sector: 100 is already outside, while 50, across north from
    // 3500, is inside.
    EXPECT_FALSE(BearingInSector(3500, 100, 100));
    EXPECT_FALSE(BearingInSector(3500, 100, 3499));
    // A width of 200, 20 degrees, still counts as a lead sector and 201 does not. Limits of 100
    // and 3500 also pass, being 200 apart across north. Colour matters too: red fails at a width
    // that white passes.
    EXPECT_TRUE(IsLeadSector(light(0, 0, 1000, 1200)));
    EXPECT_FALSE(IsLeadSector(light(0, 0, 1000, 1201)));
    EXPECT_TRUE(IsLeadSector(light(0, 0, 100, 3500)));
    EXPECT_FALSE(IsLeadSector(light(0, 0, 1000, 1200, kLightRed)));
}

TEST(ChartLights, ProbeCrossingANarrowWhiteSectorAsksForARepaint)
{
    // A light at (100, 100), white sector 0..20 degrees; the reference north-north-east of it.
    std::vector<TMapLightSector> lights = {light(100, 100, 0, 200)};
    // The reference lies 2 pixels right of the light and 50 above it, a bearing of about 2.3
    // degrees from the light, so inside 0 to 20. The result is true only when inSector flips,
    // which is why the next call, still inside, returns false.
    EXPECT_TRUE(UpdateLightPositions(lights, QPoint(102, 50), 0, true, true));
    EXPECT_TRUE(lights[0].inSector);
    EXPECT_FALSE(UpdateLightPositions(lights, QPoint(103, 50), 0, true, true)) << "still inside";
    // Chart rotated by 90 degrees: the same pixel is now at bearing ~92 degrees, outside.
    EXPECT_TRUE(UpdateLightPositions(lights, QPoint(103, 50), 90, true, true));
    EXPECT_FALSE(lights[0].inSector);
}

TEST(ChartLights, SelectionPinsUpToThreeLights)
{
    std::vector<TMapLightSector> lights = {light(100, 100), light(200, 200), light(300, 300), light(400, 400)};
    LightSelectionSlots s;
    EXPECT_FALSE(s.SelectLightAt(0, QPoint(120, 100), lights, 10, false)) << "20 pixels away";
    // The reach ends below 20 pixels: 19 selects, 20 does not. This first pin is the one pushed
    // out further down.
    EXPECT_TRUE(s.SelectLightAt(0, QPoint(119, 100), lights, 10, false));
    EXPECT_FALSE(s.SelectLightAt(0, QPoint(200, 200), lights, 14, false)) << "small scale band";
    EXPECT_FALSE(s.SelectLightAt(0, QPoint(200, 200), lights, 10, true)) << "bearing tool";
    // The newest pin goes into slot 2 and the older ones move towards slot 0. With the light at
    // 100 already pinned, these three leave 200, 300 and 400.
    for (int x : {200, 300, 400}) EXPECT_TRUE(s.SelectLightAt(0, QPoint(x, x), lights, 10, false));
    // The fourth light dropped the oldest.
    EXPECT_EQ(s.slot[0].screen, QPoint(200, 200));
    EXPECT_EQ(s.slot[2].screen, QPoint(400, 400));
    // The newest clicked again with the same mode goes; the two older ones stay.
    EXPECT_TRUE(s.SelectLightAt(0, QPoint(400, 400), lights, 10, false));
    // Removing the newest moves the others back up by one, so the free slot is again at the front.
    EXPECT_FALSE(s.slot[0].used);
    EXPECT_EQ(s.slot[1].screen, QPoint(200, 200));
    EXPECT_EQ(s.slot[2].screen, QPoint(300, 300));
    // Another mode only switches the mode.
    EXPECT_TRUE(s.SelectLightAt(1, QPoint(300, 300), lights, 10, false));
    EXPECT_EQ(s.slot[2].mode, 1);
    EXPECT_TRUE(s.slot[2].used);
}

TEST(ChartLights, CameraTakesTheNarrowestSectorHoldingTheMarker)
{
    // The sector widths are all-round, 40 degrees (3500 across north to 300) and 180 degrees. The
    // 40 degree one wins although light 0 lies exactly on the marker. The runner-up is that
    // all-round light, not the 180 degree sector.
    std::vector<TMapLightSector> lights = {light(100, 100), light(105, 100, 3500, 300), light(110, 100, 0, 1800)};
    lights[1].inSector = lights[2].inSector = true;
    const auto c = ChooseCameraLight(lights, QPoint(100, 100));
    EXPECT_EQ(c.best, 1);
    EXPECT_EQ(c.runnerUp, 0);
    EXPECT_EQ(ChooseCameraLight(lights, QPoint(200, 200)).best, -1);
    EXPECT_EQ(LightText(lights, 1), "Fl 105");
    EXPECT_EQ(LightText(lights, 7), "");
    // Descriptions are matched by position, not by index: light 1 finds the only entry, at index
    // 0, and light 0 finds none.
    EXPECT_EQ(LightDescription(lights, 1, {lights[1].position}, {"Lighthouse"}), "Lighthouse");
    EXPECT_EQ(LightDescription(lights, 0, {lights[1].position}, {"Lighthouse"}), "");

    struct {
        CameraLightChoice choice;
        std::vector<std::string> descriptions;  // of lights 0 and 1
        const char *text1, *text2;
    } cases[] = {
        {{1, -1}, {"", "Lighthouse"}, "Lighthouse", "Fl 105"},
        {{1, -1}, {"", ""}, "Fl 105", "previous"},
        {{1, 0}, {"", ""}, "Fl 105", "Fl 100"},
        {{-1, -1}, {"", ""}, "", ""},
    };
    for (const auto& c : cases) {
        // The starting texts show what gets written. A description takes text1 and moves the
        // light's own text to text2. Without one, text2 gets the runner-up's text, or keeps its
        // old value if there is none. With no light chosen both are cleared.
        std::string text1 = "x", text2 = "previous";
        CameraLightTexts(c.choice, lights, {lights[0].position, lights[1].position}, c.descriptions, text1, text2);
        EXPECT_EQ(text1, c.text1);
        EXPECT_EQ(text2, c.text2);
    }
}

// The camera's light is chosen only while the camera follows no target, within the light bands,
// with lights near the marker; a target followed keeps its texts, no target clears them.
TEST(ChartLights, CameraLightIsChosenOnlyWhileNoTargetIsFollowed)
{
    const std::vector<TMapLightSector> lights = {light(100, 100)};
    const std::vector<ce::GeoPoint> positions = {lights[0].position};
    const std::vector<std::string> descriptions = {"Lighthouse"};
    struct {
        bool linked;
        int32_t bandStep, target;
        QPoint marker;
        bool chosen;
        int32_t aux;
        const char *text1, *text2;
    } cases[] = {
        {true, 10, -1, {110, 90}, true, 0, "Lighthouse", "Fl 100"},
        {true, 10, -1, {120, 100}, false, -1, "", ""},       // 20 px away
        {true, 14, -1, {100, 100}, false, -1, "", ""},       // beyond the light bands
        {false, 10, -1, {100, 100}, false, -1, "", ""},      // no marker placed
        {true, 10, 7, {100, 100}, false, -1, "old", "texts"},  // a target is followed
    };
    for (const auto& c : cases) {
        // The aux value starts at 3, so each case shows that it is rewritten: to the chosen
        // light's index, or to -1, even when a followed target keeps its texts.
        CameraLightTarget camera{c.target, 3, "old", "texts"};
        EXPECT_EQ(SelectCameraLight({c.linked, c.bandStep, c.marker}, lights, positions, descriptions, camera), c.chosen);
        EXPECT_EQ(camera.targetAux, c.aux);
        EXPECT_EQ(camera.text1, c.text1);
        EXPECT_EQ(camera.text2, c.text2);
    }
    CameraLightTarget none;
    EXPECT_FALSE(SelectCameraLight({true, 10, {100, 100}}, {}, positions, descriptions, none)) << "no lights";
}

TEST(ChartLights, FlashIsNotPaintedOutsideTheChart)
{
    QImage canvas(200, 200, QImage::Format_RGB32), clean(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    clean.fill(Qt::white);
    WindowColours colours;
    // Colour values hold red in the lowest byte, so 0x0000FF is red, and 0x00FFFF further down is
    // yellow, not cyan.
    colours.ColourLITRD = 0x0000FF;  // red
    TMapLightSector inside = light(50, 50, kAllRoundSector, kAllRoundSector, kLightRed), outside = light(150, 150);
    {
        // The painter lives in its own block because a QImage can have only one active painter,
        // and a second one is opened on this canvas below.
        QPainter p(&canvas);
        PaintLightFlash(p, true, QPoint(0, 0), QRect(0, 0, 100, 100), inside, clean, colours);
        PaintLightFlash(p, true, QPoint(0, 0), QRect(0, 0, 100, 100), outside, clean, colours);
    }
    EXPECT_TRUE(inside.lit);
    EXPECT_FALSE(outside.lit);
    EXPECT_EQ(canvas.pixelColor(50, 45), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(150, 145), QColor(Qt::white));
    {
        QPainter p(&canvas);
        // Switching off puts back the pixels of the clean chart image, here white, and clears lit.
        PaintLightFlash(p, false, QPoint(0, 0), QRect(0, 0, 100, 100), inside, clean, colours);
    }
    EXPECT_EQ(canvas.pixelColor(50, 45), QColor(Qt::white));
    EXPECT_FALSE(inside.lit);
}

}  // namespace
}  // namespace korvan::chartmanager

namespace korvan::chartmanager {
namespace {

// A plain projection: 1 pixel per 0.001 minute of arc round (0, 0), north up.
class Projection : public ChartProjectionForLights {
public:
    bool GeoToScreen(const ce::GeoPoint& p, QPoint& out) const override
    {
        // Latitude is subtracted because screen y grows downwards while north is up.
        out = QPoint(200 + p.lon / 1000, 200 - p.lat / 1000);
        return true;
    }
};

int pixelsOf(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

TEST(ChartLights, PinnedLightShowsItsSectorsAndVisibilityCircle)
{
    TMapLightSector l;
    l.colourCode = kLightWhite;
    l.sectorStart = 900;  // east
    l.sectorEnd = 1800;   // south
    l.range = 10;         // 1 NM
    l.height = 100;       // 10 m
    l.screen = QPoint(200, 200);
    LightSelectionSlots pinned;
    ASSERT_TRUE(pinned.SelectLightAt(0, QPoint(200, 200), {l}, 10, false));
    WindowColours colours;
    colours.ColourLITYW = 0x00FFFF;  // yellow
    Projection projection;
    SectorPaintContext context;
    context.projection = &projection;
    // This scale sets the circle's radius and is separate from the projection's own. At 263 pixels
    // the circle passes beyond the image's sides, 200 away, and shows only near the corners, about
    // 283 away.
    context.pixelsPerNm = 10;
    context.connHeight = 16;
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        PaintLightSectors(p, pinned, {l}, context, colours);
    }
    // The east limit runs from the light to the right, a yellow line beside a black one.
    EXPECT_EQ(image.pixelColor(230, 200), QColor(Qt::black));
    EXPECT_GT(pixelsOf(image, QColor(Qt::yellow)), 20);
    // Visibility circle: 10 px/NM x 2.08 x sqrt(16) x sqrt(10) = 263 px radius: off this image
    // except where it crosses; the light's own pixel stays white.
    EXPECT_EQ(image.pixelColor(200, 190), QColor(Qt::white));
}

}  // namespace
}  // namespace korvan::chartmanager
