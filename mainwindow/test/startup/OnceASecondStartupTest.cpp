// The once-a-second work of the started main window: the clocks, the chart engine's answer
// timer, the wheel-over entry under track control and the INS integrity supervision.

#include <QCheckBox>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <chrono>
#include <cstdio>
#include <thread>

#include "alerts/AlarmManager.h"
#include "alerts/AlarmTypes.h"
#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "core/state/RouteRecord.h"
#include "objects/windows/TWpDlg.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ports/PortTable.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "chartview/MapView.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/loop/InsIntegrityTick.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/net/FtpServer.h"
#include "platform/serial/SerialLine.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Com.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {
namespace {

class OnceASecondTest : public test::StartedWindowTest {
protected:
    QString Text(const char* name) const { return form.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // An AIS ship in slot `aisSlot` and, in `radarSlot`, the radar target `radarNumber` labelled with
    // its MMSI (heading in tenths of a degree; 4095 none), both tracked; returns the AIS ship.
    static const sentences::Arpa_typ& AisShipAndItsRadarLabel(int aisSlot, int radarSlot, int32_t mmsi,
                                                              int32_t radarNumber, uint16_t heading)
    {
        sentences::Arpa_typ& ais = sentences::TargetTable[size_t(aisSlot)];
        ais.Number = mmsi;
        ais.Kind = sentences::kKindAisVessel;
        ais.Status = 'T';
        ais.Dynamic.Mmsi = uint32_t(mmsi);
        sentences::Arpa_typ& radar = sentences::TargetTable[size_t(radarSlot)];
        radar.Number = radarNumber;
        radar.Kind = sentences::kKindRadar;
        radar.Status = 'T';
        radar.Dynamic.Heading = heading;
        radar.Static.StaticMmsi = uint32_t(mmsi);
        return ais;
    }
    bool AlertActive(int32_t key, tagALARM_TYPES type) const
    {
        for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts())
            if (alert.Key == key && alert.Type == type && alert.Active) return true;
        return false;
    }
    // Start-up boxes wait until the start-up is over and the chart views drew, so that none holds the
    // start-up with the chart undrawn behind it: started and ticked as the program does, the box of
    // `caption` opens only once the views were released; returns its text.
    std::string BoxAfterTheDrawnChart(const std::string& caption)
    {
        const auto boxes = [&] {
            return std::count_if(recorder.Calls().begin(), recorder.Calls().end(),
                                 [&](const vcl::RecordingMessageBoxes::Call& c) { return c.caption == caption; });
        };
        StartShown(form, false);
        EXPECT_EQ(boxes(), 0) << "not while the start-up runs";
        for (int second = 0; second < kStartupBoxWaitSeconds + 2 && boxes() == 0; ++second) {
            // Seconds on the clock give the view time to draw; here it gets up to one.
            WaitFor([&] { return form.MainView->ShowsGeometry(1); }, 1000);
            const bool drawnBefore = form.ViewReleaseCountdown == 0 && form.MainView->ShowsGeometry(1);
            form.iTimers1Timer3(nullptr);
            if (boxes() > 0) {
                EXPECT_TRUE(drawnBefore) << "only once the views were released and the chart is shown";
            }
        }
        EXPECT_EQ(boxes(), 1);
        const auto box = std::find_if(recorder.Calls().begin(), recorder.Calls().end(),
                                      [&](const vcl::RecordingMessageBoxes::Call& c) { return c.caption == caption; });
        return box == recorder.Calls().end() ? std::string() : box->text;
    }
    TForm1 form;
};

TEST_F(OnceASecondTest, ClocksShowTheDateTheTimeAndBlinkWithTheSeconds)
{
    StartShown(form, true);
    const std::tm& now = core::PcDateRecord;
    char date[40];
    std::snprintf(date, sizeof date, "%02d.%02d.%02d", now.tm_mday, now.tm_mon + 1, now.tm_year % 100);
    EXPECT_EQ(Text("TimeDateLabel"), QString::fromLatin1(date));
    EXPECT_EQ(Text("TimeHrLabel"), QString::asprintf("%02d", now.tm_hour));
    EXPECT_EQ(Text("TimeHrXLabel"), Text("TimeHrLabel"));
    EXPECT_EQ(Text("TimeMinXLabel"), QString::asprintf("%02d", now.tm_min));
    EXPECT_EQ(Text("TimeMinLabel"), Text("TimeMinXLabel"));
    EXPECT_EQ(Text("TimeSecXLabel"), QString::asprintf("%02d", now.tm_sec));
    EXPECT_EQ(form.findChild<QLabel*>("TimeSepLabel")->isHidden(), now.tm_sec % 2 == 0);

    // A click on either clock's figures shows or hides the large clock, once per click.
    const bool shown = !form.ClockPanel->isHidden();
    QTest::mouseClick(form.findChild<QLabel*>("TimeHrLabel"), Qt::LeftButton);
    EXPECT_EQ(!form.ClockPanel->isHidden(), !shown);
    form.ClockPanel->show();
    QTest::mouseClick(form.findChild<QLabel*>("TimeMinXLabel"), Qt::LeftButton);
    EXPECT_TRUE(form.ClockPanel->isHidden());
}

// Both clocks drawn at day and at night: the figures stand out of the panel faces.
TEST_F(OnceASecondTest, ClocksAtDayAndNight)
{
    StartShown(form, true);
    form.ClockPanel->show();
    form.LayoutPanels();
    QLabel* hours = form.findChild<QLabel*>("TimeHrXLabel");
    QLabel* date = form.findChild<QLabel*>("TimeDateLabel");
    for (const auto& [scheme, name] : {std::pair{core::kSchemeDay, "clocks-day.png"}, {core::kSchemeNight, "clocks-night.png"}}) {
        test::SetWindowScheme(scheme);
        const QImage shot = form.grab().toImage();
        test::KeepGrab(form, name);
        // Some pixel of the hour figures and of the date differs from the face behind them.
        for (QLabel* label : {hours, date}) {
            const QRect at(label->mapTo(&form, QPoint(0, 0)), label->size());
            const QColor face = shot.pixelColor(at.topLeft());
            bool drawn = false;
            for (int y = at.top(); y <= at.bottom() && !drawn; ++y)
                for (int x = at.left(); x <= at.right() && !drawn; ++x) drawn = shot.pixelColor(x, y) != face;
            EXPECT_TRUE(drawn) << name << " " << label->objectName().toStdString();
        }
    }
    test::SetWindowScheme(core::kSchemeDay);
}

TEST_F(OnceASecondTest, ChartTimerShowsFromTheSixthSecondInTheAlertColours)
{
    StartShown(form, true);
    auto* panel = form.findChild<vcl::Panel*>("pnChartTimer");
    ASSERT_NE(panel, nullptr);
    core::ChartRedrawWatch = 0;
    for (int second = 1; second <= 5; ++second) {
        form.iTimers1Timer3(nullptr);
        EXPECT_TRUE(panel->isHidden()) << second;
    }
    form.iTimers1Timer3(nullptr);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->Caption(), "6");
    EXPECT_EQ(panel->FaceColor(), core::ToQColor(core::CurrentColours().AlarmCounterFace));
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(panel->Caption(), "7");

