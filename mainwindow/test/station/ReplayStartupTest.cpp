// The voyage recording and the replay on the started program: the one-second tick records the
// minute of own ship fed by RMC and of the tracked targets; "Replay situation" shows the replay
// window, "Show positions" places own ship and the targets of a recorded day, Start plays it
// minute by minute until the day's file ends, and releasing the switch (or closing the window)
// ends the replay. While the window shows, the main window is in simulation mode.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "chartview/MapView.h"
#include "core/helpers/Geometry.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayedState.h"
#include "replay/window/TReplayDlg.h"
#include "sentences/output/OutputState.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/TargetWindowNeeds.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

using replay::ReplayRecord;

constexpr uint32_t kShipA = 211000001;
const ce::GeoPoint kOwnAt = ce::geo::toGeoPoint(-70.9, 42.3);

int SlotOf(uint32_t number)
{
    for (int s = 0; s < sentences::kTargetSlots; ++s)
        if (sentences::TargetTable[size_t(s)].Number == int32_t(number)) return s;
    return -1;
}

// One recorded minute: own ship steaming east at 12 kn, a class A ship and a radar target.
std::vector<ReplayRecord> Minute(uint16_t minute, double eastNm)
{
    ce::GeoPoint own = kOwnAt;
    ce::geo::RL_DirPosComputation(kOwnAt, own, ce::geo::deg2rad(90.0), eastNm);
    const ce::GeoPoint ship = ce::geo::toGeoPoint(-70.88, 42.31);
    const ce::GeoPoint radar = ce::geo::toGeoPoint(-70.91, 42.28);
    return {
        {minute, replay::kOwnShipTag, own.lon, own.lat, 120, 900, 905},
        {minute, replay::kChartTag, own.lon, own.lat, 12, replay::kDisplayAuto, 0},
        {minute, kShipA, ship.lon, ship.lat, 80, 1800, 180},
        {minute, 1001, radar.lon, radar.lat, 50, 450, replay::kHeadingCodeUnknown},
    };
}

class ReplayStartupTest : public test::StartedWindowTest {
protected:
    void SetUp() override { StartWithRmcPosition(form); }
    void TearDown() override { form.reset(); }

