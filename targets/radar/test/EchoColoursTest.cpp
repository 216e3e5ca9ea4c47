/*
 * Checks the echo colour tables by blending levels over known backgrounds and comparing whole
 * pixels. The tables come from a ramp of one colour or from a colour file the fixture writes; the
 * file tests build the ramp first, so a load has earlier contents to replace or leave alone.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "targets/radar/EchoColours.h"

namespace korvan::targets {
namespace {

// Each channel's table has a row of 256 levels per background value, so white at level 190 reads
// entry 255 * 256 + 190 = 65470. A level outside 0..255 would slip into another row.
uint32_t Blend(const EchoColourTables& t, uint32_t background, int level)
{
    return uint32_t(t.red[((background >> 16) & 0xFF) * 256 + level]) << 16 |
           uint32_t(t.green[((background >> 8) & 0xFF) * 256 + level]) << 8 | t.blue[(background & 0xFF) * 256 + level];
}

TEST(EchoColours, TheRampLeavesLowLevelsAndCoversHighOnes)
{
    EchoColourTables t;
    BuildEchoRamp(t, kDefaultEchoColour, 1.0f);
    EXPECT_EQ(t.lowerThreshold, 134);
    EXPECT_EQ(t.upperThreshold, 246);
    EXPECT_EQ(Blend(t, 0xFFFFFF, 134), 0xFFFFFFu);
    // Level 190 is halfway from 134 to 246, hence half white and half (0, 235, 0).
    EXPECT_EQ(Blend(t, 0xFFFFFF, 190), 0x7FF57Fu);  // (127, 245, 127)
    EXPECT_EQ(Blend(t, 0xFFFFFF, 246), 0x00EB00u);
    EXPECT_EQ(Blend(t, 0x123456, 255), 0x00EB00u);

    BuildEchoRamp(t, kDefaultEchoColour, 0.0f);
    for (int level : {0, 134, 200, 255}) EXPECT_EQ(Blend(t, 0x336699, level), 0x336699u) << level;
}

TEST(EchoColours, LevelTextsAreReadByTheirColumns)
{
    // Three-character fields start at columns 2, 6, 10 and 14, so the last 5 of 255 falls into
    // blue and alpha finds no text.
    EXPECT_EQ(ParseLevelColour("0,0,0,0,255"), (LevelColour{0, 0, 5, 0}));  // a missing level: transparent
    EXPECT_EQ(ParseLevelColour("0,200,100, 50,255"), (LevelColour{200, 100, 50, 255}));
    EXPECT_EQ(ParseLevelColour("0,abc,100, 50"), (LevelColour{0, 100, 50, 0}));
}

class ColourFile : public ::testing::Test {
protected:
    std::filesystem::path Write(bool withNight)
    {
        const auto path = std::filesystem::path(dir.path().toStdString()) / "default.rcl";
        std::ofstream out(path);
        for (const char* section : {"DAY Radar Colors", "DUSK Radar Colors", "NIGHT Radar Colors"}) {
            if (!withNight && std::string(section).starts_with("NIGHT")) continue;
            out << "[" << section << "]\n";
            for (int level = 0; level < 256; ++level) {
                if (level == 150) continue;  // missing: transparent
                if (level < 100) out << level << "=0,255,255,255,  0\n";
                else if (level < 200) out << level << "=0,  0,100,  0,128\n";
                else out << level << "=0,255,  0,  0,255\n";
            }
        }
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ColourFile, ThresholdsFollowTheFile)
{
    EchoColourTables t;
    BuildEchoRamp(t, kDefaultEchoColour, 1.0f);
    ASSERT_TRUE(LoadColourFile(t, Write(true), 0, 1.0f));
    // Levels 0 to 99 are transparent and 200 is the first opaque one; the gap at 150 does not move
    // the lower threshold.
    EXPECT_EQ(t.lowerThreshold, 99);
    EXPECT_EQ(t.upperThreshold, 200);
    EXPECT_EQ(t.opaqueColour, 0xFF0000u);
    EXPECT_EQ(Blend(t, 0x000000, 255), 0xFF0000u);
    EXPECT_EQ(Blend(t, 0x102030, 150), 0x102030u);  // the missing level leaves the chart
    EXPECT_EQ(Blend(t, 0x000000, 120), 0x003200u);  // half of (0, 100, 0) over black
}

TEST_F(ColourFile, AFileWithoutAllSectionsIsNotUsed)
{
    EchoColourTables t;
    BuildEchoRamp(t, kDefaultEchoColour, 1.0f);
    // The copy shows that a refused load leaves the ramp's values in place.
    const EchoColourTables before = t;
    EXPECT_FALSE(LoadColourFile(t, Write(false), 0, 1.0f));
    EXPECT_EQ(t.red, before.red);
    EXPECT_EQ(t.lowerThreshold, before.lowerThreshold);
    EXPECT_FALSE(LoadColourFile(t, "/nonexistent/default.rcl", 0, 1.0f));
}

}  // namespace
}  // namespace korvan::targets