    // The chart engine answers with its next drawing: the panel goes.
    form.MainView->Refresh();
    QTRY_COMPARE_WITH_TIMEOUT(core::ChartRedrawWatch.load(), -1, 20000);
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(panel->isHidden());
}

// The outside publication programs may be shown by day only (the alarm side of the rule is the
// alert display's); none is available on this platform, so the "ADP" box stays cleared and its
// panel hidden.
TEST_F(OnceASecondTest, PublicationProgramsMayBeShownOnlyByDay)
{
    StartShown(form, true);
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(TheADPManager.IsShowAllowed());
    EXPECT_FALSE(TheADPManager.IsProgramAvailable(ADPManager::kAnyProgram));
    EXPECT_FALSE(TheADPManager.ShowProgram(0, true));
    EXPECT_FALSE(form.ckAdp->isChecked());
    EXPECT_TRUE(form.AdpPanel->isHidden());

    form.Daylight->setCurrentIndex(core::kSchemeNight);
    emit form.Daylight->activated(core::kSchemeNight);
    form.iTimers1Timer3(nullptr);
    EXPECT_FALSE(TheADPManager.IsShowAllowed()) << "night";
    form.Daylight->setCurrentIndex(core::kSchemeDay);
    emit form.Daylight->activated(core::kSchemeDay);
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(TheADPManager.IsShowAllowed());

    test::SetWindowScheme(core::kSchemeDay);
}

