// The safety page on the started main window: the safety contour's floor, the typed values,
// and standby mode with what it saves and puts back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "chartmanager/Mapconfig.h"
#include "chartview/DangerCheckWorker.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "core/state/RouteRecord.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {
namespace {

// Each test keeps its TForm1 as a local, so the window is gone before the fixture's destructor
// resets the global routes it works with.
class SafetyPageTest : public test::StartedWindowTest {
protected:
    void Start(TForm1& form)
    {
        // The start comes first, so that the values below hold whatever it leaves in the settings
        // block.
        StartShown(form, false);
        core::SettingsBlock.draught = 85;  // 8.5 m: 9 whole metres
        core::SettingsBlock.safe_depth = 5;
        // With the control's own minimum at 0, a floor seen in the tests comes from the handler
        // and not from the up-down's range.
        form.udSafetyContour->SetMin(0);
    }
    static void GiveBothRoutesTwoWaypoints()
    {
        // Each route is emptied first, then gets one leg due north of 0.2 degrees, which is 12
        // nautical miles. The ids differ so that the two stay distinct.
        for (core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute}) {
            *route = {};
            route->routeId = route == &core::PrimaryRoute ? 11 : 12;
            route->count = 2;
            route->waypoints[0].lat = 50.0;
            route->waypoints[0].lon = 5.0;
            route->waypoints[1].lat = 50.2;
            route->waypoints[1].lon = 5.0;
        }
    }
    ~SafetyPageTest() override
    {
        core::PrimaryRoute = {};
        core::SecondaryRoute = {};
        core::ActiveRoute = &core::PrimaryRoute;
    }
};

// The floor is the draught rounded up to whole metres: 85 tenths give 9, so 3 and 8 are raised to
// 9, while 9, 10 and 40 are kept as asked.
TEST_F(SafetyPageTest, TheContourNeverLiesAtOrAboveTheDraught)
{
    TForm1 form;
    Start(form);
    const struct {
        int asked, kept;
    } cases[] = {{3, 9}, {8, 9}, {9, 9}, {10, 10}, {40, 40}};
    for (const auto& c : cases) {
        bool allow = true;
        form.udSafetyContourChangingEx(nullptr, allow, c.asked, vcl::UpDownDirection::None);
        EXPECT_EQ(core::SettingsBlock.safety, c.kept) << c.asked;
        EXPECT_EQ(core::SettingsBlock.safety_depth, c.kept) << "the depth follows";
    }
    // Five changes in a row still leave 3: each change starts the countdown again and does not add
    // to it.
    EXPECT_EQ(form.RouteRecheckCountdown, 3);
}

// A safety change checks both routes again three seconds later, the primary one first.
TEST_F(SafetyPageTest, ASafetyChangeChecksBothRoutesAgain)
{
    TForm1 form;
    Start(form);
    GiveBothRoutesTwoWaypoints();
    // The secondary route is made the active one to show that the order of the checks does not
    // depend on it, and that starting them leaves the operator's choice alone.
    core::ActiveRoute = &core::SecondaryRoute;
    bool allow = true;
    form.udSafetyContourChangingEx(nullptr, allow, 12, vcl::UpDownDirection::None);
    // Each call stands for one second, so the countdown goes from 3 to 1 here and the third call
    // starts the checks. Countdown(false) is the primary route, which then runs; Countdown(true)
    // is the secondary one, which waits its turn.
    for (int second = 0; second < 2; ++second) form.CountDownRouteRecheck();
    EXPECT_EQ(form.RouteChecks().Countdown(false), 0) << "not before the third second";
    form.CountDownRouteRecheck();
    EXPECT_EQ(form.RouteChecks().Countdown(false), overlay::RouteCheckStarter::kCheckSeconds);
    EXPECT_EQ(form.RouteChecks().Countdown(true), overlay::RouteCheckStarter::kCheckPending);
    EXPECT_EQ(form.CheckPanel->Caption(), "Checking route 1");
    EXPECT_EQ(core::ActiveRoute, &core::SecondaryRoute);
}

// In standby the route check uses the safety depth: a change of it has both routes checked on
// the next second.
TEST_F(SafetyPageTest, InStandbyASafetyDepthChangeChecksBothRoutesOnTheNextSecond)
{
    TForm1 form;
    Start(form);
    GiveBothRoutesTwoWaypoints();
    // Only the flag is set, so the other changes that ticking the standby box makes stay out of
    // this test. It is cleared again at the end, before the window is destroyed.
    form.Standby.on = true;
    bool allow = true;
    form.udSafetyDepthChangingEx(nullptr, allow, 14, vcl::UpDownDirection::None);
    EXPECT_EQ(core::SettingsBlock.safety_depth, 14);
    // One call is enough here, where a contour change outside standby takes three.
    form.CountDownRouteRecheck();
    EXPECT_EQ(form.RouteChecks().Countdown(false), overlay::RouteCheckStarter::kCheckSeconds);
    EXPECT_EQ(form.RouteChecks().Countdown(true), overlay::RouteCheckStarter::kCheckPending);
    form.Standby.on = false;
}

