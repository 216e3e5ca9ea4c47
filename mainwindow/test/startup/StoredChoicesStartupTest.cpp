// What the program restores at start-up from the settings it saved: the routes selected at the
// last exit, read again from the object store, the primary one monitored; the stored display
// choice with the symbols sized for the size factor; the chart in the saved orientation.

#include <QLineEdit>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QRadioButton>
#include <QToolButton>

#include <memory>
#include <string>

#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/MapManager.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/loop/ViewScale.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "objects/StoreKeys.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {
namespace {

TEST(PresentationSize, TheSizeFactorAndTheMonitorsResolutionGiveTheSymbolSize)
{
    const struct {
        int factor;
        double resolution;
        int32_t size;
    } rows[] = {{10, 1.0, 4900}, {5, 1.0, 3025}, {15, 1.0, 7525}, {10, 0.93, 4690}, {12, 0.84, 5226}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.factor);
        EXPECT_EQ(loop::PresentationSizeFor(row.factor, row.resolution), row.size);
    }
}

class StoredChoicesStartupTest : public test::StartedWindowTest {
protected:
    ~StoredChoicesStartupTest() override
    {
        form.reset();
        ForgetRoutes();
    }
    static void ForgetRoutes()
    {
        for (core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute}) *route = core::R_typ{};
        core::RouteMonitoringActive = false;
    }
    // Own ship from RMC on network channel 1; routes monitored as soon as they are taken.
    void Start(const std::function<void(core::SettingsBlock_typ&)>& change = {})
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        block.rt_activate = 1;
        block.mmsi = 211000001;  // a configured ship: its settings are saved
        if (change) change(block);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        WriteMainIni("[MenuSetup]\nrt_activate=1\n");
        Restart();
    }
    // The program started again on what its folder holds.
    void Restart()
    {
        form.reset();
        core::WindowsCreated = core::InitialisationDone = core::StartupComplete = false;
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    // A route of three waypoints north from 45 N 10 E (each route a little further east), a mile
    // apart.
    void StoreRoute(int32_t id)
    {
        const double lon = 10.0 + (id % 10) * 1e-3;
        ASSERT_TRUE(test::StoreObjectAtPositions(*form, objects::kKindRoute, id,
                                                 {ce::geo::toGeoPoint(lon, 45.0), ce::geo::toGeoPoint(lon, 45.0 + 1 / 60.0),
                                                  ce::geo::toGeoPoint(lon, 45.0 + 2 / 60.0)}));
    }
    static int32_t SizeFor(int factor)
    {
        const float resolution = core::SettingsBlock.resolution_factor;
        return loop::PresentationSizeFor(factor, resolution > 0.0f ? resolution : 1.0);
    }
    void Sail(int passes)
    {
        const std::string rmc = test::Rmc(45.005, 10.0, 0.0);
        for (int pass = 0; pass < passes; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
    }

    std::unique_ptr<TForm1> form;
};

// The settings file names the chart engine and chart toolkit versions the program found at
// start-up.
TEST_F(StoredChoicesStartupTest, TheSettingsFileKeepsTheComponentVersionsFound)
{
    Start();
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
    win::IniFile ini(home() / "Brisline.ini");
    EXPECT_FALSE(viewinggroups::CMapEngineVersionText.empty());
    EXPECT_EQ(ini.ReadString("Info", "C-Map SDK", ""), viewinggroups::CMapEngineVersionText);
    EXPECT_EQ(ini.ReadString("Info", "Navtor SDK", "none"), viewinggroups::AioSdkVersionText);
}

// The program saves the routes in use; after a restart they are read again from the object
// store, the primary one in its direction and monitored, and both are checked again.
TEST_F(StoredChoicesStartupTest, TheRoutesInUseAtTheLastExitComeBackAndThePrimaryIsMonitored)
{
    Start();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    StoreRoute(4201);
    StoreRoute(4202);
    core::PrimaryRoute.routeId = 4201;
    core::SecondaryRoute.routeId = 4202;
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
    form.reset();
    ForgetRoutes();
    Restart();
    EXPECT_EQ(core::PrimaryRoute.routeId, 4201);
    EXPECT_EQ(core::PrimaryRoute.count, 3) << "read from the object store";
    EXPECT_EQ(core::SecondaryRoute.routeId, 4202);
    EXPECT_EQ(core::SecondaryRoute.count, 3);
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    EXPECT_TRUE(form->RouteBtn->isChecked());
    EXPECT_TRUE(form->RouteBtn2->isChecked());
    // A check runs or waits, or both have ended and the second route's findings are listed (a
    // slow start-up gives the checks time to end).
    ASSERT_NE(form->AlarmDlg, nullptr);
    EXPECT_TRUE(form->RouteChecks().Countdown(false) != 0 || form->RouteChecks().Countdown(true) != 0 ||
                form->AlarmDlg->mode == 2)
        << "both routes checked again";
    Sail(25);
    EXPECT_TRUE(form->RouteMonitoringWork().Monitor().State().RouteMonitoringOn);
    EXPECT_TRUE(form->WpPanel->isVisible());
    EXPECT_GE(form->RouteMonitoringWork().Monitor().State().ToWaypoint, 1);
}

// The primary route restored at start-up goes to the Brunvoll ACR through the route transfer
// window on the next second, only while route transfer is on; another controller kind is not
// sent it.
TEST_F(StoredChoicesStartupTest, TheRestoredPrimaryRouteGoesToTheAcrWhileRouteTransferIsOn)
{
    constexpr int kRouteControllerSlot = 25;
    constexpr uint8_t kNetworkChannel2 = 14;
    const struct {
        const char* legend;
        const char* networkIni;
        uint8_t kind;
        size_t sent;
    } rows[] = {
        {"Brunvoll, transfer on", "[RTZ]\nrtz_transfer_enabled=1\n", '7', 1},
        {"Brunvoll, transfer off", "[RTZ]\nrtz_transfer_enabled=0\n", '7', 0},
        {"NCS, transfer on", "[RTZ]\nrtz_transfer_enabled=1\n", '4', 0},
    };
    routeexchange::TRTZTransferDlg transfer;
    Start();
    StoreRoute(4203);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        home().write("Network.ini", row.networkIni);
        core::SettingsBlock.sensor_port[kRouteControllerSlot - 1] = kNetworkChannel2;  // slots count from 1
        core::SettingsBlock.sensor_id[kRouteControllerSlot - 1] = row.kind;
        core::PrimaryRoute.routeId = 4203;
        ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
        form.reset();
        ForgetRoutes();
        const size_t before = transfer.SendQueue.size() + transfer.SentRoutes.size();
        Restart();
        ASSERT_EQ(core::PrimaryRoute.routeId, 4203);
        ASSERT_GE(core::PrimaryRoute.count, 2);
        form->iTimers1Timer3(nullptr);
        form->iTimers1Timer3(nullptr);
        EXPECT_EQ(transfer.SendQueue.size() + transfer.SentRoutes.size() - before, row.sent);
    }
    form.reset();
}