// The route windows close once they have nothing left to show: the waypoint table without a
// route; the anti-grounding window with a route's results while no route is chosen or edited (the
// alert list, which would keep it, closes it as it opens), or with own ship's dangers once none
// are left.
TEST_F(OnceASecondTest, RouteWindowsCloseOnceTheyHaveNothingToShow)
{
    StartShown(form, true);
    ASSERT_TRUE(form.WpDlg && form.AlarmDlg != nullptr && form.AlarmList != nullptr);
    core::R_typ& route = *core::ActiveRoute;
    route.routeId = 0;
    route.state = 0;
    form.WpDlg->show();
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(form.WpDlg->isHidden()) << "no route";

    alerts::TAlarmDlg& dangers = *form.AlarmDlg;
    dangers.mode = 0;
    dangers.ownShipList1.emplace_back();
    dangers.show();
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(dangers.isVisible()) << "own ship's danger still listed";
    dangers.ownShipList1.clear();
    dangers.ownShipList2.clear();
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(dangers.isHidden()) << "no danger left";

    dangers.mode = 1;
    route.routeId = 1;
    dangers.show();
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(dangers.isVisible()) << "a route is chosen";
    route.routeId = 0;
    form.iTimers1Timer3(nullptr);
    EXPECT_TRUE(dangers.isHidden()) << "route results without a route";
    dangers.mode = 0;
}

TEST_F(OnceASecondTest, WheeloverEntryIsLockedOnlyWhileATypeTwoAutopilotSteersTheTrack)
{
    StartShown(form, true);
    const struct {
        int autopilotType;
        char mode;
        bool enabled;
    } cases[] = {{2, 'T', false}, {2, 'H', true}, {1, 'T', true}, {4, 'T', true}};
    for (const auto& c : cases) {
        core::SettingsBlock.tc_ap_type = c.autopilotType;
        sentences::AutopilotModeLetter = c.mode;
        form.iTimers1Timer3(nullptr);
        EXPECT_EQ(form.udWheelover->isEnabled(), c.enabled) << c.autopilotType << c.mode;
        EXPECT_EQ(form.edWheelover->isEnabled(), c.enabled) << c.autopilotType << c.mode;
    }
    sentences::AutopilotModeLetter = '-';
}

// The chart date reaches both views with the minute work, not every second.
TEST_F(OnceASecondTest, TheChartDateIsPassedOnceAMinute)
{
    StartShown(form, true);
    const double today = form.MainView->displayDate1();
    ASSERT_GT(today, 40000.0) << "the first run does the minute work";
    for (chartview::MapView* view : {form.MainView.get(), form.OverviewView.get()}) view->SetDisplayDate(1.0, 1.0);
    const int minute = core::PcDateRecord.tm_min;
    form.MainLoopWork().lastMinute = minute;
    form.iTimers1Timer3(nullptr);
    if (core::PcDateRecord.tm_min == minute) {  // (a minute that turned during the tick was due)
        EXPECT_EQ(form.MainView->displayDate1(), 1.0) << "within the minute the date stays";
    }
    form.MainLoopWork().lastMinute = -1;
    form.iTimers1Timer3(nullptr);
    for (chartview::MapView* view : {form.MainView.get(), form.OverviewView.get()})
        EXPECT_NEAR(view->displayDate1(), today, 1.0);
}

