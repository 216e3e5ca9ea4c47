/*
 * Feeds ApplyColourTable a made-up table in which tokens have predictable colours, then checks the
 * window colours and palette it fills. The cases cover how the mode shifts the zoom-out frame,
 * which fields survive when the third argument is true, and which token the land colour comes
 * from.
 */
#include <gtest/gtest.h>

#include "chartmanager/WindowColours.h"
#include "outside/chartengine/draw/ColourTable.h"

namespace korvan::chartmanager {
namespace {

// Token i starts as (i, i+1, i+2), so token 5 is (5, 6, 7) and a lookup of the wrong token shows
// up as a wrong colour.
std::vector<uint8_t> table(bool withLand2)
{
    std::vector<uint8_t> t;
    for (int i = 0; i < (withLand2 ? ce::kColourTableSize : ce::kColourTokenCount); ++i)
        t.insert(t.end(), {uint8_t(i), uint8_t(i + 1), uint8_t(i + 2)});
    const auto set = [&](int token, uint8_t r, uint8_t g, uint8_t b) {
        t[size_t(token) * 3] = r, t[size_t(token) * 3 + 1] = g, t[size_t(token) * 3 + 2] = b;
    };
    set(ce::RADLO, 100, 200, 50);
    set(ce::UINFO, 1, 2, 3);
    return t;
}

// Red sits in the low byte: rgb(1, 2, 3) is 0x030201.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | g << 8 | b << 16;
}

TEST(WindowColours, ZoomOutFrameIsDarkerByDayAndGreenerByNight)
{
    // The table's RADLO is (100, 200, 50). Dusk must return it as it is, day lowers all three
    // channels, and night raises green alone by 20.
    struct {
        int32_t mode;
        uint32_t frame;
    } cases[] = {{kModeDay, rgb(80, 180, 40)}, {kModeDusk, rgb(100, 200, 50)}, {kModeNight, rgb(100, 220, 50)}};
    for (const auto& c : cases) {
        WindowColours w;
        std::vector<PaletteEntry> palette;
        ASSERT_TRUE(ApplyColourTable(table(true), c.mode, false, {}, w, palette));
        EXPECT_EQ(w.ZoomOutFrameColour, c.frame) << c.mode;
        EXPECT_EQ(w.ColourUINFO, rgb(1, 2, 3));
        EXPECT_EQ(palette.size(), 7u);
    }
    // Green 240 raised at night must stop at 255; without the limit it would carry into the blue
    // byte.
    auto t = table(true);
    t[size_t(ce::RADLO) * 3 + 1] = 240;
    WindowColours w;
    std::vector<PaletteEntry> palette;
    ApplyColourTable(t, kModeNight, false, {}, w, palette);
    EXPECT_EQ(w.ZoomOutFrameColour >> 8 & 0xFF, 255u);
}

TEST(WindowColours, PaperChartKeepsTheS52OnlyColours)
{
    // The two fields get marker values first, so that an overwrite by the call can be told from a
    // field left alone.
    WindowColours w;
    w.ColourUINFO = 0x123456;
    w.ZoomInFrameColour = 0x654321;
    std::vector<PaletteEntry> palette;
    ASSERT_TRUE(ApplyColourTable(table(true), kModeNight, true, {0x11, 0x22}, w, palette));
    EXPECT_EQ(w.ColourUINFO, 0x123456u);
    EXPECT_EQ(w.ZoomInFrameColour, 0x654321u);
    EXPECT_EQ(w.ZoomOutFrameColour, rgb(100, 200, 50));
    EXPECT_EQ(w.ColourSHIPS, 0x22u);
    EXPECT_EQ(w.ColourRESGR, 0x22u);
    // The first colour of the pair lands in palette entry 245, the second in the own-ship and
    // route fields above.
    EXPECT_EQ(palette[3], PaletteEntry(245, 0x11));

    // Without a colour of the core's own the chart's own-ship and route colours stay.
    WindowColours kept;
    ASSERT_TRUE(ApplyColourTable(table(true), kModeNight, true, {}, kept, palette));
    EXPECT_EQ(kept.ColourSHIPS, rgb(ce::SHIPS, ce::SHIPS + 1, ce::SHIPS + 2));
    EXPECT_EQ(kept.ColourRESGR, rgb(ce::RESGR, ce::RESGR + 1, ce::RESGR + 2));
}

TEST(WindowColours, LandColourByDayFromLand2ElseLanda)
{
    const auto t = table(true);
    const auto colourOf = [&](int token) { return rgb(t[size_t(token) * 3], t[size_t(token) * 3 + 1], t[size_t(token) * 3 + 2]); };
    WindowColours w;
    std::vector<PaletteEntry> palette;
    ApplyColourTable(t, kModeDay, false, {}, w, palette);
    EXPECT_EQ(w.ColourLAND, colourOf(ce::LAND2));
    ApplyColourTable(t, kModeDusk, false, {}, w, palette);
    EXPECT_EQ(w.ColourLAND, colourOf(ce::LANDA));
    EXPECT_EQ(w.LabelTextColour, colourOf(ce::SNDG1));
    // Thirty bytes hold only ten tokens, and so short a table must be refused.
    EXPECT_FALSE(ApplyColourTable(std::vector<uint8_t>(30), kModeDay, false, {}, w, palette));
}

}  // namespace
}  // namespace korvan::chartmanager
