// The chart display settings, the chart settings panel, the blink timer with the alert
// indicator, the supplementary layers and the chart windows, through the main window's real
// start-up.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include "core/startup/StartupState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <fstream>

#include "chartmanager/MapManager.h"
#include "chartmanager/Mapconfig.h"
#include "chartmanager/ObjectInspectorControl.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "chartmanager/test/FreshDisplaySettings.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/AlertDisplay.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarPictures.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/chartmanager/ForBlinkTimer.h"
#include "mainwindow/links/chartmanager/ForChartWindows.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/TestRoutes.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "core/state/RouteRecord.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::mainwindow {
namespace {

using chartmanager::ActiveMapConfig;

class ChartDisplayTest : public test::StartedWindowTest {
protected:
    ChartDisplayTest() { korvan::test::ResetDisplaySettings(viewinggroups::kSettingStandard); }
    ~ChartDisplayTest() override
    {
        korvan::test::ResetDisplaySettings(viewinggroups::kSettingUser1);
        core::TopAlertPriority = core::TopAlertStateCode = 0;
        core::TopAlertText.clear();
    }
};

TEST_F(ChartDisplayTest, EveryChartManagerLinkIsConnectedByTheStartUp)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    for (const std::string& missing : MissingConnections()) EXPECT_FALSE(missing.starts_with("chart manager")) << missing;
    EXPECT_TRUE(form.DisplaySettingsConnected());
    EXPECT_TRUE(form.BlinkTimerConnected());
    EXPECT_TRUE(form.ChartManager->SupplementaryLayersConnected());
    EXPECT_TRUE(form.iThreadTimers1->Enabled(2)) << "the settings stage starts the blink timer";
}

// The chart manager's route generation manager is made at start-up with the engine installation
// that Platform.ini leaves: with the engine switched off the chosen chart database opens all the
// same, and route generation stays off.
TEST_F(ChartDisplayTest, TheStartUpMakesTheRouteGenerationManagerWithoutAnEngine)
{
    std::ofstream(home() / "CRoutes.ini") << "[Config]\nuse_database=Default\n";
    std::ofstream(home() / "Platform.ini") << "[Outside]\ncroutes=off\n";
    win::IniFile(home() / "Brisline.ini").WriteBool("SelectedChartDBs", "Default", true);
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_TRUE(form.ChartManager);
    EXPECT_EQ(form.ChartManager->routeGenerationDatabase(), "Default");
    EXPECT_TRUE(form.ChartManager->HasDatabase("Default"));
    const routeexchange::CRoutesManager& routes = form.ChartManager->RoutesManager();
    EXPECT_TRUE(routes.EngineInstallConnected());
    EXPECT_FALSE(routes.Initialized());
    EXPECT_TRUE(routes.DatabaseName().empty());
    std::string edition;
    EXPECT_EQ(form.ChartManager->GetPresLibVersion(&edition), win::S_OK);
    EXPECT_EQ(edition, "4.0") << "the edition the chart legend shows";
}