// The ship's chart date of both views is the position receiver's date and time while it gives
// a date; without one it is the computer's standard time plus the ship's time zone, and a
// receiver's date that is no date leaves the computer's time.
TEST_F(OnceASecondTest, TheShipsChartDateIsThePositionReceiversWhileItGivesADate)
{
    StartShown(form, true);
    auto& receiver = sentences::OwnShipSensors;
    const int32_t zoneBefore = core::SettingsBlock.time_zone;
    core::SettingsBlock.time_zone = 6;  // one hour
    const double ofReceiver = *win::EncodeOleDate({2030, 6, 15, 12, 30, 10, 0});
    const double oneSecond = 1.0 / 86400;
    const struct Row {
        const char* legend;
        int year, month;
        double zoneDays;  // the ship's date less the computer's standard time, when no receiver date
    } rows[] = {{"a receiver's date", 2030, 6, 0.0}, {"no receiver's date", 0, 0, 1.0 / 24}, {"month 13", 2030, 13, 0.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        receiver.utcYear = row.year, receiver.utcMonth = row.month, receiver.utcDay = 15;
        receiver.utcHour = 12, receiver.utcMinute = 30, receiver.utcSecond = 10;
        form.MainLoopWork().lastMinute = -1;
        const double computer = core::PcClockNow();
        form.iTimers1Timer3(nullptr);
        for (chartview::MapView* view : {form.MainView.get(), form.OverviewView.get()}) {
            if (row.year == 2030 && row.month == 6) EXPECT_EQ(view->displayDate2(), ofReceiver);
            else if (row.year == 0) EXPECT_NEAR(view->displayDate2(), view->displayDate1() + row.zoneDays, oneSecond);
            else EXPECT_NEAR(view->displayDate2(), computer, 2 * oneSecond);
            EXPECT_NEAR(view->displayDate1(), computer, 1.0 / 24 + 2 * oneSecond) << "standard time: at most the summer hour off";
        }
    }
    receiver.utcYear = 0;
    core::SettingsBlock.time_zone = zoneBefore;
}

// The lost-target range chosen on the AIS page is the range, in nautical miles, within which a
// lost aid to navigation stays in the table as lost (and is alerted); beyond it the aid goes.
TEST_F(OnceASecondTest, ALostAidToNavigationStaysWithinTheChosenLostTargetRange)
{
    StartShown(form, true);
    const auto alarmBefore = core::SettingsBlock.ais_lost_alarm;
    core::SettingsBlock.ais_lost_alarm = 1;
    constexpr int kSlot = 10;
    const struct Row {
        int item;  // "1 NM", "2 NM", "3 NM", "5 NM", ...
        float distanceNm;
        bool kept;
    } rows[] = {{3, 4.0f, true}, {0, 0.5f, true}, {0, 2.0f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(form.cmbAisLost->itemText(row.item).toStdString() + " at " + std::to_string(row.distanceNm));
        form.cmbAisLost->setCurrentIndex(row.item);
        emit form.cmbAisLost->activated(row.item);
        sentences::Arpa_typ& aton = sentences::TargetTable[kSlot];
        aton.Number = 992110001;
        aton.Kind = sentences::kKindAisStation;
        aton.Dynamic.Mmsi = 992110001;
        aton.Dynamic.StationType = 41;
        aton.Status = 'T';
        aton.Age = 1080;  // an aid is lost after 18 minutes without report
        aton.Association = 0;
        aton.Distance = row.distanceNm;
        form.OnceASecond();
        EXPECT_EQ(aton.Number != -1, row.kept);
        if (row.kept) {
            EXPECT_EQ(aton.Status, 'L');
        }
        if (aton.Number != -1) sentences::FreeTargetSlot(kSlot);
    }
    core::SettingsBlock.ais_lost_alarm = alarmBefore;
}

// A type-2 autopilot is supervised for low speed in track mode once it confirmed the operator's
// track request; before that the warning is left alone.
TEST_F(OnceASecondTest, LowSpeedOfATypeTwoAutopilotIsWatchedOnceItConfirmedTheTrack)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    block.tc_ap_type = 2;
    block.tc_speed_min = 5;
    constexpr int kNetworkChannel1 = 13;
    block.sensor_port[sentences::kSlotAutopilot - 1] = kNetworkChannel1;
    block.sensor_id[sentences::kSlotAutopilot - 1] = 0;
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    StartShown(form, true);
    ASSERT_TRUE(core::IniGlobals.TrackControlEnabled);
    constexpr int32_t kLowSpeedKey = 1564;
    const auto slowInTrackMode = [&] {
        core::SensorTimeouts[sentences::kTimeoutSpeedLog] = 30;
        sentences::OwnShipSensors.speedThroughWater = 2.0f;
        form.iTimers1Timer3(nullptr);
        return AlertActive(kLowSpeedKey, tagALARM_TYPES::AT_LOW_SPEED_WARNING);
    };
    form.TrackRequests.confirmationStep = 1;  // the operator asked for track control
    sentences::AutopilotModeLetter = 'T';
    EXPECT_FALSE(slowInTrackMode()) << "not yet confirmed";
    // The autopilot reports track mode with its confirmation letter.
    core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum("$PANZSTA,A,T,x,x,x,A,x,,500") + "\r\n";
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(sentences::AutopilotModeLetter, 'T');
    EXPECT_EQ(form.TrackRequests.confirmationStep, 2);
    EXPECT_TRUE(slowInTrackMode());
    sentences::AutopilotModeLetter = 'H';
    EXPECT_FALSE(slowInTrackMode()) << "rectified out of track mode";
    sentences::AutopilotModeLetter = '-';
}

// An announced alarm shows on the main screen, not only in the alert list: the indicator at the
// side panel's foot takes the open alarm's colours, which go when the alarm is rectified and
// acknowledged.
TEST_F(OnceASecondTest, AnAnnouncedAlarmShowsInTheIndicatorAtTheSidePanelsFoot)
{
    StartShown(form, true);
    alerts::AlarmManager& manager = *alerts::TheAlarmManager;
    constexpr int32_t kOffTrackKey = 1261;
    manager.RaiseAlert(kOffTrackKey, tagALARM_TYPES::AT_OFF_TRACK, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(3600));  // the manager's announce delay, on its clock
    form.iTimers1Timer3(nullptr);
    ASSERT_EQ(core::AlarmCount, 1);
    // The counters show the alert counts; the alarm counted there is no new alarm to the contact.
    EXPECT_EQ(form.txAlarms->Caption(), "1");
    EXPECT_EQ(form.txCautions->Caption(), QString::number(core::WarningCount));
    EXPECT_EQ(form.txMessages->Caption(), QString::number(core::CautionCount));
    core::AlarmContactCountdown = 0;
    core::UpdateAlertDisplay();
    EXPECT_EQ(core::AlarmContactCountdown, 0) << "the same alarm re-opened the alarm contact";

    ASSERT_EQ(form.Notice->parentWidget(), form.MainPanel);
    EXPECT_TRUE(form.Notice->isVisible());
    EXPECT_EQ(form.Notice->geometry().bottom(), form.MainPanel->height() - 1);
    EXPECT_EQ(form.Notice->width(), form.MainPanel->width());
    const auto shownAt = [&](QPoint inNotice) { return form.grab().toImage().pixelColor(form.Notice->mapTo(&form, inNotice)); };
    const QPoint clearOfIconAndText(form.Notice->width() - 3, 2);
    EXPECT_EQ(shownAt(clearOfIconAndText), QColor(0xFF, 0, 0)) << "an active unacknowledged alarm";
    test::KeepDayAndNight(form, "alarm-on-the-main-window");

    manager.RectifyAlert(kOffTrackKey, tagALARM_TYPES::AT_OFF_TRACK);
    manager.AcknowledgeAlert(kOffTrackKey, tagALARM_TYPES::AT_OFF_TRACK);
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(core::AlarmCount, 0);
    EXPECT_EQ(form.txAlarms->Caption(), "0");
    EXPECT_NE(shownAt(clearOfIconAndText), QColor(0xFF, 0, 0)) << "no longer an open alarm";
}

// In service mode a server whose port is taken is reported in a box, naming the port.
TEST_F(OnceASecondTest, AStartupBoxNamesThePortAndWaitsForTheDrawnChart)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::AnyIPv4, 0));
    const std::string port = std::to_string(taken.serverPort());
    form.FtpServer1->Port = taken.serverPort();  // as Platform.ini [Network] FtpPort names it
    form.ServiceMode = true;                     // as a service marker makes it
    const std::string text = BoxAfterTheDrawnChart("FTP server");
    ASSERT_TRUE(form.ServiceMode);
    EXPECT_NE(text.find("port " + port), std::string::npos) << text;
}

