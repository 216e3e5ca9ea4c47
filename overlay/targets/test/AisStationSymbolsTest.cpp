// The AIS station symbols: AtoN status labels, the off-position and virtual AtoN, the
// structure outline's size limit, the mobile AtoN's drift arrow, the SAR vessel's smallest
// circle, and the tide symbols' sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "overlay/targets/AisStationSymbols.h"
#include "overlay/targets/TideSymbols.h"
#include "overlay/targets/test/TargetCanvas.h"

namespace korvan::overlay::test {
namespace {

class AisStationSymbols : public TargetCanvasTest {
protected:
    template <typename F>
    void Draw(F draw)
    {
        QPainter canvas(&bitmap);
        OverlayCanvas on{bitmap, canvas, harness.view, frame, {1.0f, 0.0f, bitmap.rect(), 0, 0}};
        draw(on);
    }
    int D() const { return int(4.28 * frame.pixelsPerMm); }
};

TEST(AtonStatusLabel, NamesTheStatusOrTheOffPositionState)
{
    struct Case {
        uint8_t status, flags;
        const char* label;
    };
    for (const Case c : {Case{0xE6, 0, "Error"}, Case{0xFD, 0, "Error"}, Case{0xE7, 0, "Unlit"}, Case{0xF9, 0, "Racon err"},
                         Case{0xE0, 0, ""}, Case{0xE6, kAtonOffPosition, "Off Posn"},
                         Case{0xE6, kAtonVirtual | kAtonOffPosition, "Missing"}, Case{0xE7, kAtonVirtual, "Unlit"}})
        EXPECT_STREQ(AtonStatusLabel(c.status, c.flags), c.label) << int(c.status) << " " << int(c.flags);
}

TEST_F(AisStationSymbols, AMissingVirtualAtonIsAYellowDiamondWithABlackHaloAndNoCentreCross)
{
    Draw([&](OverlayCanvas& on) { DrawAtonSymbol(on, 200, 200, false, 0, kAtonVirtual | kAtonOffPosition, 20); });
    const int d = D();
    EXPECT_TRUE(Near({200, 200 - d}, kYellow));
    EXPECT_TRUE(Near({200, 200 - d - 1}, kBlack, 0) || Near({200, 200 - d + 1}, kBlack, 0));
    EXPECT_FALSE(Near({200, 200}, kTargetColour, 2));  // no centre cross
    EXPECT_FALSE(Near({200, 200 - d - 3}, kTargetColour, 1));  // no topmark while off position
    // "Missing" above it in yellow, haloed in black by day.
    int yellow = 0, black = 0;
    for (int y = int(200 - 2.2 * d); y < int(200 - 2.2 * d) + 16; ++y) {
        for (int x = 150; x < 250; ++x) {
            yellow += At({x, y}) == ToQColor(kYellow);
            black += At({x, y}) == ToQColor(kBlack);
        }
    }
    EXPECT_GT(yellow, 3);
    EXPECT_GT(black, yellow);

    // In position, the virtual AtoN shows its topmark (north cardinal cones above the diamond).
    Clear();
    Draw([&](OverlayCanvas& on) { DrawAtonSymbol(on, 200, 200, false, 0, kAtonVirtual, 20); });
    EXPECT_TRUE(Near({200, 200 - d - 1 - int(0.4 * 4.28 * frame.pixelsPerMm)}, kTargetColour));
    EXPECT_TRUE(Near({200, 200}, kTargetColour, 1));  // centre cross: exactly one of the two flags
}

TEST_F(AisStationSymbols, AStructureOutlineNeedsAllDimensionsAndNineMillimetres)
{
    frame.pixelsPerNm = 1852;  // one pixel per metre
    struct Case {
        uint16_t a, b;
        uint8_t c, d;
        bool drawn;
    };
    for (const Case k : {Case{30, 30, 30, 30, true}, Case{511, 30, 20, 20, false}, Case{30, 30, 63, 20, false},
                         Case{10, 10, 10, 10, false}, Case{40, 10, 5, 5, true}}) {
        Clear();
        Draw([&](OverlayCanvas& on) { DrawAtonOutline(on, 200, 200, k.a, k.b, k.c, k.d); });
        EXPECT_EQ(Count(kTargetColour) > 0, k.drawn) << k.a << " " << k.b << " " << int(k.c) << " " << int(k.d);
    }
    // North-up on a chart rotated by 90 degrees: A lies toward north, now to the left.
    Clear();
    frame.chartRotation = 90;
    Draw([&](OverlayCanvas& on) { DrawAtonOutline(on, 200, 200, 60, 10, 5, 5); });
    EXPECT_TRUE(Near({140, 200}, kTargetColour, 2));
    EXPECT_FALSE(Near({200, 140}, kTargetColour, 2));
}

TEST_F(AisStationSymbols, AMobileAtonDriftArrowPointsByItsStatusLessTheChartRotation)
{
    const int len = int(0.8 * 4.28 * frame.pixelsPerMm);
    Draw([&](OverlayCanvas& on) { DrawMobileAtonSymbol(on, 200, 200, 0xB4, 0); });
    EXPECT_TRUE(Near({200 + len - 1, 200}, kTargetColour, 0));  // 90 degrees: right
    Clear();
    frame.chartRotation = 90;
    Draw([&](OverlayCanvas& on) { DrawMobileAtonSymbol(on, 200, 200, 0xB4, 0); });
    EXPECT_TRUE(Near({200, 200 - len + 1}, kTargetColour, 0));  // up
    EXPECT_FALSE(Near({200 + len - 1, 200}, kTargetColour, 0));
}

TEST_F(AisStationSymbols, TheSarVesselCircleNeverShrinksBelowFourPixels)
{
    {
        QPainter canvas(&bitmap);
        canvas.setPen(QPen(ToQColor(kTargetColour), 1));
        DrawSarVesselSymbol({200, 200}, 3.0, 0.0, &canvas);
        DrawSarVesselSymbol({200, 200}, 3.0, 0.0, nullptr);  // no canvas: nothing
    }
    EXPECT_TRUE(Near({204, 200}, kTargetColour, 0) || Near({203, 200}, kTargetColour, 0));
    EXPECT_FALSE(Near({202, 200}, kTargetColour, 0));  // where a circle of the in-circle radius 0.7 would lie
}

TEST(TideSymbols, StreamArrowsGrowWithTheRateBetweenFourAndTwentyMillimetres)
{
    const double density = 3780;  // pixels per metre
    struct Case {
        double rate;
        int halfLength;
    };
    for (const Case c : {Case{0, 7}, Case{2, 15}, Case{5, 37}, Case{9, 37}}) {
        const QRect box = TidalStreamArrow({100, 100}, density, c.rate, 0.0).boundingRect();
        EXPECT_EQ(box.top(), 100 - c.halfLength) << c.rate;
        EXPECT_EQ(box.bottom(), 100 + c.halfLength) << c.rate;
    }
    // 90 degrees points right.
    const QPolygon east = TidalStreamArrow({100, 100}, density, 2, std::numbers::pi / 2);
    EXPECT_NEAR(east.front().x(), 115, 1);
    EXPECT_NEAR(east.front().y(), 100, 1);
}

}  // namespace
}  // namespace korvan::overlay::test