TEST_F(SafetyPageTest, AHalfTypedNumberWaitsForTheNextDigit)
{
    TForm1 form;
    Start(form);
    form.udSafetyContour->SetPosition(20);
    // The trailing comma gives no position, so the stored 20 stays. With the next digit "12,5 m"
    // is a number, and its fraction is dropped: 12.
    form.edSafetyContour->setText("12,");
    form.edSafetyContourKeyUp(nullptr);
    EXPECT_EQ(core::SettingsBlock.safety, 20);
    form.edSafetyContour->setText("12,5 m");
    form.edSafetyContourKeyUp(nullptr);
    EXPECT_EQ(core::SettingsBlock.safety, 12);
}

// Follows settings through standby and back. The check time goes from entry 5 to 0, is then set to
// 2 by the operator and stays 2; the sector, which nobody touches meanwhile, returns to entry 4.
TEST_F(SafetyPageTest, StandbyNarrowsTheCheckAndPutsBackOnlyWhatTheOperatorLeftAlone)
{
    TForm1 form;
    Start(form);
    core::IniGlobals.harbour_mode_max_speed = 0;
    chartmanager::TMapConfig& config = chartmanager::ActiveMapConfig();
    // 2 and 30 both differ from the safety contour of 12, so the overwriting as well as the
    // putting back shows in the values.
    config.SetDouble(chartmanager::kKeyShallowContour, 2.0);
    config.SetDouble(chartmanager::kKeyDeepContour, 30.0);
    core::SettingsBlock.safety = 12;
    form.cbFwd->setCurrentIndex(5);
    form.cbFwdChange(form.cbFwd);
    form.cbSector->setCurrentIndex(4);
    form.cbSectorChange(form.cbSector);
    QCheckBox* four = form.pnCSMain->CheckBox(chartmanager::kKeyFourShades);
    ASSERT_NE(four, nullptr);
    // The box's state after the start is not fixed here, so it is remembered for the comparison
    // after standby.
    const bool fourBefore = four->isChecked();

    form.ckNoAlarm->setChecked(true);
    EXPECT_TRUE(form.Standby.on);
    EXPECT_TRUE(form.StandbyBoxChecked());
    EXPECT_FALSE(form.AlarmOffPanel->isHidden());
    EXPECT_EQ(form.cbFwd->currentIndex(), 0);
    EXPECT_EQ(form.DangerCheckSeconds, 1);
    // One metre in nautical miles, about 0.00054.
    EXPECT_NEAR(form.DangerCheckWidthNm, 1.0 / 1852.0, 1e-12);  // "± 1 m"
    EXPECT_TRUE(four->isChecked());
    // Both outer contours close up on the safety contour of 12 that was set before standby, while
    // the edit shows 1000 m.
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyShallowContour), 12.0);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDeepContour), 12.0);
    EXPECT_EQ(form.edSafetyContour->text(), " 1000 m");

    // The operator picks another check time during standby: it stays after standby.
    form.cbFwd->setCurrentIndex(2);
    // The choice has to pass through the handler while standby is on, as an operator's choice
    // would, to count as a change made during standby.
    form.cbFwdChange(form.cbFwd);
    form.ckNoAlarm->setChecked(false);
    EXPECT_FALSE(form.Standby.on);
    EXPECT_TRUE(form.AlarmOffPanel->isHidden());
    EXPECT_EQ(form.cbFwd->currentIndex(), 2);
    EXPECT_EQ(form.cbSector->currentIndex(), 4);  // put back
    EXPECT_EQ(four->isChecked(), fourBefore);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyShallowContour), 2.0);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDeepContour), 30.0);
}

// A change to the harbour contour itself, 1000, must not end standby. A change to 15 unticks the
// box, which takes the flag and the panel with it, and 15 is then the stored contour instead of
// the value from before standby.
TEST_F(SafetyPageTest, AContourChangeEndsStandbyUnlessItIsTheHarbourContour)
{
    TForm1 form;
    Start(form);
    core::IniGlobals.harbour_mode_max_speed = 0;
    core::IniGlobals.harbour_mode_safety_contour = 1000;
    form.ckNoAlarm->setChecked(true);
    bool allow = true;
    form.udSafetyContourChangingEx(nullptr, allow, 1000, vcl::UpDownDirection::None);
    EXPECT_TRUE(form.ckNoAlarm->isChecked());
    form.udSafetyContourChangingEx(nullptr, allow, 15, vcl::UpDownDirection::None);
    EXPECT_FALSE(form.ckNoAlarm->isChecked());
    EXPECT_FALSE(form.Standby.on);
    EXPECT_TRUE(form.AlarmOffPanel->isHidden());
    EXPECT_EQ(core::SettingsBlock.safety, 15);
}