// A serial port that cannot be opened is reported the same way.
TEST_F(OnceASecondTest, ASerialPortThatCannotBeOpenedIsReportedOnceTheChartIsDrawn)
{
    core::SettingsBlock_typ block{};
    core::SetSettingsBlockDefaults(block);
    block.port_active[0] = 1;  // COM1, which cannot be opened
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
    sentences::SetSerialLineOpener([](int, int) -> std::unique_ptr<serial::SerialLine> { return nullptr; });
    EXPECT_EQ(BoxAfterTheDrawnChart("Serial COM"),
              "Error open port: 1");
    sentences::SetSerialLineOpener({});
}

// A main view that never shows its drawing holds the start-up's boxes back ten seconds, no more.
TEST(StartupBoxes, AChartThatDoesNotDrawHoldsTheBoxesBackTenSecondsAtMost)
{
    RestartStartupBoxes();
    int shown = 0;
    ShowWhenStarted([&] { ++shown; });
    for (int second = 1; second < kStartupBoxWaitSeconds; ++second) ShowStartupBoxes(false);
    EXPECT_EQ(shown, 0);
    ShowStartupBoxes(false);
    EXPECT_EQ(shown, 1);
    ShowWhenStarted([&] { ++shown; });
    EXPECT_EQ(shown, 2) << "after the start-up a box opens at once";
    RestartStartupBoxes();
}