    LogPage& Page() const { return *form->findChild<LogPage*>("LogPage"); }
    replay::TReplayDlg& Dialog() const { return *VoyageReplayOf(*form)->Dialog(); }
    void OneSecond() const { form->iTimers1Timer3(nullptr); }
    // A second of the running program: ten passes of the 100 ms timer, then the one-second tick.
    void RunningSecond() const
    {
        for (int pass = 0; pass < 10; ++pass) form->iTimers1Timer1(nullptr);
        OneSecond();
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(ReplayStartupTest, TheOneSecondTickRecordsTheMinuteOfTheFedOwnShipAndTargets)
{
    const std::string rmc = sentences::WithNmeaChecksum("$GPRMC,120000,A,4218.0000,N,07054.0000,W,10.0,45.0,010125,,,A");
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    sentences::Arpa_typ& ship = sentences::TargetTable[3];
    ship.Number = int32_t(kShipA);
    ship.Kind = sentences::kKindAisVessel;
    ship.Pos = ce::geo::toGeoPoint(-70.88, 42.31);
    ship.Sog = 8.0f;
    ship.Cog = 180.0f;
    ship.Dynamic.StationType = 1;
    ship.Dynamic.Heading = 1795;

    OneSecond();
    const std::tm& now = core::PcDateRecord;
    const auto day = replay::ReadReplayFile(replay::ReplayFileOf(home().path(), 2000 + now.tm_year % 100, now.tm_mon + 1, now.tm_mday));
    ASSERT_GE(day.size(), 3u);  // a minute turning over at the tick may have been recorded as well
    EXPECT_EQ(replay::kOwnShipTag, day[0].RecordTag);
    EXPECT_NEAR(42.3, ce::geo::nrm2deg(day[0].Lat), 1e-4);
    EXPECT_NEAR(-70.9, ce::geo::nrm2deg(day[0].Lon), 1e-4);
    EXPECT_EQ(100, day[0].Value1);  // 10 kn
    EXPECT_EQ(450, day[0].Value2);
    EXPECT_EQ(replay::kChartTag, day[1].RecordTag);
    EXPECT_EQ(replay::kDisplayGps, day[1].Value2 & replay::kDisplayGps);
    EXPECT_EQ((ReplayRecord{day[0].MinuteOfDay, kShipA, ship.Pos.lon, ship.Pos.lat, 80, 1800, 179}), day[2]);

    // While the replay runs, nothing is recorded.
    const size_t recorded = day.size();
    Page().btnReplay->click();
    for (int s = 0; s < 3; ++s) OneSecond();
    EXPECT_EQ(recorded, replay::ReadReplayFile(replay::ReplayFileOf(home().path(), 2000 + now.tm_year % 100, now.tm_mon + 1, now.tm_mday)).size());
    Page().btnReplay->click();
}

TEST_F(ReplayStartupTest, TheOutputCycleSendsNoReplayedVoyageAsTheLiveShip)
{
    // The output thread's copy of the pass tells it the replay runs: the cycle then sends the
    // bridge watch only, not the replayed position to the autopilot, the ports and the stations.
    const auto replaying = [this] {
        form->iTimers1Timer1(nullptr);
        return sentences::CurrentOutputState()->navigation.replayActive;
    };
    EXPECT_FALSE(replaying());
    Page().btnReplay->click();
    ASSERT_TRUE(Page().ReplayActive());
    EXPECT_TRUE(replaying());
    Page().btnReplay->click();
    EXPECT_FALSE(replaying());
}

TEST_F(ReplayStartupTest, ShowPositionsPlacesTheRecordedMinuteAndStartPlaysTheDayToItsEnd)
{
    const std::filesystem::path file = replay::ReplayFileOf(home().path(), 2026, 3, 15);
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(600, 0.0)));   // 10:00
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(612, 0.2)));   // 10:12
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(613, 0.4)));
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(614, 0.6)));

    LogPage& page = Page();
    page.btnReplay->click();
    replay::TReplayDlg& dialog = Dialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_TRUE(page.ReplayActive());
    EXPECT_FALSE(dialog.btnSpd->isEnabled());
    EXPECT_TRUE(form->AisBtn->isChecked());
    EXPECT_TRUE(form->Arpa1Btn->isChecked());

    // "Show positions" at 10:07: the first minute after it, 10:12.
    dialog.dtDate->setDate(QDate(2026, 3, 15));
    dialog.dtTime->setTime(QTime(10, 7));
    dialog.btnStart->click();
    EXPECT_EQ(QTime(10, 12), dialog.dtTime->time());
    EXPECT_TRUE(dialog.btnSpd->isEnabled());
    EXPECT_EQ(2026, dialog.ReplayYear);
    // The main window's clock shows the replayed date and minute, also after the live minute turns.
    const auto label = [this](const char* name) { return form->findChild<QLabel*>(name)->text().toStdString(); };
    EXPECT_EQ("15.03.26", label("TimeDateLabel"));
    EXPECT_EQ("10", label("TimeHrLabel"));
    EXPECT_EQ("12", label("TimeMinLabel"));
    form->MainLoopWork().lastMinute = -1;
    OneSecond();
    EXPECT_EQ("12", label("TimeMinLabel"));
    const std::vector<ReplayRecord> minute = Minute(612, 0.2);
    EXPECT_EQ((ce::GeoPoint{minute[0].Lon, minute[0].Lat}), sentences::PositionSensors[0].position);
    for (int pass = 0; pass < 25; ++pass) form->iTimers1Timer1(nullptr);
    const loop::OwnShipState& own = form->MainLoopWork().ownShip.State();
    ASSERT_TRUE(own.known);
    EXPECT_NEAR(ce::geo::nrm2deg(minute[0].Lat), own.latitudeDeg, 1e-5);
    EXPECT_NEAR(90.5, own.headingDeg, 1e-4);
    const int ship = SlotOf(kShipA);
    ASSERT_GE(ship, 0);
    EXPECT_EQ((ce::GeoPoint{minute[2].Lon, minute[2].Lat}), sentences::TargetTable[size_t(ship)].Pos);
    EXPECT_EQ(sentences::kKindAisVessel, sentences::TargetTable[size_t(ship)].Kind);
    const int radar = SlotOf(1001);
    ASSERT_GE(radar, 0);
    double offNm = 0.0, bearing = 0.0;
    core::GeodesicDistBrg(offNm, bearing, sentences::TargetTable[size_t(radar)].Pos, {minute[3].Lon, minute[3].Lat});
    EXPECT_LT(offNm, 0.001);
    test::KeepDayAndNight(dialog, "replay-window");
    form->iTimers1Timer1(nullptr);
    test::KeepGrab(*form, "replay-situation.png");

    // Paused: the targets do not age away.
    for (int s = 0; s < 5; ++s) OneSecond();
    EXPECT_EQ(0, sentences::TargetTable[size_t(ship)].Age);
    EXPECT_EQ(QTime(10, 12), dialog.dtTime->time());

    // Space starts at the fastest speed: a recorded minute every second, to the end of the file.
    dialog.tbSpd->setValue(10);
    EXPECT_EQ(1, dialog.StepSeconds);
    QTest::keyClick(&dialog, Qt::Key_Space);
    EXPECT_TRUE(dialog.Running);
    EXPECT_FALSE(dialog.btnStart->isEnabled());
    OneSecond();
    EXPECT_EQ(QTime(10, 13), dialog.dtTime->time());
    OneSecond();
    EXPECT_EQ(QTime(10, 14), dialog.dtTime->time());
    EXPECT_FALSE(dialog.Running) << "the file ended";
    EXPECT_FALSE(dialog.btnSpd->isEnabled());
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    // Space does nothing while Start is disabled.
    QTest::keyClick(&dialog, Qt::Key_Space);
    EXPECT_FALSE(dialog.Running);

    // Releasing the switch hides the window and ends the replay.
    page.btnReplay->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(page.ReplayActive());
}