TEST_F(SafetyPageTest, InStandbyTheChartTakesTheHarbourContourForTheSafetyContour)
{
    TForm1 form;
    Start(form);
    ASSERT_NE(form.MapBoxView, nullptr);
    core::IniGlobals.harbour_mode_max_speed = 0;
    core::IniGlobals.harbour_mode_safety_contour = 500;
    core::SettingsBlock.safety = 12;
    // The settings are applied before each reading, because the value is read back from the chart
    // view and not from the settings block. The start value of -1 matches none of the expected
    // depths.
    const auto safetyContourShown = [&form] {
        form.ApplyDisplaySettings();
        win::Variant v;
        double metres = -1;
        form.MapBoxView->GetProperty(1, &v);
        v.ToDouble(metres);
        return metres;
    };
    EXPECT_EQ(safetyContourShown(), 12.0);
    // The 500 replaces 12 on the chart only for as long as standby lasts; the last reading gives
    // 12 again without the contour being set anew.
    form.ckNoAlarm->setChecked(true);
    EXPECT_EQ(safetyContourShown(), 500.0);
    form.ckNoAlarm->setChecked(false);
    EXPECT_EQ(safetyContourShown(), 12.0);
}

TEST_F(SafetyPageTest, StandbyIsRefusedAboveTheHarbourSpeed)
{
    TForm1 form;
    Start(form);
    core::IniGlobals.harbour_mode_max_speed = 3.0;
    sentences::PositionSensors[0].speedOverGround = 4.0f;
    // A full circle is 2^32 units, so 0x20000000, which is 2^29, is an eighth of it: 45 degrees.
    sentences::PositionSensors[0].position = {0, 0x20000000};  // 45 N
    // Position and speed need running timeouts to count as received. The passes of the main loop
    // then bring the 4 knots into own ship's state, and the assertion makes sure they arrived
    // before standby is tried.
    core::SensorTimeouts[sentences::kTimeoutPosition1] = 10;
    core::SensorTimeouts[sentences::kTimeoutCogSog1] = 10;
    for (int n = 0; n < 25; ++n) form.iTimers1Timer1(nullptr);
    ASSERT_GT(form.MainLoopWork().ownShip.State().speedKnots, 3.0f);
    form.ckNoAlarm->setEnabled(true);
    form.ckNoAlarm->setChecked(true);
    // The refusal also takes the tick back, so the box does not show a standby that is not on.
    EXPECT_FALSE(form.ckNoAlarm->isChecked());
    EXPECT_FALSE(form.Standby.on);
    EXPECT_TRUE(form.AlarmOffPanel->isHidden());
}


// The overview's check keeps the non-official-chart flag that the minute check found at own
// ship, whichever check setting changes afterwards.
TEST_F(SafetyPageTest, CheckSettingChangesKeepTheOverviewsNonOfficialChartFlag)
{
    TForm1 form;
    Start(form);
    ASSERT_NE(form.OverviewView, nullptr);
    // The overview leaves out non-ENC charts exactly when there is no official chart at own ship.
    // Three controls change the check's input, and the flag is read after each, since any of them
    // could overwrite it.
    const struct {
        bool officialAtOwnShip, nonEnc;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        // Written directly, in place of a run of the minute check.
        form.OfficialChartAtOwnShip = c.officialAtOwnShip;
        form.cbSector->setCurrentIndex(3);
        form.cbSectorChange(form.cbSector);
        EXPECT_EQ(form.OverviewView->DangerCheckInput().excludeNonEnc, c.nonEnc) << "width, official " << c.officialAtOwnShip;
        form.cbFwd->setCurrentIndex(4);
        form.cbFwdChange(form.cbFwd);
        EXPECT_EQ(form.OverviewView->DangerCheckInput().excludeNonEnc, c.nonEnc) << "time, official " << c.officialAtOwnShip;
        // click() toggles the box, so the two rows try it in both states. The main view's flag
        // follows the box, while the overview's stays with the chart at own ship.
        form.ckWorldCheck->click();
        EXPECT_EQ(form.OverviewView->DangerCheckInput().excludeNonEnc, c.nonEnc) << "non-ENC bases, official " << c.officialAtOwnShip;
        EXPECT_EQ(form.MainView->DangerCheckInput().excludeNonEnc, !form.ckWorldCheck->isChecked());
    }
}

}  // namespace
}  // namespace korvan::mainwindow
