// The route generation manager attached to a chart database and let go again, over an engine
// installation that has no engine, one whose engine refuses the database, one that throws and
// one that works.
#include <gtest/gtest.h>

#include <stdexcept>

#include "outside/chartengine/store/Database.h"
#include "outside/croutes/test/ScriptedRouteEngine.h"
#include "routeexchange/CRoutesManager.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

using korvan::win::HRESULT;

using Install = croutes::test::ScriptedEngineInstall;

class CRoutesManagerTest : public ::testing::Test {
protected:
    test::TempProgramFolder home;
    std::shared_ptr<ce::Database> chart = ce::Database::open(home / "chart", true, "ENC+");
};

TEST_F(CRoutesManagerTest, InitGivesTheEngineTheDatabaseOnceAndUnInitLetsItGo)
{
    Install install;
    CRoutesManager manager;
    EXPECT_EQ(manager.Init("ENC+", chart), korvan::win::E_UNEXPECTED) << "no installation connected";
    manager.ConnectEngineInstall(install);
    EXPECT_EQ(manager.Init("ENC+", nullptr), korvan::win::E_POINTER);
    EXPECT_EQ(install.script.alive, 0);

    ASSERT_EQ(manager.Init("ENC+", chart), korvan::win::S_OK);
    EXPECT_TRUE(manager.Initialized());
    EXPECT_EQ(manager.DatabaseName(), "ENC+");
    EXPECT_EQ(install.script.attached, chart);
    EXPECT_EQ(install.script.alive, 1);

    // A second database changes nothing: the engine keeps the one it has, and its name stays,
    // so closing that database still finds it.
    const auto other = ce::Database::open(home / "other", true, "CAES");
    EXPECT_EQ(manager.Init("CAES", other), korvan::win::S_OK);
    EXPECT_EQ(manager.DatabaseName(), "ENC+");
    EXPECT_EQ(install.script.attached, chart);
    EXPECT_EQ(install.script.alive, 1);

    manager.UnInit();
    EXPECT_FALSE(manager.Initialized());
    EXPECT_TRUE(manager.DatabaseName().empty());
    EXPECT_EQ(install.script.alive, 0) << "the engine is let go";
    manager.UnInit();  // harmless twice
}

TEST_F(CRoutesManagerTest, AFailedStartLeavesNoEngineAndNoName)
{
    struct Case {
        const char* what;
        HRESULT attach;
        bool throws;
        HRESULT expected;
    };
    const Case cases[] = {
        {"the engine refuses the database", korvan::win::E_FAIL, false, korvan::win::E_FAIL},
        {"the engine throws", korvan::win::S_OK, true, korvan::win::E_UNEXPECTED},
    };
    for (const Case& c : cases) {
        Install install;
        install.script.attachResult = c.attach;
        install.script.attachThrows = c.throws;
        CRoutesManager manager;
        manager.ConnectEngineInstall(install);
        EXPECT_EQ(manager.Init("ENC+", chart), c.expected) << c.what;
        EXPECT_FALSE(manager.Initialized()) << c.what;
        EXPECT_TRUE(manager.DatabaseName().empty()) << c.what;
        EXPECT_EQ(install.script.alive, 0) << c.what;
    }

    // This machine's installation: no engine is registered.
    croutes::NoRouteEngineInstall none;
    CRoutesManager manager;
    manager.ConnectEngineInstall(none);
    EXPECT_EQ(manager.Init("ENC+", chart), korvan::win::REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(manager.Initialized());
}

TEST_F(CRoutesManagerTest, TheUseDatabaseSettingOfCRoutesIni)
{
    EXPECT_EQ(CRoutesManager::ReadUseDatabase(), "") << "no file";
    home.write("CRoutes.ini", "[Config]\nUseInshore=1\nuse_database=(S57-KV)\n");
    EXPECT_EQ(CRoutesManager::ReadUseDatabase(), "(S57-KV)");
    home.write("CRoutes.ini", "[Config]\nUseInshore=1\n");
    EXPECT_EQ(CRoutesManager::ReadUseDatabase(), "") << "no key";
}

}  // namespace
}  // namespace korvan::routeexchange