TEST_F(ReplayStartupTest, OwnShipAndTargetsMoveOnBetweenMinutesAndClosingTheWindowEndsTheReplay)
{
    const std::filesystem::path file = replay::ReplayFileOf(home().path(), 2026, 3, 15);
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(600, 0.0)));
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(601, 0.2)));
    LogPage& page = Page();
    page.btnReplay->click();
    replay::TReplayDlg& dialog = Dialog();
    dialog.dtDate->setDate(QDate(2026, 3, 15));
    dialog.btnStart->click();
    ASSERT_TRUE(dialog.btnSpd->isEnabled());
    dialog.btnSpd->click();
    ASSERT_TRUE(dialog.Running);
    ASSERT_TRUE(dialog.ckDR->isChecked());

    // At speed 1 own ship moves 12 kn x 1 s per second, the time picker one second a second.
    const ce::GeoPoint before = sentences::PositionSensors[0].position;
    for (int s = 0; s < 10; ++s) RunningSecond();
    double movedNm = 0.0, bearing = 0.0;
    core::GeodesicDistBrg(movedNm, bearing, before, sentences::PositionSensors[0].position);
    EXPECT_NEAR(12.0 * 10 / 3600, movedNm, 0.002);
    EXPECT_EQ(QTime(10, 0, 10), dialog.dtTime->time());

    // Changing the time while paused holds Start until "Show positions" loads the new minute.
    dialog.btnSpd->click();
    EXPECT_FALSE(dialog.Running);
    dialog.dtTime->setTime(QTime(10, 1));
    EXPECT_FALSE(dialog.btnSpd->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Space);
    EXPECT_FALSE(dialog.Running);

    // The close box: the replay switch goes up.
    dialog.close();
    EXPECT_FALSE(page.btnReplay->isChecked());
    EXPECT_FALSE(page.ReplayActive());
}

