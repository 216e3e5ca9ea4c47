// The route bar's route-check button through the program's real start-up: without results of
// the chosen route it runs the route check; with them it shows and hides the alert window's
// results of that route; dropping the route's changes leaves the check to run again.
#include <gtest/gtest.h>

#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/routes/RouteCheckButton.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "overlay/routes/RouteCheckStarter.h"

namespace korvan::mainwindow {
namespace {

class RouteCheckButtonStartupTest : public test::StartedWindowTest {
protected:
    RouteCheckButton* StartWithCheckButton(TForm1& form)
    {
        StartShown(form, true);
        return form.findChild<RouteCheckButton*>("RouteCheckButton");
    }
};

// Route 1 in memory with two waypoints, the route the tools work on.
core::R_typ& TwoWaypointRoute1()
{
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 65534;
    route.count = 2;
    route.waypoints[1].lon = 10'100'000;
    core::ActiveRoute = &route;
    return route;
}

TEST_F(RouteCheckButtonStartupTest, RunsTheCheckOrShowsTheChosenRoutesResults)
{
    TForm1 form;
    StartShown(form, true);
    auto* button = form.findChild<QToolButton*>("btnRtDng");
    ASSERT_NE(button, nullptr) << "made by the settings stage on the route bar";
    ASSERT_NE(form.AlarmDlg, nullptr);

    // Route 1 in memory, two waypoints off the NOAA cell, no results yet.
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 65534;
    route.count = 2;
    route.waypoints[0].lon = 10'000'000;
    route.waypoints[1].lon = 10'100'000;
    core::ActiveRoute = &route;
    button->click();
    EXPECT_EQ(form.RouteChecks().Countdown(false), overlay::RouteCheckStarter::kCheckSeconds) << "the check runs";
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(form.AlarmDlg->isHidden());

    // With results of route 1 the button shows them, and hides them again.
    form.AlarmDlg->route1Others.emplace_back();
    button->click();
    EXPECT_FALSE(form.AlarmDlg->isHidden());
    EXPECT_EQ(form.AlarmDlg->mode, 1);
    EXPECT_TRUE(button->isChecked());
    button->click();
    EXPECT_TRUE(form.AlarmDlg->isHidden());
    EXPECT_FALSE(button->isChecked());

    // Route 2 chosen: its own (missing) results count, so the check runs for it.
    core::ActiveRoute = &core::SecondaryRoute;
    EXPECT_FALSE(form.findChild<RouteCheckButton*>("RouteCheckButton")->ChosenRouteHasResults());
    core::ActiveRoute = &core::PrimaryRoute;
    form.AlarmDlg->route1Others.clear();
    route = core::R_typ{};

    // The bar with its new button, in the day and the night colours.
    form.RouteExecute(nullptr);
    ASSERT_FALSE(form.RouteBar->isHidden());
    EXPECT_TRUE(form.RouteBar->rect().contains(button->geometry())) << "the bar holds the button";
    test::SetWindowScheme(core::kSchemeDay);
    test::KeepGrab(form, "route_bar_day.png");
    test::SetWindowScheme(core::kSchemeNight);
    test::KeepGrab(form, "route_bar_night.png");
    test::SetWindowScheme(core::kSchemeDay);
}

// Dropping the route's changes (btnRtBack) leaves its check results behind: the button offers
// the check to run again, and the alert window no longer lists them.
TEST_F(RouteCheckButtonStartupTest, DroppedChangesLeaveTheCheckToRunAgain)
{
    TForm1 form;
    RouteCheckButton* check = StartWithCheckButton(form);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(form.AlarmDlg, nullptr);
    core::R_typ& route = TwoWaypointRoute1();
    form.AlarmDlg->route1Others.emplace_back();
    form.AlarmDlg->route2Others.emplace_back();
    check->btnRtDng->click();
    ASSERT_FALSE(form.AlarmDlg->isHidden()) << "the results of route 1 are listed";

    form.btnRtBackExecute(form.btnRtBack);
    EXPECT_FALSE(check->ChosenRouteHasResults()) << "the press runs the check again";
    EXPECT_FALSE(check->btnRtDng->isChecked());
    EXPECT_TRUE(form.AlarmDlg->isHidden());
    EXPECT_FALSE(form.AlarmDlg->route2Others.empty()) << "route 2's results stay";
    form.AlarmDlg->route2Others.clear();
    route = core::R_typ{};
}

// A route checked clear and then deleted (no id, no state) keeps no results: from the next
// second its button offers the check again instead of the results of a route that is gone.
TEST_F(RouteCheckButtonStartupTest, ADeletedRouteKeepsNoResults)
{
    TForm1 form;
    RouteCheckButton* check = StartWithCheckButton(form);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(form.AlarmDlg, nullptr);
    core::R_typ& route = TwoWaypointRoute1();
    route.state = 1;
    form.AlarmDlg->mode = 1;
    form.AlarmDlg->BuildResults(false);  // the check found nothing: "Route clear, no results."
    ASSERT_TRUE(check->ChosenRouteHasResults());
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(check->ChosenRouteHasResults()) << "the route is still there";

    route = core::R_typ{};  // as deleting it leaves it
    form.iTimers1Timer3(nullptr);
    EXPECT_FALSE(check->ChosenRouteHasResults()) << "the press runs the check";
    EXPECT_EQ(form.AlarmDlg->route1ResultCount, 0);
}

}  // namespace
}  // namespace korvan::mainwindow
