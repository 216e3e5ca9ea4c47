// The chart views of the started window get the chart manager's reference presentation library
// and the palette of their presentation, and a scheme change hands them the new palette.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "mainwindow/managers/StandInManagers.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/PresentationLibrary.h"

namespace korvan::mainwindow {
namespace {

using ChartPalettesAtStartup = test::StartedWindowTest;

TEST_F(ChartPalettesAtStartup, TheViewsGetTheReferenceLibraryAndThePaletteOfTheirPresentation)
{
    TForm1 form;
    StartShown(form, true);
    ASSERT_TRUE(form.ChartManager);
    const chartmanager::MapManager& manager = *form.ChartManager;
    for (const int32_t scheme : {ce::kDayBright, ce::kNight}) {
        ASSERT_TRUE(form.ChartManager->SetColourScheme(scheme, 1));
        for (chartview::MapView* view : {form.MainView.get(), form.OverviewView.get()}) {
            ASSERT_TRUE(view);
            ASSERT_TRUE(view->referenceLibrary());
            EXPECT_EQ(view->referenceLibrary()->name(), "S52");
            const ce::GdiPalette* palette = nullptr;
            ASSERT_EQ(manager.GetSymbolizationPalette(view->presentationLibrary(), &palette), korvan::win::S_OK);
            ASSERT_TRUE(palette && view->palette());
            EXPECT_EQ(*view->palette(), *palette);
            EXPECT_EQ(view->colourScheme(), scheme);
            const std::vector<uint16_t>& indexes = view->presentationLibrary()->paletteIndexes();
            ASSERT_GT(indexes.size(), size_t(ce::DEPDW));
            const auto draw = manager.drawOf(view);
            ASSERT_TRUE(draw);
            EXPECT_EQ(draw->colours()[ce::DEPDW], palette->entries[indexes[ce::DEPDW]]);
            // The view's own colours (north arrow: entry 13) through the reference library.
            const std::vector<uint16_t>& reference = view->referenceLibrary()->paletteIndexes();
            EXPECT_EQ(view->PaletteColour(13), ce::fromColorRef(palette->entries[reference[13]]));
        }
    }
    ASSERT_TRUE(form.ChartManager->SetColourScheme(ce::kDayBright, 1));
}

// The chart manager asks the weather manager for its presentation topic at each use: the
// stand-in has none, and once the weather manager is gone (shutdown deletes it before the chart
// manager) the libraries are still reloaded without it.
TEST_F(ChartPalettesAtStartup, TheWeatherTopicIsAskedOfTheWeatherManagerWhileItExists)
{
    TForm1 form;
    StartShown(form, true);
    ASSERT_TRUE(form.ChartManager && form.WeatherManager);
    EXPECT_TRUE(form.ChartManager->WeatherLayerConnected());
    EXPECT_TRUE(form.WeatherManager->IsInitialised());
    const size_t libraries = form.ChartManager->symbolizations().size();
    ASSERT_EQ(form.ChartManager->ReloadPresentationLibraries(), korvan::win::S_OK);
    EXPECT_EQ(form.ChartManager->symbolizations().size(), libraries) << "no weather topic, no further library";
    form.WeatherManager.reset();
    ASSERT_EQ(form.ChartManager->ReloadPresentationLibraries(), korvan::win::S_OK);
    EXPECT_EQ(form.ChartManager->symbolizations().size(), libraries);
}

}  // namespace
}  // namespace korvan::mainwindow