// A saved route the store no longer holds leaves the route empty, and a saved id of 0 leaves
// the route buttons up.
TEST_F(StoredChoicesStartupTest, ASavedRouteTheStoreDoesNotHoldLeavesTheRouteEmpty)
{
    Start([](core::SettingsBlock_typ& block) { block.route1_id = 4299; });
    EXPECT_EQ(core::PrimaryRoute.routeId, 0);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_FALSE(form->RouteBtn->isChecked());
    EXPECT_FALSE(form->RouteMonitoringWork().Monitor().State().RouteMonitoringOn);
}

// The stored display choice at the maximise stage: the display selection and the symbols of
// user_chart, the size factor of user_res for the paper-chart symbols, and, once the
// settings-apply countdown has run out, the main view's symbols sized for the factor in use.
TEST_F(StoredChoicesStartupTest, TheStoredDisplayChoiceAndSizeFactorAreAppliedAtStartUp)
{
    const struct {
        const char* legend;
        uint8_t userChart;
        uint8_t userRes;
        QRadioButton* TForm1::*chosen;
        bool paperChart;
        int factor;  // udXfact once applied
    } rows[] = {
        {"user 2 with paper-chart symbols", 0x04 | 2, 12, &TForm1::rbFull2, true, 12},
        {"base with S-52 symbols", 0, 13, &TForm1::rbBase, false, 10},
        {"the standard choice", 0x10, 10, &TForm1::rbStd, false, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        Start([&](core::SettingsBlock_typ& block) {
            block.user_chart = row.userChart;
            block.user_res = row.userRes;
        });
        form->iTimers1Timer3(nullptr);  // the maximise stage
        EXPECT_TRUE((form.get()->*row.chosen)->isChecked());
        EXPECT_EQ(form->btnInt1->isChecked(), row.paperChart);
        EXPECT_EQ(form->btnS52->isChecked(), !row.paperChart);
        EXPECT_EQ(form->PaperChartFactor, row.userRes);
        EXPECT_EQ(form->udXfact->Position(), row.factor);
        EXPECT_EQ(core::SettingsBlock.user_res, row.userRes) << "the stored factor stays";
        ASSERT_TRUE(form->SettingsApplyCountdown->isActive()) << "the settings-apply countdown runs";
        ASSERT_TRUE(WaitFor([&] { return !form->SettingsApplyCountdown->isActive(); }, 5000));
        EXPECT_EQ(form->AppliedSizeFactor, row.factor);
        const int32_t size = SizeFor(row.factor);
        EXPECT_EQ(form->ChartManager->presentationSize(), std::make_pair(size, size));
        EXPECT_GT(form->SaveSettingsCountdown, 0) << "the settings saved soon after";
    }
}

// The standard display button kept down at the last exit: the standard display again.
TEST_F(StoredChoicesStartupTest, TheStandardDisplayButtonKeptDownGivesTheStandardDisplay)
{
    Start([](core::SettingsBlock_typ& block) { block.user_chart = 0x08 | 1; });
    form->iTimers1Timer3(nullptr);
    EXPECT_TRUE(form->StdBtn->isChecked());
    EXPECT_TRUE(form->StdBtn2->isChecked());
    EXPECT_TRUE(form->rbStd->isChecked());
    EXPECT_EQ(form->DisplaySelection, 1);
}

// What the operator chose in the window since the start is saved with the settings and is
// there again at the next start: the radar target buttons and the date the data copy starts
// from, though nothing was copied.
TEST_F(StoredChoicesStartupTest, TheWindowsChoicesAtTheSaveComeBackAtTheNextStart)
{
    Start();
    const bool radar1 = form->Arpa1Btn->isChecked();
    const bool radar2 = form->Arpa2Btn->isChecked();
    form->Arpa1Btn->click();
    form->Arpa2Btn->click();
    ASSERT_NE(form->Arpa1Btn->isChecked(), radar1);
    ASSERT_NE(form->Arpa2Btn->isChecked(), radar2);
    const QDate from(2026, 3, 14);
    ASSERT_NE(form->dtCopyFrom->date(), from);
    form->dtCopyFrom->setDate(from);
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);

    Restart();
    EXPECT_NE(form->Arpa1Btn->isChecked(), radar1);
    EXPECT_NE(form->Arpa1Btn2->isChecked(), radar1);
    EXPECT_NE(form->Arpa2Btn->isChecked(), radar2);
    EXPECT_EQ(form->dtCopyFrom->date(), from);
}

