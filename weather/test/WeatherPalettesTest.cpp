// The weather manager writes the palette files again once it has added its presentation: the
// program's own palette it writes keeps the night tint the officer has switched on, or the chart
// would lose the tint at night from then on.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chartmanager/MapManager.h"
#include "chartmanager/PaletteFile.h"
#include "chartmanager/test/ConvertedColours.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"
#include "weather/MapViewForWeather.h"

namespace korvan::weather {
namespace {

uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

TEST(WeatherPalettes, TheOwnPaletteWrittenForTheWeatherKeepsTheNightTint)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(chartmanager::writeConvertedColourFolder(home));
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    chartmanager::MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    manager.SetBrightness(true, false, 0.5f);
    MapManagerForWeather(manager).WriteCalibratedPalettes();

    std::vector<chartmanager::tagCMColorEntry> night;
    int32_t start = 0;
    ASSERT_EQ(chartmanager::ReadPaletteFile(4, "S52", night, start, home / "Color" / "KORVAN.pal"), 63);
    // The converted night table's CHRED is (205, 5, 250); LANDA takes 60 % of it, its blue halved.
    EXPECT_EQ(night[21].first, rgb(uint32_t(0.6f * 205), uint32_t(0.6f * 5), uint32_t(0.3f * 250)));
    manager.UnInit();
}

}  // namespace
}  // namespace korvan::weather