// The settings stage applies the display settings: the safety depths reach the main view, the
// category buttons show the Standard display, the overview hides texts and mariner selections.
TEST_F(ChartDisplayTest, TheSettingsStageAppliesTheDisplaySettingsToBothViews)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_TRUE(form.MainView && form.OverviewView);

    // The buttons show the category's picture; each category has its own.
    const auto picture = [&form](int image) {
        return form.ImageList1.Icon(form::CategoryPicture(form::MainToolItems(), image)).pixmap(form::kToolPictureSize).toImage();
    };
    const auto shows = [&form](const QImage& wanted) {
        return form.StdBtn->icon().pixmap(form::kToolPictureSize).toImage() == wanted &&
               form.StdBtn2->icon().pixmap(form::kToolPictureSize).toImage() == wanted;
    };
    ASSERT_NE(picture(chartmanager::kCategoryImageStandard), picture(chartmanager::kCategoryImageBase));
    ASSERT_NE(picture(chartmanager::kCategoryImageStandard), picture(chartmanager::kCategoryImageOther));
    ASSERT_NE(picture(chartmanager::kCategoryImageBase), picture(chartmanager::kCategoryImageOther));
    EXPECT_EQ(form.StdBtn->property("imageIndex").toInt(), chartmanager::kCategoryImageStandard);
    EXPECT_TRUE(shows(picture(chartmanager::kCategoryImageStandard)));
    EXPECT_TRUE(form.StdBtn->isChecked());
    EXPECT_TRUE(form.StdBtn2->isChecked());
    EXPECT_TRUE(form.StdBtn->toolTip().startsWith("Standard display. "));
    viewinggroups::TMapViewingGroup overview;
    form.OverviewView->GetViewingGroups(overview);
    EXPECT_TRUE(overview.IsHidden(viewinggroups::kGroupText, true));
    EXPECT_TRUE(overview.IsHidden(viewinggroups::kGroupMarinerSelections, true));

    // Hiding the standard display's groups makes it the Base display, button up.
    viewinggroups::ActiveViewingGroupTree().Hide(viewinggroups::kGroupStandardDisplay, false, false);
    form.ApplyDisplaySettings();
    EXPECT_EQ(form.StdBtn2->property("imageIndex").toInt(), chartmanager::kCategoryImageBase);
    EXPECT_TRUE(shows(picture(chartmanager::kCategoryImageBase)));
    EXPECT_FALSE(form.StdBtn->isChecked());
    EXPECT_TRUE(form.StdBtn->toolTip().startsWith("Base display. "));
    // The night's pictures keep the category.
    form.Daylight->setCurrentIndex(2);
    form.DaylightChange(form.Daylight);
    form.ChartViewChanged();  // the pass that recolours the pictures
    EXPECT_TRUE(shows(picture(chartmanager::kCategoryImageBase)));
    form.Daylight->setCurrentIndex(0);
    form.DaylightChange(form.Daylight);
    form.ChartViewChanged();
    // With the standard display's groups back and one group beyond it shown: the Other display.
    viewinggroups::ActiveViewingGroupTree().SetVisible(viewinggroups::kGroupStandardDisplay, false, false);
    viewinggroups::ActiveViewingGroupTree().SetVisible(viewinggroups::kGroupOther, false, false);
    form.ApplyDisplaySettings();
    EXPECT_TRUE(form.StdBtn->toolTip().startsWith("Other display. "));
    EXPECT_TRUE(shows(picture(chartmanager::kCategoryImageOther)));

    core::SettingsBlock.always_show_safe_hazards = 1;
    form.ApplyDisplaySettings();
    core::SettingsBlock.always_show_safe_hazards = 0;
    EXPECT_TRUE(form.ckSafeHazards->isChecked());
    EXPECT_FALSE(form.ckSafeHazards->isEnabled()) << "always_show_safe_hazards locks Auto danger display";
    EXPECT_EQ(core::SettingsBlock.auto_safe_haz, 1);
}

// The settings apply countdown of an operator's change on the panel has run: two seconds, after
// which the settings reach the views.
void AfterTheApplyCountdown(TForm1& form)
{
    ASSERT_TRUE(form.SettingsApplyCountdown->isActive());
    EXPECT_EQ(form.SettingsApplyCountdown->interval(), 2000);
    form.SettingsApplyCountdown->stop();
    form.ApplyChartSettingsNow();
}

