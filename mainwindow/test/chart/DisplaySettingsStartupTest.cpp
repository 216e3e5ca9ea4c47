// The five display settings through the program's own start-up: read from ViewGroups.ini and
// MapConfig.ini, written back by the settings writer when they changed; and the automatic danger
// display: a navigational hazard alert switches "all dangers" on in the display setting in force,
// and the next application of the display settings keeps it on, with its viewing group shown in
// the tree and in the main view.

#include <gtest/gtest.h>

#include <QRadioButton>

#include <string>
#include <utility>

#include "alerts/AlarmManager.h"
#include "core/settings/IniGlobals.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "chartview/MapView.h"
#include "core/AlertType.h"
#include "core/helpers/AlertDisplay.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "platform/win/IniFile.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/loop/ChartStatus.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "viewinggroups/ComponentVersions.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::ActiveMapConfig;
using chartmanager::kKeyDangersAll;

constexpr int32_t kGroupAllDangers = 13;
constexpr int32_t kGroupSoundings = 33010;
constexpr tagALARM_TYPES kHazard = tagALARM_TYPES::AT_NAV_HAZARD_WARNING;
constexpr tagALARM_TYPES kPaperCharts = tagALARM_TYPES::AT_REFER_TO_PAPER_CHARTS;

class DisplaySettingsStartupTest : public test::StartedWindowTest {
protected:
    ~DisplaySettingsStartupTest() override
    {
        if (alerts::TheAlarmManager) {
            alerts::TheAlarmManager->RectifyAlert(SingleKey(kHazard), kHazard);
            alerts::TheAlarmManager->RectifyAlert(SingleKey(kPaperCharts), kPaperCharts);
        }
    }

    // The first tick with the program's start-up steps, after the splash found the engine.
    static void StartAsTheProgram(TForm1& form)
    {
        loop::ResetMainLoopState();
        form.resize(1280, 1024);
        form.show();
        core::WindowsCreated = true;
        form.iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
        form.iTimers1Timer3(nullptr);
    }

    static bool AllDangersOn() { return ActiveMapConfig().GetToggle(kKeyDangersAll); }
    static bool GroupShown(int32_t group = kGroupAllDangers)
    {
        return viewinggroups::ActiveViewingGroupTree().IsVisible(group, false);
    }
};

// For each display selector: the hazard switches the toggle on through the main loop's alert
// pass; the application that follows keeps the toggle, the tree's group and the view's group.
TEST_F(DisplaySettingsStartupTest, AHazardKeepsAllDangersShownThroughTheNextApplication)
{
    TForm1 form;
    StartAsTheProgram(form);
    ASSERT_GE(viewinggroups::CMapEngineVersion, viewinggroups::kEngineVersionDisplaySettings);
    ASSERT_TRUE(form.MainView);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    core::SettingsBlock.auto_safe_haz = 1;

    for (QRadioButton* selector : {form.rbBase, form.rbStd, form.rbFull1, form.rbFull2, form.rbFull3}) {
        SCOPED_TRACE(selector->objectName().toStdString());
        selector->click();
        ActiveMapConfig().SetToggle(kKeyDangersAll, false);
        form.ApplyDisplaySettings();
        ASSERT_FALSE(AllDangersOn());
        ASSERT_FALSE(GroupShown());

        alerts::TheAlarmManager->RaiseAlert(SingleKey(kHazard), kHazard, "wreck");
        ASSERT_TRUE(WaitFor([] { return AllDangersOn(); })) << "the hazard switches all dangers on";
        EXPECT_TRUE(GroupShown());

        form.ApplyDisplaySettings();
        EXPECT_TRUE(AllDangersOn()) << "the application keeps the toggle";
        EXPECT_TRUE(GroupShown());
        EXPECT_TRUE(form.MainView->IsGroupVisible(kGroupAllDangers));

        alerts::TheAlarmManager->RectifyAlert(SingleKey(kHazard), kHazard);
        ASSERT_TRUE(WaitFor([] { return !core::HazardAlertActive; }));
    }
}

// The "Refer to paper charts" caution follows the chart status of the last 100 ms pass: an
// application of the display settings keeps the caution the officer acknowledged while a
// non-ENC chart is shown (it was rectified and came back unacknowledged on the next pass),
// and takes it away in the paper-chart presentation of an ENC.
TEST_F(DisplaySettingsStartupTest, TheApplicationKeepsTheAcknowledgedPaperChartCautionWhileANonEncChartIsShown)
{
    TForm1 form;
    StartAsTheProgram(form);
    ASSERT_TRUE(form.MainView);
    alerts::AlarmManager* alarms = alerts::TheAlarmManager;
    ASSERT_NE(alarms, nullptr);
    const auto listed = [alarms]() -> const alerts::TAlarm* {
        for (const alerts::TAlarm& a : alarms->Alerts())
            if (a.Type == kPaperCharts) return &a;
        return nullptr;
    };
    for (const auto& [status, kept] : {std::pair{loop::ChartStatusCode::NonEncShown, true},
                                      std::pair{loop::ChartStatusCode::Int1Presentation, false}}) {
        SCOPED_TRACE(static_cast<int>(status));
        // The test installation shows no non-ENC chart: the status pass is given its code.
        form.ChartStatus = loop::ChartStatusCode::NonEncShown;
        loop::ApplyChartCautions(form.ChartStatus);
        alarms->AcknowledgeAlert(SingleKey(kPaperCharts), kPaperCharts);
        ASSERT_NE(listed(), nullptr);
        ASSERT_TRUE(listed()->Acknowledged);
        form.ChartStatus = status;

        form.ApplyDisplaySettings();
        if (kept) {
            ASSERT_NE(listed(), nullptr) << "the caution stays";
            EXPECT_TRUE(listed()->Active);
            EXPECT_TRUE(listed()->Acknowledged) << "as the officer acknowledged it";
        } else {
            EXPECT_EQ(listed(), nullptr) << "an acknowledged caution that is rectified goes";
        }
    }
}