// With AIS targets switched off the vessel watch stops: the area alerts it raised go.
TEST_F(OnceASecondTest, AisDisplayOffRectifiesEveryVesselWatchAlert)
{
    StartShown(form, true);
    core::IniGlobals.ais_vessel_watch = 2;  // as alarms
    alerts::AlarmManager& manager = *alerts::TheAlarmManager;
    for (const int slot : {3, 40}) manager.RaiseAlert(alerts::VesselWatchKey(slot), tagALARM_TYPES::AT_AIS_WATCH_ALARM, "Ais vessel watch\n X");
    form.AisBtn->setChecked(false);
    form.AisExecute(form.AisBtn);
    for (const int slot : {3, 40}) EXPECT_FALSE(AlertActive(alerts::VesselWatchKey(slot), tagALARM_TYPES::AT_AIS_WATCH_ALARM)) << slot;
    core::IniGlobals.ais_vessel_watch = 0;
}

TEST_F(OnceASecondTest, RunOutInsIntegrityRaisesTheCaution)
{
    WriteMainIni("[Setup]\nalarm_legacy_mode=0\n");  // the caution belongs to bridge alert management
    StartShown(form, true);
    sentences::InsIntegrity.letters.fill('P');
    sentences::InsIntegrity.integrityCountdown = 2;
    sentences::InsIntegrity.insHeartbeatCountdown = -1;
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(sentences::InsIntegrity.letters[0], 'P');
    EXPECT_FALSE(AlertActive(sentences::kInsIntegrityLostKey, sentences::kInsIntegrityLostAlert));
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(sentences::InsIntegrity.letters[0], 'N');
    EXPECT_TRUE(AlertActive(sentences::kInsIntegrityLostKey, sentences::kInsIntegrityLostAlert));
    sentences::ResetInsIntegrity();
}

TEST(InsIntegrityTick, EitherCountdownRunningOutWithTheOtherIdleLosesTheIntegrity)
{
    const struct {
        int integrity, heartbeat;
        bool lost;
    } cases[] = {
        {1, -1, true},  {1, 0, true},  {-1, 1, true}, {0, 1, true},  // one runs out, the other idle
        {1, 5, false},  {5, 1, false},                                // the other still runs
        {1, 1, true},                                                 // both run out together
        {-1, -1, false}, {3, -1, false},                              // nothing runs out
    };
    for (const auto& c : cases) {
        sentences::ResetInsIntegrity();
        sentences::InsIntegrity.letters.fill('A');
        sentences::InsIntegrity.integrityCountdown = c.integrity;
        sentences::InsIntegrity.insHeartbeatCountdown = c.heartbeat;
        EXPECT_EQ(loop::StepInsIntegrity(), c.lost) << c.integrity << "," << c.heartbeat;
        EXPECT_EQ(sentences::InsIntegrity.letters[5] == 'N', c.lost) << c.integrity << "," << c.heartbeat;
    }
    sentences::ResetInsIntegrity();
}

