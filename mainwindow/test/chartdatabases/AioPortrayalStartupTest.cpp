// The overlay's portrayal through the program's start-up: with the chart toolkit configured the
// portrayal manager reads the main chart view and the chart manager the window connected, and
// builds its symbols from the portrayal catalogues installed beside the programs.

#include <gtest/gtest.h>

#include "aio/AioNeeds.h"
#include "aio/NavtorAIOManager.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {
namespace {

class AioPortrayalStartupTest : public test::NoaaChartStartupTest {
protected:
    AioPortrayalStartupTest() { programsOwnStartup = true; }
};

TEST_F(AioPortrayalStartupTest, TheConfiguredToolkitPortraysInTheMainViewsColours)
{
    sdk::WriteToolkitConfiguration(home().path());
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    ASSERT_EQ(viewinggroups::AioSdkVersion, 154);
    ASSERT_NE(navtor::ConnectedNeeds().chart, nullptr);
    navtor::NavtorAIOManagerSP manager;
    navtor::NavtorAIOManager::GetInstance(manager);
    ASSERT_TRUE(manager);

    sdk::SDKRefPtr<sdk::vis::sdl::ISymbolizer> symbolizer;
    ASSERT_EQ(manager->GetSymbolizer(symbolizer), sdk::SDK_OK);
    sdk::SDKRefPtr<sdk::vis::sdl::ISymbolSetCatalog> catalog;
    ASSERT_EQ(manager->GetSymbolSetCatalog(catalog), sdk::SDK_OK);
    sdk::SDKRefPtr<sdk::vis::sdl::IPaletteManager> palettes;
    ASSERT_EQ(catalog->GetPaletteManager(palettes.put()), sdk::SDK_OK);
    for (const auto& [palette, scheme] : {std::pair{u"DAY", 0}, std::pair{u"DUSK", 3}, std::pair{u"NIGHT", 4}}) {
        uint32_t argb = 0;
        ASSERT_EQ(palettes->GetColor(palette, u"s52", u"CHRED", &argb), sdk::SDK_OK);
        const uint32_t rgb = form->MainView->GetColor(5, scheme);  // CHRED, red in the low byte
        EXPECT_EQ(argb, 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF)) << scheme;
    }
    sdk::SDKString current;
    symbolizer->GetCurrentPalette(&current);
    EXPECT_EQ(current, form->ChartManager->colourScheme() == 4 ? u"NIGHT" : form->ChartManager->colourScheme() == 0 ? u"DAY" : u"DUSK");

    manager.reset();
    form.reset();  // the program ends: the overlay's chart is disconnected
    EXPECT_EQ(navtor::ConnectedNeeds().chart, nullptr);
}

TEST_F(AioPortrayalStartupTest, WithoutTheToolkitThereIsNoPortrayal)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "no shared data";
    EXPECT_EQ(viewinggroups::AioSdkVersion, 0);
    navtor::NavtorAIOManagerSP manager;
    navtor::NavtorAIOManager::GetInstance(manager);
    EXPECT_FALSE(manager);
}

}  // namespace
}  // namespace korvan::mainwindow