// An operator change on the panel writes the configuration entry and reaches the main view.
TEST_F(ChartDisplayTest, ThePanelChangesTheConfigurationAndTheMainView)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    ChartSettingsPage& panel = *form.pnCSMain;
    ASSERT_EQ(panel.parentWidget(), form.TabChart);

    QCheckBox* grid = panel.CheckBox(chartmanager::kKeyGridLines);
    const bool gridWas = ActiveMapConfig().GetToggle(chartmanager::kKeyGridLines);
    EXPECT_EQ(grid->isChecked(), gridWas) << "the settings stage showed the configuration";
    grid->click();
    EXPECT_EQ(ActiveMapConfig().GetToggle(chartmanager::kKeyGridLines), !gridWas);

    // The update review: "off" hides its pickers; "custom date range" reaches the view with a
    // fixed end.
    QComboBox* review = panel.Combo(chartmanager::kKeyUpdRevIndex);
    ASSERT_EQ(review->count(), chartmanager::kPeriodItems);
    EXPECT_EQ(review->itemText(chartmanager::kUpdateReviewCustom), "custom date range");
    review->setCurrentIndex(0);
    emit review->activated(0);
    EXPECT_TRUE(panel.Picker(chartmanager::kKeyUpdRevStart)->isHidden());
    AfterTheApplyCountdown(form);
    EXPECT_FALSE(form.MainView->updateReviewPeriod().on);
    review->setCurrentIndex(chartmanager::kUpdateReviewCustom);
    emit review->activated(chartmanager::kUpdateReviewCustom);
    EXPECT_FALSE(panel.Picker(chartmanager::kKeyUpdRevStart)->isHidden());
    EXPECT_FALSE(form.MainView->updateReviewPeriod().on) << "applied only when the operator has paused";
    AfterTheApplyCountdown(form);
    EXPECT_TRUE(form.MainView->updateReviewPeriod().on);
    EXPECT_TRUE(form.MainView->updateReviewPeriod().fixedEnd);

    // "custom date range" of the date-dependent display enables its pickers, others disable them.
    QComboBox* dates = panel.Combo(chartmanager::kKeyDateDepIndex);
    for (const int item : {chartmanager::kPeriodItems - 1, 3}) {
        dates->setCurrentIndex(item);
        emit dates->activated(item);
        EXPECT_EQ(panel.Picker(chartmanager::kKeyDateDepStart)->isEnabled(), item == chartmanager::kPeriodItems - 1);
    }

    // The page radios show one page at a time; page 4 shows page 1.
    form.ToolDlg->setCurrentWidget(form.TabChart);
    form.ToolDlg->show();
    for (const auto& [radio, shown] : {std::pair{3, 3}, std::pair{4, 1}, std::pair{2, 2}}) {
        panel.PageRadio(radio)->click();
        for (int page = 1; page <= 3; ++page) EXPECT_EQ(panel.PageShown(page), page == shown) << radio << " " << page;
        EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*form.ToolDlg, "chartsettings-radio" + std::to_string(radio)));
    }
}

// The panel's controls that depend on others: the four-shades box enables the contour edits,
// the contour up-downs reach 1000 m, and a new date-dependent period has the monitored route
// checked again against it.
TEST_F(ChartDisplayTest, ThePanelKeepsItsDependentControlsInLine)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    ChartSettingsPage& panel = *form.pnCSMain;

    QCheckBox* shades = panel.CheckBox(chartmanager::kKeyFourShades);
    vcl::UpDown* shallow = panel.UpDownOf(chartmanager::kKeyShallowContour);
    vcl::UpDown* deep = panel.UpDownOf(chartmanager::kKeyDeepContour);
    for (int click = 0; click < 2; ++click) {
        shades->click();
        EXPECT_EQ(ActiveMapConfig().GetToggle(chartmanager::kKeyFourShades), shades->isChecked());
        for (QWidget* control : {static_cast<QWidget*>(shallow), static_cast<QWidget*>(deep),
                                 static_cast<QWidget*>(shallow->Associate()), static_cast<QWidget*>(deep->Associate())})
            EXPECT_EQ(control->isEnabled(), shades->isChecked()) << control->objectName().toStdString();
    }

    EXPECT_EQ(shallow->Max(), 1000);
    shallow->SetPosition(1000);
    EXPECT_EQ(ActiveMapConfig().GetDouble(chartmanager::kKeyShallowContour), 1000.0);
    AfterTheApplyCountdown(form);
    // A button step writes the contour once and leaves the other controls as they stand; before
    // the start-up's end it writes nothing.
    shallow->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(ActiveMapConfig().GetDouble(chartmanager::kKeyShallowContour), 999.0);
    core::StartupComplete = false;
    shallow->Step(vcl::UpDownButton::Prev);
    core::StartupComplete = true;
    EXPECT_EQ(ActiveMapConfig().GetDouble(chartmanager::kKeyShallowContour), 999.0);
    AfterTheApplyCountdown(form);

    // The monitored route is checked again for a new date-dependent period.
    core::R_typ& route = core::PrimaryRoute;
    route = test::NamedRoute("Dated", 7, 3);
    core::ActiveRoute = &route;
    QComboBox* dates = panel.Combo(chartmanager::kKeyDateDepIndex);
    const int item = dates->currentIndex() == 2 ? 3 : 2;
    dates->setCurrentIndex(item);
    emit dates->activated(item);
    EXPECT_GT(form.RouteChecks().Countdown(false), 0) << "the route is checked for the new period";
    AfterTheApplyCountdown(form);
    route = core::R_typ{};
}

