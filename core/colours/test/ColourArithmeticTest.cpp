#include "core/colours/ColourArithmetic.h"

#include <gtest/gtest.h>

#include <QColor>

#include <limits>

namespace korvan::core {
namespace {

TEST(ColourArithmetic, ScaleColorTruncatesAndClamps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* legend;
        ColorRef c;
        float r, g, b;
        ColorRef expected;
    } rows[] = {
        {"doubling", 0x00804020, 2, 2, 2, 0x00FF8040},
        {"factor 0 clears its channel", 0x00804020, 1, 0, 1, 0x00800020},
        {"truncated, not rounded", 0x00000003, 0.5f, 1, 1, 0x00000001},
        {"top byte dropped", 0xFF123456, 1, 1, 1, 0x00123456},
        {"negative and NaN factors give 0", 0x00FFFFFF, -1, nan, 1, 0x00FF0000},
        {"1.05 on red only", 0x00808080, 1.05f, 1, 1, 0x00808086},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(ScaleColor(row.c, row.r, row.g, row.b), row.expected);
    }
}

TEST(ColourArithmetic, BlendColorWeightsTheFirstColour) {
    struct Row {
        const char* legend;
        ColorRef a;
        float w;
        ColorRef b;
        ColorRef expected;
    } rows[] = {
        {"half of white over black: alpha 127", 0xFFFFFF, 0.5f, 0x000000, 0x7F7F7F},
        {"weight 1 gives a", 0x123456, 1.0f, 0xFFFFFF, 0x123456},
        {"weight 0 gives b", 0x123456, 0.0f, 0xABCDEF, 0xABCDEF},
        {"weight above 1 held at 1", 0x123456, 2.0f, 0x000000, 0x123456},
        {"negative weight held at 0", 0x123456, -1.0f, 0x0000FF, 0x0000FF},
        {"0.3 of red over blue", 0x0000FF, 0.3f, 0xFF0000, 0xB3004C},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(BlendColor(row.a, row.w, row.b), row.expected);
    }
}

TEST(ColourArithmetic, SwapRedBlueAndQtConversions) {
    EXPECT_EQ(SwapRedBlue(0x11223344), 0x00443322u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00ABCDEF)), 0x00ABCDEFu);
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(FromQColor(QColor(0x10, 0x20, 0x30)), 0x00302010u);
}

}  // namespace
}  // namespace korvan::core
