// The video window's geometry rules: the fit into the allowed area, click zones, sizing
// borders and the sizing rule.
#include <gtest/gtest.h>

#include "apps/vidorra/Placement.h"

namespace korvan::vidorra {
namespace {

TEST(Placement, FitIntoAllowedArea) {
    const Rect area{0, 0, 1920, 1080};
    // A 198 x 108 window at (1800, 100) moves to (1722, 100).
    Fit f = FitIntoAllowedArea({1800, 100, 1998, 208}, area, 16.0 / 9);
    EXPECT_TRUE(f.changed);
    EXPECT_EQ(f.rect, (Rect{1722, 100, 1920, 208}));
    // The area shrinks to 1500: (1722, 100, 1920, 208) goes to (1302, 100, 1500, 208).
    f = FitIntoAllowedArea({1722, 100, 1920, 208}, {0, 0, 1500, 1080}, 16.0 / 9);
    EXPECT_EQ(f.rect, (Rect{1302, 100, 1500, 208}));
    // Wider than the area with a 16:9 picture: the area's width, height ceil(w * 9 / 16).
    f = FitIntoAllowedArea({-10, 50, 1990, 1050}, {0, 0, 1000, 1080}, 16.0 / 9);
    EXPECT_EQ(f.rect, (Rect{0, 50, 1000, 50 + 563}));
    // Without a picture the fit only shifts and clips.
    f = FitIntoAllowedArea({-10, 50, 1990, 1050}, {0, 0, 1000, 1080}, 0);
    EXPECT_EQ(f.rect, (Rect{0, 50, 1000, 1050}));
    EXPECT_FALSE(FitIntoAllowedArea({10, 10, 100, 100}, area, 0).changed);
}

TEST(Placement, HitZonesOfA198By108Window) {
    EXPECT_EQ(HitZone(49, 27, 198, 108), 5);
    EXPECT_EQ(HitZone(160, 87, 198, 108), 5);
    EXPECT_EQ(HitZone(10, 10, 198, 108), 1);
    EXPECT_EQ(HitZone(170, 10, 198, 108), 2);
    EXPECT_EQ(HitZone(10, 100, 198, 108), 3);
    EXPECT_EQ(HitZone(170, 100, 198, 108), 4);
    EXPECT_EQ(HitZone(56, 5, 198, 108), 0);
    EXPECT_EQ(HitZone(5, 30, 198, 108), 0);
}

TEST(Placement, SizingBordersAndRule) {
    const Rect w{100, 100, 300, 200};
    EXPECT_EQ(NcHitTest(100, 110, w), Border::TopLeft);
    EXPECT_EQ(NcHitTest(105, 150, w), Border::Left);
    EXPECT_EQ(NcHitTest(300, 190, w), Border::BottomRight);
    EXPECT_EQ(NcHitTest(200, 105, w), Border::Top);
    EXPECT_EQ(NcHitTest(200, 150, w), Border::None);
    const Rect area{0, 0, 1920, 1080};
    // Dragging the right edge to 320 wide keeps 16:9: 180 high, kept at the top.
    EXPECT_EQ(AdjustSizing(Border::Right, {100, 100, 420, 150}, area, 16.0 / 9), (Rect{100, 100, 420, 280}));
    // At the area's bottom the top moves instead.
    EXPECT_EQ(AdjustSizing(Border::Right, {100, 900, 420, 1080}, area, 16.0 / 9), (Rect{100, 900, 420, 1080}));
    // Never narrower than 100 or lower than 56.
    EXPECT_EQ(AdjustSizing(Border::BottomRight, {100, 100, 150, 120}, area, 0), (Rect{100, 100, 200, 156}));
    EXPECT_EQ(AdjustSizing(Border::Left, {250, 100, 300, 200}, area, 16.0 / 9), (Rect{200, 100, 300, 157}));
}

}  // namespace
}  // namespace korvan::vidorra