// A linked change of the configuration asks for the settings to be applied after a quiet time.
TEST_F(ChartDisplayTest, AConfigurationChangeAppliesTheSettingsWhenItsCountdownRunsOut)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_NE(chartmanager::TMapConfig::Windows, nullptr);
    form.iTimers1Timer3(nullptr);  // the maximise stage takes the stored display choice
    QCoreApplication::processEvents();
    ActiveMapConfig().SetInt(chartmanager::kKeyUpdRevIndex, chartmanager::kUpdateReviewCustom);
    chartmanager::TMapConfig::Windows->SetDisplayApplyCountdown(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.MainView->updateReviewPeriod().on) << "not before the countdown runs out";
    EXPECT_TRUE(WaitFor([&] { return form.MainView->updateReviewPeriod().on; }, 3000));
    // The core's request applies them on the next pass of the event loop.
    ActiveMapConfig().SetInt(chartmanager::kKeyUpdRevIndex, chartmanager::kUpdateReviewOff);
    form.RequestApplyDisplaySettings();
    EXPECT_TRUE(WaitFor([&] { return !form.MainView->updateReviewPeriod().on; }, 1000));
}

// The blink timer: the alert blink cycle paints the indicator, the distance run grows with the
// speed in use.
TEST_F(ChartDisplayTest, TheBlinkTimerPaintsTheAlertIndicatorAndAddsUpTheDistanceRun)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    form.Notice->setGeometry(0, 0, 200, 40);
    form.Notice->show();
    EXPECT_EQ(form.Notice->toolTip(), "Help / message area");

    core::TopAlertPriority = 3;
    core::TopAlertStateCode = 5;
    core::TopAlertText = "Anchor watch";
    form.iThreadTimers1Timer2(nullptr);
    EXPECT_FALSE(form.imgNotice->isHidden());
    const QImage painted = form.imgNotice->pixmap().toImage();
    ASSERT_FALSE(painted.isNull());
    EXPECT_EQ(painted.pixelColor(1, 1), QColor(0xFF, 0, 0)) << "an active unacknowledged alarm";
    // At night the open alarm takes the night palette's red, not the full red of the day.
    const uint8_t mode = core::SettingsBlock.colour_mode;
    core::SettingsBlock.colour_mode = core::kSchemeNight;
    form.PaintAlertIndicator();
    const QColor night = form.imgNotice->pixmap().toImage().pixelColor(1, 1);
    core::SettingsBlock.colour_mode = mode;
    EXPECT_LT(night.red(), 0x80) << night.name().toStdString();
    EXPECT_GT(night.red(), 2 * std::max(night.green(), night.blue())) << "still red";
    form.PaintAlertIndicator();
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*form.Notice, "alertindicator"));

    // The cycle: first half at tick 0, second at tick 5, 12 ticks in all.
    EXPECT_EQ(form.AlertListBlinkPhase, 0);
    for (int tick = 1; tick <= 5; ++tick) form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.AlertListBlinkPhase, 1);
    for (int tick = 6; tick <= 12; ++tick) form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.AlertListBlinkPhase, 0);

    // Without an alert the notice panel shows the text alone.
    core::TopAlertPriority = core::TopAlertStateCode = 0;
    core::TopAlertText = "No alert";
    form.PaintAlertIndicator();
    EXPECT_TRUE(form.imgNotice->isHidden());
    EXPECT_EQ(form.Notice->Caption(), "No alert");

    const double before = form.Blink.DistanceRun;
    core::PrimaryPositionSource = 0;
    core::SensorTimeouts[0] = 10;  // position 1 reports
    sentences::PositionSensors[0].speedOverGround = 12.0;
    for (int tick = 0; tick < 100; ++tick) form.iThreadTimers1Timer2(nullptr);
    sentences::PositionSensors[0].speedOverGround = 0;
    EXPECT_NEAR(form.Blink.DistanceRun - before, 100 * 12.0 / 18000.0, 1e-9);
}

