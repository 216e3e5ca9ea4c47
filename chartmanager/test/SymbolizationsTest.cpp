// The chart manager's presentation libraries as the engine installation registers them under
// their topic, and how the views get and switch them.
#include <gtest/gtest.h>

#include <QWidget>

#include <sqlite3.h>

#include "chartmanager/MapManager.h"
#include "chartmanager/test/RegisteredPresentations.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"

namespace korvan::chartmanager {
namespace {

namespace w = korvan::win;

// Key of the default topic's presentations. The weather test builds the key of its own topic
// instead and leaves this one as installed.
const std::string kPres = test::PresKey(ce::kDefaultTopic);

// Names in the order of the manager's list, so a comparison checks the order as well as the
// content.
std::vector<std::string> names(const MapManager& manager)
{
    std::vector<std::string> out;
    for (const TMapSymbolization& s : manager.symbolizations()) out.push_back(s.name);
    return out;
}

void registerOnly(const std::vector<std::string>& subkeys) { test::RegisterOnly(kPres, subkeys); }

TEST(Symbolizations, TheRegisteredLibrariesOfTheDefaultTopicAreOpened)
{
    // Declared first and so destroyed last: the temporary folder outlives the manager that works
    // in it.
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    EXPECT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"C-Map", "S52"})) << "in the registry's order";
    // The list is C-Map at 0 and S52 at 1. The topic's identifier matches in either case, while
    // the name must match letter for letter.
    EXPECT_EQ(manager.FindSymbolizationIndex(ce::kDefaultTopic, "S52"), 1);
    EXPECT_EQ(manager.FindSymbolizationIndex("{4c0d7c80-be95-11d2-8d71-008048c219d3}", "S52"), 1) << "any case";
    EXPECT_EQ(manager.FindSymbolizationIndex(ce::kDefaultTopic, "s52"), -1) << "the name exactly";
    std::shared_ptr<ce::PresentationLibrary> library;
    EXPECT_EQ(manager.FindSymbolization("S52", &library), w::S_OK);
    EXPECT_EQ(library->version(), "4.0");
    // An empty name and a presentation that is not open give different errors, so a caller can
    // tell a bad argument from a missing library.
    EXPECT_EQ(manager.FindSymbolization("", &library), w::E_INVALIDARG);
    EXPECT_EQ(manager.FindSymbolization("GeoImage", &library), w::E_NOINTERFACE);

    // A subkey "c-map" is the presentation "C-Map"; an unknown one is skipped, the rest opened.
    registerOnly({"c-map", "Unknown"});
    // A reload replaces the list rather than adding to it: S52, open until now, is gone because
    // its subkey is no longer registered.
    EXPECT_EQ(manager.ReloadPresentationLibraries(), w::S_OK);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"C-Map"}));
    // S52 is opened although it has no subkey now, and goes behind the entries already there, so
    // C-Map keeps index 0.
    EXPECT_EQ(manager.EnsureS52Symbolization(), w::S_OK);
    EXPECT_EQ(names(manager), (std::vector<std::string>{"C-Map", "S52"})) << "opened from the default topic";

    registerOnly({});
    // With nothing registered the reload reports OLE_E_BLANK and drops both libraries that were
    // open, instead of keeping the old list.
    EXPECT_EQ(manager.ReloadPresentationLibraries(), w::OLE_E_BLANK);
    EXPECT_TRUE(manager.symbolizations().empty());
}

