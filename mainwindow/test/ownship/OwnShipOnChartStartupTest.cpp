// Own ship's position as the once-a-minute refresh gives it to the chart views: the official
// chart coverage at own ship is looked up where own ship is on the NOAA cell.

#include <gtest/gtest.h>

#include <memory>

#include "chartview/test/ViewFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {
namespace {

class OwnShipOnChartStartupTest : public test::StartedWindowTest {
protected:
    ~OwnShipOnChartStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
    }
    std::unique_ptr<TForm1> form;
    test::NoaaChartBox chartBox;
};

TEST_F(OwnShipOnChartStartupTest, TheOfficialChartIsLookedUpAtOwnShip)
{
    StartWithRmcPosition(form);
    if (!chartBox.Show(*form)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*chartBox.db);
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(ce::geo::nrm2deg(centre.lat), ce::geo::nrm2deg(centre.lon), 90.0);
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    form->RefreshDisplayEachMinute();
    ASSERT_TRUE(form->OfficialChartAtOwnShip.has_value());
    EXPECT_TRUE(*form->OfficialChartAtOwnShip);
}

}  // namespace
}  // namespace korvan::mainwindow
