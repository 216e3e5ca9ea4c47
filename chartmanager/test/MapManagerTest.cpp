// The chart manager started on its own, as the main window starts it: the engine installation
// checked, a chart database of generated cells opened, a chart view attached and drawn.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <fstream>

#include "chartmanager/MapManager.h"
#include "chartmanager/test/ConvertedColours.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartmanager {
namespace {

bool waitForScene(MapView& view)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (view.IsSceneCurrent(1) && !view.ShownImage().isNull()) return true;
        QThread::msleep(2);
    }
    return false;
}

TEST(MapManager, StartsOnTheEngineOpensADatabaseAndDrawsAnAttachedView)
{
    test::TempProgramFolder home;
    MapManager fresh;
    EXPECT_EQ(fresh.ReadEngineRegistry(), 1);  // no engine installed yet
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    // The generated cells imported into an installed database.
    s57gen::writeTestCells(home / "cells");
    {
        ce::import::CatalogueManager catalogue;
        ASSERT_EQ(catalogue.selectDatabase("(S57-KV)"), 0);
        ASSERT_GE(catalogue.importFolder((home / "cells").string()), 0);
        ASSERT_GE(catalogue.finalize(""), 0);
    }

    std::vector<std::string> lines;  // outlives the manager, which reports its shut-down
    MapManager manager;
    manager.SetOwnerCallback([&](uint32_t kind, int32_t, void*, int32_t, const std::string& text) {
        if (kind == 0) lines.push_back(text);
        return 0;
    });
    EXPECT_EQ(manager.ReadEngineRegistry(), 0);
    ASSERT_TRUE(manager.Init(""));
    EXPECT_EQ(lines.back(), "<MapManager::Init> Completed successfully");
    ASSERT_TRUE(manager.AddBase("(S57-KV)"));
    EXPECT_TRUE(manager.HasDatabase("(S57-KV)"));
    std::string name, display;
    ASSERT_EQ(manager.GetDatabaseCount(), 2);  // the default one of the first start and the cells'
    ASSERT_TRUE(manager.GetDatabaseName(0, name, display));
    EXPECT_EQ(name, "(S57-KV)");
    EXPECT_EQ(display, "(S57-KV)");
    EXPECT_FALSE(manager.GetDatabaseName(2, name, display));
    EXPECT_FALSE(manager.AddBase("(S57-none)"));

    QWidget window;
    window.resize(800, 600);
    window.show();
    MapView view;
    ASSERT_TRUE(view.Init(&window, chartview::kMainView, nullptr));
    chartview::TMapViewInitialValues start = chartview::defaultInitialValues();
    start.centre = ce::geo::toGeoPoint(10.1, 54.05);
    start.scale = 20000;
    start.displayCategory = chartview::kCategoryAll;
    ASSERT_TRUE(manager.AddView(&view, &start));
    EXPECT_TRUE(view.ready());
    EXPECT_EQ(view.DatabaseNames(), std::vector<std::string>{"(S57-KV)"});
    ASSERT_TRUE(waitForScene(view));
    EXPECT_EQ(view.GetCompilationScaleAt(nullptr), 22000u);  // the harbour cell under the centre
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(dir) / "review");
        view.ShownImage().save(QString::fromStdString((std::filesystem::path(dir) / "review" / "chart-manager-view.png").string()));
    }
    // Night colours reach the view through the manager.
    EXPECT_TRUE(manager.SetColourScheme(ce::kNight, 0));
    EXPECT_EQ(view.colourScheme(), ce::kNight);
    EXPECT_FALSE(manager.SetColourScheme(5, 0));

    // A new presentation size gives the view new presentation libraries.
    const auto before = view.presentationLibrary();
    manager.SetPresentationSize(3500, 3500);
    EXPECT_NE(view.presentationLibrary(), before);
    EXPECT_TRUE(waitForScene(view));

    // The update marker of the installed database, and the refresh after an update.
    const ce::EngineInstall install;
    int32_t count = 0;
    ASSERT_GE(install.count(count), 0);
    std::filesystem::path folder;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        if (install.nameAt(i, name) >= 0 && name == "(S57-KV)") install.folderAt(i, folder);
    }
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(manager.IsDatabaseUpdating("(S57-KV)"));
    std::ofstream(folder / "sorna-updating.dat") << "(S57-other)\n";
    EXPECT_FALSE(manager.IsDatabaseUpdating("(S57-KV)"));
    std::ofstream(folder / "sorna-updating.dat") << "(S57-KV)\nmore";
    EXPECT_TRUE(manager.IsDatabaseUpdating("(S57-KV)"));
    EXPECT_EQ(manager.RefreshDatabase("(S57-none)"), korvan::win::E_INVALIDARG);
    EXPECT_EQ(manager.RefreshDatabase("(S57-KV)"), korvan::win::S_OK);
    EXPECT_EQ(view.DatabaseNames(), std::vector<std::string>{"(S57-KV)"});

    EXPECT_FALSE(manager.RemoveView(chartview::kOverviewView));
    EXPECT_TRUE(manager.RemoveView(chartview::kMainView));
    EXPECT_TRUE(manager.views().empty());
    manager.UnInit();
    manager.UnInit();
    EXPECT_EQ(lines.back(), "<MapManager::UnInit> Completed");
    view.UnInit();
}

TEST(MapManager, OwnPaletteModeGivesTheViewsTheConvertersCalibratedColours)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(writeConvertedColourFolder(home));
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    EXPECT_TRUE(std::filesystem::exists(home / "Color" / "Standard.pal"));
    EXPECT_TRUE(std::filesystem::exists(home / "Color" / "KORVAN.pal"));

    QWidget window;
    window.resize(400, 300);
    window.show();
    MapView view;
    ASSERT_TRUE(view.Init(&window, chartview::kOverviewView, nullptr));
    ASSERT_TRUE(manager.AddView(&view, nullptr));
    const auto draw = manager.drawOf(&view);
    ASSERT_TRUE(draw);
    // Standard palette: the engine's own colours (pure white and black kept apart).
    EXPECT_EQ(draw->colours()[5], ce::colourTable(0)[5]);
    manager.SetPaletteMode(true);
    ASSERT_TRUE(manager.SetColourScheme(ce::kDusk, 1));
    // Token i of the dusk table: red 100 + i, green i, blue 255 - i.
    EXPECT_EQ(draw->colours()[5], 105u | 5u << 8 | 250u << 16);
    EXPECT_EQ(draw->colours()[63], ce::colourTable(ce::kDusk)[63]);  // no LAND2 in the converted palette
    std::vector<uint32_t> windowColours(25, 0);
    EXPECT_TRUE(manager.GetWindowColours(4, windowColours, true));
    EXPECT_EQ(windowColours.size(), 20u);
    std::filesystem::remove_all(home / "Color");
    EXPECT_FALSE(manager.GetWindowColours(4, windowColours, true));
    EXPECT_TRUE(windowColours.empty());
    manager.RemoveView(chartview::kOverviewView);
    view.UnInit();
}

}  // namespace
}  // namespace korvan::chartmanager