TEST(Symbolizations, ViewsGetTheirPresentationAndSwitchBetweenRegisteredOnes)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    QWidget window;
    window.resize(400, 300);
    MapView view;
    // The result 1 is S_FALSE, which a plain check for failure lets pass. It stands for a view the
    // manager does not hold, while an unknown name on an attached view gives E_INVALIDARG.
    EXPECT_EQ(manager.SetViewPresentation("S52", &view), 1) << "a view that is not started";
    ASSERT_TRUE(view.Init(&window, chartview::kMainView, nullptr));
    EXPECT_EQ(manager.SetViewPresentation("S52", &view), 1) << "not attached";
    chartview::TMapViewInitialValues start = chartview::defaultInitialValues();
    start.presentation = "GeoImage";  // not open: the first library of the list
    ASSERT_TRUE(manager.AddView(&view, &start));
    ASSERT_NE(view.presentationLibrary(), nullptr);
    EXPECT_EQ(view.presentationLibrary()->name(), "C-Map");

    EXPECT_EQ(manager.SetViewPresentation("S52", &view), w::S_OK);
    EXPECT_EQ(view.presentationLibrary()->name(), "S52");
    EXPECT_EQ(view.presentationName(), "S52");
    // A refused name leaves the view with the library it had, here S52.
    EXPECT_EQ(manager.SetViewPresentation("GeoImage", &view), w::E_INVALIDARG) << "not registered";
    EXPECT_EQ(view.presentationLibrary()->name(), "S52");
    // The view passes a flag and no name: false takes it from S52 to C-Map.
    EXPECT_TRUE(view.SetPresentationLibrary(false)) << "the view's own switch goes through the manager";
    EXPECT_EQ(view.presentationLibrary()->name(), "C-Map");

    // Without values the view keeps its presentation; without a name it gets "S52".
    manager.ApplySymbolizationsToView(&view, nullptr);
    EXPECT_EQ(view.presentationLibrary()->name(), "C-Map");
    view.SetPresentationName("");
    manager.ApplySymbolizationsToView(&view, nullptr);
    EXPECT_EQ(view.presentationLibrary()->name(), "S52");
    // The view is detached by the id it was initialised with before the manager and the view
    // itself are shut down.
    manager.RemoveView(chartview::kMainView);
    manager.UnInit();
    view.UnInit();
}

TEST(Symbolizations, ADatabaseOfAnotherTopicBringsItsLibrariesToTheViews)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    test::RegisterOnly(test::PresKey(ce::kWeatherTopic), {"Weather"});
    {
        ce::EngineInstall install;
        std::shared_ptr<ce::Database> made;
        ASSERT_EQ(install.create("ChartletsBase", made), w::S_OK);
        // The path is taken while the database object still exists, since made is null after the
        // reset.
        const std::filesystem::path file = made->folder() / ce::Database::kFileName;
        // The test gives up its hold on the database before it opens the same file directly
        // through SQLite.
        made.reset();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        const std::string topic = std::string("UPDATE meta SET value = '") + ce::kWeatherTopic + "' WHERE key = 'topic'";
        // SQLite also returns SQLITE_OK for an UPDATE that matches no row, so it is the Weather
        // lookup after AddBase that shows the topic really changed.
        ASSERT_EQ(sqlite3_exec(raw, topic.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    QWidget window;
    window.resize(400, 300);
    MapView view;
    ASSERT_TRUE(view.Init(&window, chartview::kMainView, nullptr));
    ASSERT_TRUE(manager.AddView(&view, nullptr));
    // The starting point: initialising the manager and attaching a view do not open the weather
    // library, so finding it later is the work of AddBase.
    EXPECT_EQ(manager.FindSymbolizationIndex(ce::kWeatherTopic, "Weather"), -1);

    ASSERT_TRUE(manager.AddBase("ChartletsBase"));
    EXPECT_GE(manager.FindSymbolizationIndex(ce::kWeatherTopic, "Weather"), 0) << "opened for the new database";
    // The view was attached before the database was added, so an entry here shows that AddBase
    // also passes new libraries to views already in place.
    const auto& held = view.symbolizations();
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const chartview::TMapViewSymb& s) { return s.name == "Weather"; }))
        << "the attached view draws the database with its topic's library";
    manager.RemoveView(chartview::kMainView);
    manager.UnInit();
    view.UnInit();
}

}  // namespace
}  // namespace korvan::chartmanager
