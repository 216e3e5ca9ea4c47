// The chart manager's route generation manager: made with the chart manager, given the chart
// database that route generation is to use when that database opens, and let go of it when it
// closes.
#include <gtest/gtest.h>

#include <fstream>

#include "chartmanager/MapManager.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/croutes/test/ScriptedRouteEngine.h"
#include "tests/TestSupport.h"

namespace korvan::chartmanager {
namespace {

using korvan::win::HRESULT;

// An installation whose engine takes every database; `attached` is the database of the engine
// alive.
struct WorkingEngineInstall : croutes::test::ScriptedEngineInstall {
    std::shared_ptr<ce::Database> attached() const { return script.alive > 0 ? script.attached : nullptr; }
};

TEST(MapManagerRouteGeneration, TheChosenDatabaseGoesToTheRouteGenerationAndComesBackWhenItCloses)
{
    struct Case {
        const char* useDatabase;  // CRoutes.ini [Config] use_database
        const char* opened;
        bool attached;
    };
    const Case cases[] = {
        {"", "ENC+", true},             // no choice: a chart product database
        {"", "Default", false},         // no choice: not a chart product database
        {"Default", "Default", true},   // the chosen database, whatever its name
        {"Default", "ENC+", false},     // a chart product database, but another is chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.useDatabase) + " / " + c.opened);
        test::TempProgramFolder home;
        ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);  // makes "Default"
        std::shared_ptr<ce::Database> product;
        ASSERT_GE(ce::EngineInstall().create("ENC+", product), 0);
        product.reset();
        home.write("CRoutes.ini", std::string("[Config]\nuse_database=") + c.useDatabase + "\n");

        WorkingEngineInstall install;
        std::vector<std::string> progress;
        MapManager manager;
        manager.SetOwnerCallback([&](uint32_t kind, int32_t, void*, int32_t, const std::string& text) {
            if (kind == 1) progress.push_back(text);
            return 0;
        });
        manager.RoutesManager().ConnectEngineInstall(install);
        ASSERT_TRUE(manager.Init(""));
        ASSERT_TRUE(manager.AddBase(c.opened));

        routeexchange::CRoutesManager& routes = manager.RoutesManager();
        EXPECT_EQ(routes.Initialized(), c.attached);
        EXPECT_EQ(routes.DatabaseName(), c.attached ? c.opened : "");
        EXPECT_EQ(install.attached() != nullptr, c.attached);
        EXPECT_EQ(std::count(progress.begin(), progress.end(), "C-Routes Info"), c.attached ? 1 : 0)
            << "the start-up screen hears of it";

        ASSERT_TRUE(manager.RemoveBase(c.opened));
        EXPECT_FALSE(routes.Initialized());
        EXPECT_EQ(install.attached(), nullptr) << "the engine let the closed database go";
    }
}

// On this machine no engine is installed: the chosen database opens, and the program goes on
// without route generation.
TEST(MapManagerRouteGeneration, WithoutAnEngineTheDatabaseOpensAndRouteGenerationStaysOff)
{
    test::TempProgramFolder home;
    ASSERT_GE(ce::EngineInstall::ensureInstalled(), 0);
    home.write("CRoutes.ini", "[Config]\nuse_database=Default\n");
    croutes::NoRouteEngineInstall none;
    MapManager manager;
    manager.RoutesManager().ConnectEngineInstall(none);
    ASSERT_TRUE(manager.Init(""));
    ASSERT_TRUE(manager.AddBase("Default"));
    EXPECT_TRUE(manager.HasDatabase("Default"));
    EXPECT_FALSE(manager.RoutesManager().Initialized());
    EXPECT_TRUE(manager.RoutesManager().DatabaseName().empty());
}

}  // namespace
}  // namespace korvan::chartmanager