// While a safety contour or navigational hazard alert is active the alert manager holds the
// blink: the cycle under way skips its second half and does not start again.
TEST_F(ChartDisplayTest, AnActiveHazardAlertHoldsTheAlertBlink)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    form.Blink.AlertBlinkCounter = -1;
    core::HazardAlertActive = false;
    form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.AlertListBlinkPhase, 0) << "the first half";
    core::HazardAlertActive = true;
    for (int tick = 1; tick <= 5; ++tick) form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.AlertListBlinkPhase, 0) << "no second half while held";
    for (int tick = 6; tick <= 30; ++tick) form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.Blink.AlertBlinkCounter, -1) << "the cycle does not start again";
    core::HazardAlertActive = false;
    form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.Blink.AlertBlinkCounter, 1) << "released: the next cycle starts";
}

// The keypad's alert lamp is the Scroll Lock light of the kernel's LED class.
TEST(ScrollLockLamp, TheLightIsTheLedsBrightness)
{
    QTemporaryDir leds;
    const std::filesystem::path folder = leds.path().toStdString();
    std::filesystem::create_directories(folder / "input3::capslock");
    std::filesystem::create_directories(folder / "input3::scrolllock");
    std::ofstream(folder / "input3::scrolllock" / "brightness") << "0\n";
    ScrollLockLamp lamp(folder);
    chartmanager::ScrollBlinker blinker(lamp);
    EXPECT_FALSE(lamp.ScrollLockOn());
    EXPECT_TRUE(blinker.SetScrollLock(true));
    EXPECT_TRUE(lamp.ScrollLockOn());
    blinker.SetMode(chartmanager::ScrollBlinker::kBlinking);
    blinker.Blink();
    EXPECT_TRUE(lamp.ScrollLockOn());
    blinker.Blink();
    EXPECT_FALSE(lamp.ScrollLockOn());

    ScrollLockLamp none(folder / "missing");
    EXPECT_FALSE(none.ScrollLockOn());
    EXPECT_FALSE(none.ToggleScrollLock()) << "no light: the keys are not taken";
}

// The inspector docks at the main window's bottom edge; the update panel lies over the chart
// panel and names the update-order address of the settings, the engine naming none. Both are
// grabbed at day and night.
TEST_F(ChartDisplayTest, TheChartWindowsDockOnTheMainWindow)
{
    WriteMainIni("[Options]\nchart_update_order_address=orders@bridge.invalid\n");
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_TRUE(form.CM93Inspector && form.Cm93Update);
    chartmanager::TCM93Inspector& inspector = *form.CM93Inspector;
    inspector.show();
    // At the main window's bottom edge, its frame on the screen.
    const int bottom = std::min(form.frameGeometry().bottom(), inspector.screen()->availableGeometry().bottom());
    EXPECT_EQ(inspector.frameGeometry().bottom(), bottom);
    inspector.ShowObjects({}, nullptr, false);
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(inspector, "objectinspector-in-program"));
    inspector.hide();
    EXPECT_TRUE(inspector.XObjectInspector1->ListedObjects().empty());

    chartmanager::TCm93Update& update = *form.Cm93Update;
    update.show();
    EXPECT_EQ(update.windowTitle(), "C-Map CM93/3 update (send email update orders to orders@bridge.invalid)");
    EXPECT_EQ(update.geometry().x(), form.MapPanel->x());
    EXPECT_EQ(update.width(), form.MapPanel->width());
    std::string listed;
    for (const std::string& name : update.UpdatesPanelAX1->databaseNames()) listed += name + ";";
    EXPECT_EQ(listed, form.ChartManager->GetDatabaseNames()) << "the chart manager's databases";
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(update, "updatepanel-in-program"));
    update.hide();
}

}  // namespace
}  // namespace korvan::mainwindow