TEST_F(ReplayStartupTest, TheSimulationModeIsHeldWhileTheWindowShowsAndEndsWithTheReplay)
{
    const std::filesystem::path file = replay::ReplayFileOf(home().path(), 2026, 3, 15);
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(600, 0.0)));
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(601, 0.2)));
    LogPage& page = Page();
    ASSERT_FALSE(form->SimulatorActive);
    page.btnReplay->click();
    replay::TReplayDlg& dialog = Dialog();
    RunningSecond();
    EXPECT_TRUE(form->SimulatorActive);

    // Loading a minute ends the previous replay; the next second holds the mode again, and the
    // replayed position, kept valid, does not end it as a sensor position would.
    dialog.dtDate->setDate(QDate(2026, 3, 15));
    dialog.btnStart->click();
    ASSERT_TRUE(dialog.btnSpd->isEnabled());
    EXPECT_FALSE(form->SimulatorActive);
    for (int s = 0; s < 3; ++s) RunningSecond();
    EXPECT_TRUE(form->SimulatorActive);
    EXPECT_TRUE(form->pnDR->isHidden());
    form->iTimers1Timer1(nullptr);
    test::KeepGrab(*form, "replay-simulation-mode.png");

    // The end of the file ends the replay and the mode; the shown window holds it again.
    dialog.tbSpd->setValue(10);
    dialog.btnSpd->click();
    ASSERT_TRUE(dialog.Running);
    OneSecond();
    ASSERT_FALSE(dialog.Running) << "the file ended";
    EXPECT_FALSE(form->SimulatorActive);
    RunningSecond();
    EXPECT_TRUE(form->SimulatorActive);

    // Released, the window goes and the mode with it.
    page.btnReplay->click();
    EXPECT_FALSE(form->SimulatorActive);
    for (int s = 0; s < 2; ++s) RunningSecond();
    EXPECT_FALSE(form->SimulatorActive);
}

TEST_F(ReplayStartupTest, TheStoredAisDataWindowReplaysItsShipsMomentCentredOnTheShip)
{
    const std::filesystem::path file = replay::ReplayFileOf(home().path(), 2026, 3, 15);
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(612, 0.2)));
    ASSERT_TRUE(replay::AppendReplayRecords(file, Minute(613, 0.4)));
    targets::MainWindowForAisData* aisData = targets::ConnectedTargetWindowNeeds().aisData;
    ASSERT_NE(aisData, nullptr);
    form->AutoBtn->setChecked(true);

    aisData->SetReplayTargetMmsi(kShipA);
    aisData->StartReplayAt(QDateTime(QDate(2026, 3, 15), QTime(10, 7)));
    EXPECT_TRUE(Page().btnReplay->isChecked());
    EXPECT_TRUE(Page().ReplayActive());
    replay::TReplayDlg& dialog = Dialog();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QTime(10, 12), dialog.dtTime->time());
    EXPECT_TRUE(dialog.btnSpd->isEnabled());
    // The chart is centred on the ship and no longer follows own ship.
    EXPECT_FALSE(form->AutoBtn->isChecked());
    const ReplayRecord ship = Minute(612, 0.2)[2];
    EXPECT_NEAR(ce::geo::nrm2deg(ship.Lat), ce::geo::nrm2deg(form->MainView->center().lat), 1e-4);
    EXPECT_NEAR(ce::geo::nrm2deg(ship.Lon), ce::geo::nrm2deg(form->MainView->center().lon), 1e-4);
    Page().btnReplay->click();
}

}  // namespace
}  // namespace korvan::mainwindow