// A changed size factor sizes the symbols again once the countdown has run out; the same
// factor leaves the presentation alone.
TEST_F(StoredChoicesStartupTest, AChangedSizeFactorSizesTheSymbolsAfterAQuietTime)
{
    Start();
    form->iTimers1Timer3(nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->SettingsApplyCountdown->isActive(); }, 5000));
    ASSERT_EQ(form->AppliedSizeFactor, 10);
    form->udXfact->SetPosition(14);
    EXPECT_EQ(form->edXfact->text(), "x1.4");
    EXPECT_TRUE(form->SettingsApplyCountdown->isActive());
    ASSERT_TRUE(WaitFor([&] { return !form->SettingsApplyCountdown->isActive(); }, 5000));
    const int32_t size = SizeFor(14);
    EXPECT_EQ(form->ChartManager->presentationSize(), std::make_pair(size, size));
    EXPECT_EQ(form->S52Factor, 14);
}

// The chart view after a second start on the same folder: the orientation saved at the exit is
// the chart's as soon as own ship's course is known, not only the box's caption.
TEST_F(StoredChoicesStartupTest, ASecondStartTurnsTheChartToTheOrientationSavedAtTheExit)
{
    constexpr int kCourseUp = 1, kHeadUp = 2;  // of DispMode
    const struct {
        const char* legend;
        int orientation;
        const char* caption;
        double rotationDeg;
    } rows[] = {{"course up", kCourseUp, "Course up", 135.0}, {"head up", kHeadUp, "Head up", 135.0}, {"north up", 0, "North up", 0.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        Start();
        form->DispMode->setCurrentIndex(row.orientation);
        form->DispModeChange(form->DispMode);
        ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);

        Restart();
        EXPECT_EQ(form->DispMode->currentIndex(), row.orientation);
        EXPECT_EQ(form->DispMode->currentText().toStdString(), row.caption);
        EXPECT_EQ(form->DispMode2->currentIndex(), row.orientation);
        EXPECT_FLOAT_EQ(form->ChartRotation, 0.0f) << "no course known yet";
        const std::string rmc = test::Rmc(45.005, 10.0, row.rotationDeg);
        for (int pass = 0; pass < 5; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
        form->iTimers1Timer3(nullptr);  // the once-a-second pass
        EXPECT_NEAR(form->ChartRotation, row.rotationDeg, 0.5);
        EXPECT_NEAR(form->MainView->rotation(), row.rotationDeg, 0.5) << "the chart, not only the box";
    }
}

}  // namespace
}  // namespace korvan::mainwindow