// Without the both-routes highlight, the route check's flags reach the main view only while
// the anti-grounding alerts window is shown with at least one result in its list: a window
// opened on a route's check that found nothing leaves the route flags off.
TEST_F(DisplaySettingsStartupTest, TheRouteFlagsAreHighlightedWhileTheAlertsWindowListsAResult)
{
    TForm1 form;
    StartAsTheProgram(form);
    ASSERT_TRUE(form.MainView);
    ASSERT_NE(form.AlarmDlg, nullptr);
    const bool both = core::IniGlobals.route_highlight_always;
    const int32_t flags = chartmanager::RouteHighlightFlags;
    core::IniGlobals.route_highlight_always = false;
    chartmanager::RouteHighlightFlags = 0x5;
    form.AlarmDlg->show();
    form.AlarmDlg->mode = 1;  // a route's check
    form.AlarmDlg->shownResults.clear();

    form.ApplyDisplaySettings();
    EXPECT_EQ(form.MainView->routeHighlightFlags(), 0) << "an empty list highlights no route flags";

    form.AlarmDlg->shownResults.push_back({});
    form.ApplyDisplaySettings();
    EXPECT_EQ(form.MainView->routeHighlightFlags(), 0x5);

    form.AlarmDlg->shownResults.clear();
    form.AlarmDlg->mode = 0;
    form.AlarmDlg->hide();
    core::IniGlobals.route_highlight_always = both;
    chartmanager::RouteHighlightFlags = flags;
}

// The one-second pass keeps the date periods on the calendar: after midnight the panel's
// "today" and "1 week back" dates of the day before move on, and the main view highlights
// the updates of the new week.
TEST_F(DisplaySettingsStartupTest, ANewDayMovesTheDatePeriodsAndTheMainViewTakesThem)
{
    TForm1 form;
    StartAsTheProgram(form);
    ASSERT_TRUE(form.MainView);
    ASSERT_NE(form.pnCSMain, nullptr);
    constexpr int32_t kToday = 0, kOneWeekBack = 2, kWeek = 7;
    chartmanager::TMapConfig& config = ActiveMapConfig();
    config.SetInt(chartmanager::kKeyDateDepIndex, kToday);
    config.SetInt(chartmanager::kKeyUpdRevIndex, kOneWeekBack);
    form.ApplyDisplaySettings();
    // The periods as the day before left them, in the panel, the configuration and the view.
    const double yesterday = chartmanager::TodayDate() - 1;
    const double weekBefore = yesterday - kWeek;
    for (const auto& [key, date] : {std::pair{chartmanager::kKeyDateDepStart, yesterday},
                                    std::pair{chartmanager::kKeyDateDepStop, yesterday},
                                    std::pair{chartmanager::kKeyUpdRevStart, weekBefore},
                                    std::pair{chartmanager::kKeyUpdRevStop, yesterday}}) {
        config.SetDouble(key, date);
        form.pnCSMain->SetPickerDate(key, date);
    }
    ASSERT_TRUE(form.MainView->SetUpdateReviewPeriod(true, &weekBefore, true, &yesterday));

    form.iTimers1Timer3(nullptr);
    const double today = chartmanager::TodayDate();
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyDateDepStart), today);
    EXPECT_EQ(form.pnCSMain->PickerDate(chartmanager::kKeyDateDepStop), today);
    EXPECT_EQ(config.GetDouble(chartmanager::kKeyUpdRevStart), today - kWeek);
    EXPECT_EQ(form.pnCSMain->PickerDate(chartmanager::kKeyUpdRevStart), today - kWeek);
    EXPECT_EQ(form.MainView->updateReviewPeriod().start, today - kWeek) << "the view takes the new week";
}

// User 1 as saved in the program folder comes back at start-up: reading the other settings
// does not rewrite the active one.
TEST_F(DisplaySettingsStartupTest, TheStartUpReadsUserOneAsSavedAndTheOtherSettingsLeaveIt)
{
    home().write("ViewGroups.ini", "[2]\n33010=0\n");
    home().write("MapConfig.ini", "[2]\nsoundings_all=0\nshallow_contour=7\n");
    WriteMainIni("[MenuSetup]\nuser_chart=1\n");  // User 1 chosen
    TForm1 form;
    StartAsTheProgram(form);
    ASSERT_EQ(viewinggroups::ActiveDisplaySetting, viewinggroups::kSettingUser1);
    EXPECT_FALSE(GroupShown(kGroupSoundings));
    EXPECT_FALSE(ActiveMapConfig().GetToggle(chartmanager::kKeySoundingsAll));
    EXPECT_EQ(ActiveMapConfig().GetDouble(chartmanager::kKeyShallowContour), 7.0);
    EXPECT_TRUE(GroupShown(kGroupAllDangers)) << "the rest of User 1 as its category shows it";
    EXPECT_TRUE(viewinggroups::ViewingGroupTrees[viewinggroups::kSettingStandard].IsHidden(viewinggroups::kGroupOther, true));
}

}  // namespace
}  // namespace korvan::mainwindow
