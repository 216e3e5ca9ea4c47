// The SENC engines through the program's start-up: made at the chart loading set-up only when
// the chart toolkit's configuration gives version 154, reached by the chart loading code
// through the published SENC chart facade, and stopped with the program.

#include <gtest/gtest.h>

#include "chartimport/senc/NavtorS63Manager.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {
namespace {

class SencStartupTest : public test::NoaaChartStartupTest {
protected:
    SencStartupTest() { programsOwnStartup = true; }

    // As the program entry starts: the splash window shows first and detects the components.
    bool StartWithTheSplash() { return StartOnTheNoaaCell(); }
};

TEST_F(SencStartupTest, WithoutTheToolkitThereIsNoFacade)
{
    if (!StartWithTheSplash()) GTEST_SKIP() << "no shared data";
    EXPECT_EQ(viewinggroups::AioSdkVersion, 0);
    EXPECT_EQ(sorna::TheNavtorS63Manager, nullptr);
}

TEST_F(SencStartupTest, TheConfiguredToolkitGetsTheFacadeAndItsWorker)
{
    sdk::WriteToolkitConfiguration(home().path());
    if (!StartWithTheSplash()) GTEST_SKIP() << "no shared data";
    EXPECT_EQ(viewinggroups::AioSdkVersion, 154);
    ASSERT_NE(sorna::TheNavtorS63Manager, nullptr);
    EXPECT_TRUE(sorna::TheNavtorS63Manager->m_bAvailable);
    std::vector<std::string> names{"left over"};
    EXPECT_TRUE(sorna::TheNavtorS63Manager->ListDatabases(names));
    EXPECT_TRUE(names.empty());
    form.reset();  // the program ends: the worker is stopped and the facade withdrawn
    EXPECT_EQ(sorna::TheNavtorS63Manager, nullptr);
}

}  // namespace
}  // namespace korvan::mainwindow