// An AIS ship that a radar 1 target with its heading stands for is drawn as that target. When the
// radar target leaves the table without its group hearing of it (its loss acknowledged), the
// next second's pass ends the group: the AIS ship is drawn again, and no group is left over.
TEST_F(OnceASecondTest, AnAisShipBehindALostRadarTargetIsShownAgain)
{
    StartShown(form, true);
    constexpr int kAis = 12, kRadar = 13;
    const sentences::Arpa_typ& ais = AisShipAndItsRadarLabel(kAis, kRadar, 211000001, 1001, 900);
    // The Radar-1 display button down, as the next 100 ms pass publishes it.
    form.Arpa1Btn->setChecked(true);
    form.iTimers1Timer1(nullptr);
    sentences::target_connector& connector = sentences::TargetConnector();
    connector.AssociateTargets(kRadar, false);
    ASSERT_TRUE(sentences::TargetInputs.arpa1Shown);
    ASSERT_FALSE(connector.IsTargetShown(kAis)) << "drawn as the radar target";

    sentences::FreeTargetSlot(kRadar);
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(+ais.Association, 0);
    EXPECT_TRUE(connector.IsTargetShown(kAis));
    EXPECT_TRUE(connector.Groups.empty());
    sentences::FreeTargetSlot(kAis);
}

// "Show associated as AIS" chooses at once which member of a group is drawn: an AIS ship and the
// radar 1 track (no heading) labelled with its MMSI; with the box checked the track gives way to
// the AIS ship, unchecked the AIS ship gives way to the track.
TEST_F(OnceASecondTest, ShowAssociatedAsAisTakesEffectAtOnce)
{
    StartShown(form, true);
    constexpr int kAis = 14, kRadar = 15;
    const sentences::Arpa_typ& ais = AisShipAndItsRadarLabel(kAis, kRadar, 211000002, 1002, 4095);
    form.Arpa1Btn->setChecked(true);
    form.AisBtn->setChecked(true);
    form.iTimers1Timer1(nullptr);
    sentences::target_connector& connector = sentences::TargetConnector();
    connector.AssociateTargets(kRadar, false);
    ASSERT_EQ(+ais.Association, sentences::kAssocAis | sentences::kAssocRadar1Track);
    ASSERT_TRUE(form.ckAssRadarShow->isChecked());

    struct Case {
        bool checked;
        bool aisShown, radarShown;
    } cases[] = {{false, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        form.ckAssRadarShow->click();
        ASSERT_EQ(form.ckAssRadarShow->isChecked(), c.checked);
        EXPECT_EQ(core::IniGlobals.show_ass_tgt_as_ais, c.checked);
        EXPECT_EQ(connector.IsTargetShown(kAis), c.aisShown) << "checked " << c.checked;
        EXPECT_EQ(connector.IsTargetShown(kRadar), c.radarShown) << "checked " << c.checked;
    }
    sentences::FreeTargetSlot(kRadar);
    sentences::FreeTargetSlot(kAis);
    form.iTimers1Timer3(nullptr);
}

// An alarm brings back the side panel the operator hid; the core reads the Hide box and the
// alert list button from the window itself.
TEST_F(OnceASecondTest, AnAlarmBringsBackTheHiddenSidePanel)
{
    StartShown(form, true);
    core::MainWindowForCore& side = form;
    form.ckHideX->setChecked(true);
    form.ckHideXClick(form.ckHideX);
    ASSERT_TRUE(form.MainPanel->isHidden());
    EXPECT_TRUE(side.HideBoxChecked());
    form.btnAlert->setChecked(true);
    EXPECT_TRUE(side.AlertListButtonPressed());
    form.btnAlert->setChecked(false);

    alerts::TheAlarmManager->RaiseAlert(alerts::VesselWatchKey(7), tagALARM_TYPES::AT_AIS_WATCH_ALARM, "Ais vessel watch\n X");
    std::this_thread::sleep_for(std::chrono::milliseconds(3600));  // the manager's announce delay, on its clock
    form.iTimers1Timer3(nullptr);  // announced, and shown by the second's alert display
    ASSERT_TRUE(core::TopAlertIsAlarm);
    EXPECT_FALSE(form.MainPanel->isHidden());
    EXPECT_TRUE(form.ckHideX->isVisible());
    alerts::TheAlarmManager->RectifyAlert(alerts::VesselWatchKey(7), tagALARM_TYPES::AT_AIS_WATCH_ALARM);
}

}  // namespace
}  // namespace korvan::mainwindow
