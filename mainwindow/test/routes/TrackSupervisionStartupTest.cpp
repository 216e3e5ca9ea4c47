// The once-a-second track-control supervision of the started program, with the autopilot on a
// serial line (a pseudo-terminal): its status sentences go through the real decoder and what
// the program orders the autopilot arrives at the line's other end. A type-2 autopilot that
// leaves track mode on its own stops track control; the end of route monitoring withdraws
// track control; the autopilot panel's set course is repeated every second; the NP5500 gets its
// next waypoint once it confirmed track mode; ten minutes without the sensors fall back to
// heading control; and the lost sensors' own actions.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDial>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "alerts/AlarmManager.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/test/DemoRoute.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/equipment/EquipmentSentences.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputCycle.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/test/PtyPorts.h"
#include "sentences/routes/RouteInputSentences.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

constexpr int kAutopilotPort = 1;  // COM2

class TrackSupervisionStartupTest : public test::StartedWindowTest {
protected:
    ~TrackSupervisionStartupTest() override
    {
        ports.reset();
        form.reset();
        sentences::ResetAutopilotInput();
        core::PrimaryRoute.routeId = 0;
        core::PrimaryRoute.count = 0;
        core::RouteMonitoringActive = false;
    }

    // The program started with the autopilot of `autopilotType` on COM2 and own ship from RMC on
    // network channel 1; with `route`, the library route monitored from the start.
    void Start(int autopilotType, bool route)
    {
        sentences::ResetDecoder();
        sentences::ResetAutopilotInput();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        block.tc_ap_type = uint8_t(autopilotType);
        block.sensor_port[sentences::kSlotAutopilot - 1] = kAutopilotPort + 1;
        block.sensor_id[sentences::kSlotAutopilot - 1] = 0;
        block.rt_activate = 1;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        // The ini's transmit masks are the ones the program keeps.
        const std::string masks = "[NmeaPort]\nport_xmit_" + std::to_string(kAutopilotPort + 1) + "=" + std::to_string(transmitMask) + "\n";
        if (route) {
            home().write("Routes/demo.rtz", test::kDemoRoute);
            WriteMainIni(masks + "[MenuSetup]\nrt_activate=1\n[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                                             (home().path() / "Routes").string() + "/\nroute_lib_active_route=demo.rtz\n");
        } else {
            WriteMainIni(masks);
        }
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        // The test gives the 100 ms and one-second passes itself: the window's own timers would
        // run further passes while it waits (a loaded machine's waits are long), taking the
        // steps it looks at before it sees them.
        for (int timer = 1; timer <= vcl::MultiTimer::kTimers; ++timer) form->iTimers1->SetEnabled(timer, false);
        ports = std::make_unique<sentences::test::PtyPorts>(std::vector<int>{kAutopilotPort});
        Sail(4);  // the line is published for the output
        Drain();
    }
    // 100 ms passes with own ship on the first leg, west of the track.
    void Sail(int passes)
    {
        const std::string rmc = test::Rmc(45.0666667, 10.0 - 0.05 / 42.4, 0.0);
        for (int pass = 0; pass < passes; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
    }
    // A status sentence of the autopilot read by the 100 ms pass; true once its mode is taken.
    bool Status(char mode, const std::string& code = "00000000")
    {
        ports->Send(kAutopilotPort, sentences::WithNmeaChecksum(std::string("$PANZSTA,A,") + mode + ",x,x,x,A,x," + code + ",500") + "\r\n");
        return WaitFor([&] {
            form->iTimers1Timer1(nullptr);
            return sentences::AutopilotModeLetter == mode;
        }, 2000);
    }
    // An alert of the autopilot's own ("Off course", of revision `revision`), once the 100 ms
    // pass has listed it.
    bool AutopilotAlert(int revision)
    {
        ports->Send(kAutopilotPort, sentences::WithNmeaChecksum("$APALF,1,1,0,120000.00,B,W,V,ANZ,18063,," +
                                                               std::to_string(revision) + ",0,Off course") + "\r\n");
        return WaitFor([&] {
            form->iTimers1Timer1(nullptr);
            for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts())
                if (alert.Mnemonic == "ANZ" && alert.Identifier == 18063 && alert.ReceivedRevision == revision) return true;
            return false;
        }, 2000);
    }
    // What the autopilot received since the last look, sentences starting with `prefix`.
    // The sentences of `prefix` the autopilot got in a short while; where `awaited` are looked for,
    // read on until that many came or a long while passed (the program's output may be late on a
    // busy machine).
    std::vector<std::string> Received(const std::string& prefix, size_t awaited = 0)
    {
        std::vector<std::string> out;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            for (const std::string& s : sentences::test::SplitSentences(ports->Read(kAutopilotPort, std::chrono::milliseconds(150))))
                if (s.rfind(prefix, 0) == 0) out.push_back(s);
        } while (out.size() < awaited && std::chrono::steady_clock::now() < giveUp);
        return out;
    }
    // The NP5500's alert communication: the program's commands to it are sent while it is up.
    bool AlertLinkUp()
    {
        ports->Send(kAutopilotPort, sentences::WithNmeaChecksum("$APALC,01,01,00,00") + "\r\n");
        return WaitFor([&] {
            form->iTimers1Timer1(nullptr);
            return alerts::TheAlarmManager->IsBamLinkAlive();
        }, 2000);
    }
    void Drain() { ports->Read(kAutopilotPort, std::chrono::milliseconds(50)); }
    void Second() { form->iTimers1Timer3(nullptr); }
    static bool Active(int32_t key, tagALARM_TYPES type)
    {
        for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts())
            if (alert.Key == key && alert.Type == type && alert.Active) return true;
        return false;
    }
    static bool TrackControlStopped()
    {
        return Active(sentences::kAlertTrackControlStoppedKey, sentences::kAlertTrackControlStopped);
    }
    autopilot::TAPForm& ApPanel() { return *form->findChild<autopilot::TAPForm*>("APForm"); }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<sentences::test::PtyPorts> ports;
    int32_t transmitMask = 0;  // [NmeaPort] port_xmit of the autopilot's line
};

// A type-2 autopilot that leaves track mode for heading control on its own, with an alert of its
// own, stops track control three seconds later, unless the operator asked for heading control
// meanwhile.
TEST_F(TrackSupervisionStartupTest, AType2AutopilotLeavingTrackModeOnItsOwnStopsTrackControl)
{
    Start(sentences::kAutopilotNP5500, false);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    ASSERT_TRUE(Status('C', ""));  // the program's expected code is empty
    ASSERT_TRUE(Status('T', ""));
    ASSERT_TRUE(Status('C', ""));
    EXPECT_EQ(sentences::trackWarningPending, 3);
    ASSERT_TRUE(AutopilotAlert(1));
    Second();
    Second();
    EXPECT_FALSE(TrackControlStopped()) << "not before the third second";
    ASSERT_TRUE(alerts::TheAlarmManager->IsAutopilotAlertRecent()) << "the autopilot's alert came just now";
    Second();
    EXPECT_TRUE(TrackControlStopped());
    alerts::TheAlarmManager->RemoveAlertsOfType(sentences::kAlertTrackControlStopped);
    Second();
    EXPECT_EQ(sentences::trackWarningPending, -1);
    EXPECT_FALSE(TrackControlStopped()) << "once";

    // The operator's heading request within the three seconds explains the change.
    ASSERT_TRUE(Status('T', ""));
    ASSERT_TRUE(Status('C', ""));
    ASSERT_EQ(sentences::trackWarningPending, 3);
    ASSERT_TRUE(AutopilotAlert(2));
    form->btnApHdg->setEnabled(true);
    form->btnApHdg->click();
    for (int second = 0; second < 4; ++second) Second();
    EXPECT_FALSE(TrackControlStopped());
}

// The heading request's last second (its countdown at 0) still explains the autopilot's change;
// once it has run out (-1) it does not.
TEST_F(TrackSupervisionStartupTest, AHeadingRequestExplainsTheChangeUntilItHasRunOut)
{
    Start(sentences::kAutopilotNP5500, false);
    ASSERT_TRUE(Status('C', ""));
    for (const auto& [requestSeconds, stopped] : {std::pair{3, false}, std::pair{2, true}}) {
        alerts::TheAlarmManager->RemoveAlertsOfType(sentences::kAlertTrackControlStopped);
        ASSERT_TRUE(Status('T', ""));
        ASSERT_TRUE(Status('C', ""));
        ASSERT_EQ(sentences::trackWarningPending, 3);
        ASSERT_TRUE(AutopilotAlert(3 + requestSeconds));
        form->TrackRequests.headingCountdown = requestSeconds;
        for (int second = 0; second < 3; ++second) Second();
        EXPECT_EQ(TrackControlStopped(), stopped) << "request of " << requestSeconds << " s";
    }
}

// Route monitoring ends while the autopilot steers the route: it is asked for heading control,
// track control is reported stopped and the route panel goes; in heading control nothing is
// asked of the autopilot.
TEST_F(TrackSupervisionStartupTest, TheEndOfRouteMonitoringWithdrawsTrackControl)
{
    Start(sentences::kAutopilotNP2025, true);
    Sail(25);
    ASSERT_TRUE(form->RouteMonitoringWork().Monitor().State().RouteMonitoringOn);
    ASSERT_TRUE(form->WpPanel->isVisible());
    ASSERT_TRUE(Status('C'));  // heard: a track report is not taken for a stale one
    ASSERT_TRUE(Status('T'));
    ASSERT_LT(form->TrackRequests.headingCountdown, 0) << "no heading request";
    Drain();

    form->RouteMonitoringWork().StopRouteMonitoring();
    EXPECT_FALSE(TrackControlStopped()) << "the once-a-second tick withdraws it";
    Second();
    EXPECT_TRUE(TrackControlStopped());
    EXPECT_FALSE(Active(sentences::kAlertSwitchToHeadingKey, sentences::kAlertSwitchToHeading));
    EXPECT_EQ(form->TrackRequests.headingCountdown, 20) << "asked by the program";
    EXPECT_EQ(form->TrackRequests.autopilotLinkCountdown, 0);
    EXPECT_FALSE(form->btnApTrack->isEnabled());
    EXPECT_FALSE(form->WpPanel->isVisible());
    EXPECT_FALSE(core::RouteMonitoringActive);
    EXPECT_EQ(Received("$PANZCRQ", 1).size(), 1u) << "heading control asked of the autopilot";

    // Once only; and with the autopilot in heading control nothing is asked.
    alerts::TheAlarmManager->RemoveAlertsOfType(sentences::kAlertTrackControlStopped);
    Second();
    ASSERT_TRUE(Status('C'));
    form->RouteMonitoringWork().StopRouteMonitoring();
    Second();
    EXPECT_FALSE(TrackControlStopped());
    EXPECT_TRUE(Received("$PANZCRQ").empty());
}

// While the autopilot panel shows, the set course it sent is the autopilot's heading order every
// second; hidden, or with no set course, nothing is repeated.
TEST_F(TrackSupervisionStartupTest, TheAutopilotPanelsSetCourseIsRepeatedEverySecondWhileItShows)
{
    Start(sentences::kAutopilotNP2025, false);
    autopilot::TAPForm& panel = ApPanel();
    panel.show();
    Second();
    EXPECT_TRUE(Received("$IIHSC").empty()) << "no set course yet";

    panel.ShowHeading(120.0f);
    panel.iKnob->setValue(-20);
    for (int tick = 0; tick < 7; ++tick) panel.iTimers1Timer1();
    EXPECT_EQ(sentences::AutopilotSetCourse, 100.0f);
    EXPECT_EQ(Received("$IIHSC", 1).size(), 1u) << "the panel's own send";
    for (int second = 0; second < 2; ++second) {
        Second();
        const std::vector<std::string> orders = Received("$IIHSC", 1);
        ASSERT_EQ(orders.size(), 1u) << "second " << second;
        EXPECT_EQ(orders[0].rfind("$IIHSC,100.0,T", 0), 0u) << orders[0];
    }
    panel.hide();
    Second();
    EXPECT_TRUE(Received("$IIHSC").empty());
}

// RMB's bearing field while the route is monitored: the bearing to the to-waypoint, the autopilot
// panel's set course while the panel shows; a route taken in from a sentence holds the route
// sentences back for the pass it came in.
TEST_F(TrackSupervisionStartupTest, RmbCarriesThePanelsSetCourseAndWaitsOutARouteChange)
{
    transmitMask = sentences::kXmitRmb;
    Start(sentences::kAutopilotNP2025, true);
    const auto bearingOfLastRmb = [&]() -> std::string {
        const std::vector<std::string> rmb = Received("$EIRMB", 1);
        if (rmb.empty()) return "none";
        std::vector<std::string> fields;
        std::string field;
        for (char c : rmb.back()) {
            if (c == ',') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        return fields.size() > 11 ? fields[11] : "short";
    };
    // Route output starts a few monitoring passes after the activation.
    ASSERT_TRUE(WaitFor([&] {
        Sail(1);
        return sentences::RouteResendCountdown == 60;
    }, 5000)) << "the route is monitored and its sentences go out";
    Drain();
    Sail(1);
    EXPECT_NE(bearingOfLastRmb(), "none") << "RMB goes out each pass";
    sentences::AutopilotSetCourse = 123.0f;
    Drain();
    Sail(1);
    EXPECT_NE(bearingOfLastRmb(), "123.0") << "the panel is hidden: the bearing to the waypoint";
    autopilot::TAPForm& panel = ApPanel();
    panel.show();
    Drain();
    Sail(1);
    EXPECT_EQ(bearingOfLastRmb(), "123.0");
    panel.hide();

    Drain();
    sentences::RouteChangedFlag = 1;  // as a received route sets it
    Sail(1);
    EXPECT_TRUE(Received("$EIRMB").empty()) << "no route output in the pass of a route change";
    EXPECT_EQ(sentences::RouteChangedFlag, 0) << "the flag covers one pass";
    Sail(1);
    EXPECT_NE(bearingOfLastRmb(), "none");
}

// With an AP80 a route that is not monitored goes out while a track request waits for its answer.
TEST_F(TrackSupervisionStartupTest, AnAp80GetsTheRouteSentencesWhileATrackRequestWaits)
{
    transmitMask = sentences::kXmitRmb;
    Start(sentences::kAutopilotAP80, false);
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 7;
    route.state = 1;
    route.count = 2;
    route.waypoints[0].lat = route.waypoints[1].lat = ce::geo::deg2nrm(45.0);
    route.waypoints[0].lon = ce::geo::deg2nrm(10.0);
    route.waypoints[1].lon = ce::geo::deg2nrm(10.1);
    Drain();
    Sail(2);
    EXPECT_TRUE(Received("$EIRMB").empty()) << "not monitored, no request: no route output";
    form->TrackRequests.trackCountdown = 5;  // as a track request leaves it
    Drain();
    Sail(1);
    EXPECT_EQ(Received("$EIRMB", 1).size(), 1u);
}

// After a waypoint change the NP5500 is given the waypoint after the next one, once it confirmed
// track mode.
// The route list and the radar route go out when monitoring starts and again each minute: the
// one-second timer counts their wait down, and the output cycle sends once it has run out.
TEST_F(TrackSupervisionStartupTest, TheRouteListGoesOutAgainEachMinute)
{
    Start(sentences::kAutopilotNP5500, true);
    ASSERT_TRUE(WaitFor([&] {
        Sail(1);
        return sentences::RouteResendCountdown == 60;
    }, 5000)) << "the list goes out as monitoring starts";
    Second();
    EXPECT_EQ(sentences::RouteResendCountdown, 59);
    sentences::RouteResendCountdown = 1;
    Second();
    EXPECT_EQ(sentences::RouteResendCountdown, 0);
    EXPECT_TRUE(WaitFor([&] {
        Sail(1);
        return sentences::RouteResendCountdown == 60;
    }, 5000)) << "and again once its minute has run out";
}

TEST_F(TrackSupervisionStartupTest, TheNp5500GetsTheWaypointAfterTheNextOnceItConfirmedTrackMode)
{
    Start(sentences::kAutopilotNP5500, true);
    Sail(25);
    ASSERT_TRUE(form->RouteMonitoringWork().Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(form->RouteMonitoringWork().Monitor().State().ToWaypoint, 1);
    ASSERT_TRUE(Status('C', ""));
    ASSERT_TRUE(AlertLinkUp());
    form->TrackRequests.confirmationStep = 1;  // the route monitor passed a waypoint
    Second();
    Drain();
    EXPECT_TRUE(Received("$PANZWPT").empty()) << "not before the confirmation";
    ASSERT_TRUE(Status('T', ""));
    // The mode letter comes with the sentence's decoding; the confirmation with the 100 ms pass
    // that takes it.
    EXPECT_TRUE(WaitFor([&] {
        form->iTimers1Timer1(nullptr);
        return form->TrackRequests.confirmationStep == 2;
    }, 2000)) << form->TrackRequests.confirmationStep;
    EXPECT_TRUE(form->TrackRequests.trackConfirmed);
    Second();
    EXPECT_EQ(form->TrackRequests.confirmationStep, 0);
    EXPECT_TRUE(form->TrackRequests.trackConfirmed) << "the low-speed watch goes on";
    const std::vector<std::string> waypoints = Received("$PANZWPT", 1);
    ASSERT_EQ(waypoints.size(), 1u);
    EXPECT_NE(waypoints[0].find(",L,D,"), std::string::npos) << waypoints[0];
    Second();
    EXPECT_TRUE(Received("$PANZWPT").empty()) << "once";
}

// The NP5500's track request carries the waypoints up to the one after the next; its
// confirmation of track mode sends none of them again.
TEST_F(TrackSupervisionStartupTest, TheNp5500sTrackRequestHandsOverItsWaypointsOnce)
{
    Start(sentences::kAutopilotNP5500, true);
    Sail(25);
    ASSERT_TRUE(form->RouteMonitoringWork().Monitor().State().RouteMonitoringOn);
    ASSERT_TRUE(Status('C', ""));
    ASSERT_TRUE(AlertLinkUp());
    Drain();
    core::SettingsBlock.tc_class_AW = 0;
    core::SettingsBlock.tc_speed_min = 0;
    core::SettingsBlock.tc_crs_delta = 180;
    core::SensorTimeouts.fill(30);
    form->btnApTrackClick(nullptr);
    ASSERT_FALSE(form->IsMessagePanelShown()) << form->PanelMessageLine2->text().toStdString();
    std::vector<std::string> waypoints = Received("$PANZWPT", 3);
    const auto handedOverAfterTheNext = [](const std::vector<std::string>& sent) {
        return std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.find(",D,") != std::string::npos; });
    };
    EXPECT_EQ(handedOverAfterTheNext(waypoints), 1) << "with the request";
    ASSERT_TRUE(Status('T', ""));
    for (int second = 0; second < 3; ++second) {
        Second();
        Sail(10);
    }
    EXPECT_EQ(handedOverAfterTheNext(Received("$PANZWPT")), 0) << "not again at the confirmation";
}

// Ten minutes in track mode without a position: heading control is asked for and the operator
// is told why. A track-mode grace that runs out in the second of the minute's check counts as
// over for that check.
class TenMinutesWithoutPosition : public TrackSupervisionStartupTest, public ::testing::WithParamInterface<int> {};

TEST_P(TenMinutesWithoutPosition, FallBackToHeadingControl)
{
    const int graceBeforeEachMinute = GetParam();
    Start(sentences::kAutopilotNP2025, false);
    ASSERT_TRUE(Status('C'));
    ASSERT_TRUE(Status('T'));
    core::SensorTimeouts.fill(30);
    core::SensorTimeouts[sentences::kTimeoutPosition1] = -1;
    for (int minute = 1; minute <= 10; ++minute) {
        core::SensorTimeouts[sentences::kTimeoutAutopilotStatus] = 20;
        sentences::TrackModeCountdown = graceBeforeEachMinute;
        form->MainLoopWork().lastMinute = -1;
        Second();
        if (minute < 10) {
            EXPECT_LT(form->TrackRequests.headingCountdown, 0) << "minute " << minute;
        }
    }
    EXPECT_EQ(form->TrackRequests.headingCountdown, 20);
    ASSERT_FALSE(recorder.Calls().empty());
    EXPECT_EQ(recorder.Calls().back().caption, "Track Control not allowed");
    EXPECT_EQ(recorder.Calls().back().text, "Position1 error");
    EXPECT_EQ(Received("$PANZCRQ", 1).size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(GraceOverOrRunningOut, TenMinutesWithoutPosition, ::testing::Values(0, 1));

// The NP2025 steered along the route gets the position as GGA until a sensor it needs has been
// lost for two minutes in track mode.
TEST_F(TrackSupervisionStartupTest, TheNp2025GetsNoGgaOnceASensorIsLostForTwoMinutesInTrackMode)
{
    Start(sentences::kAutopilotNP2025, true);
    Sail(40);
    ASSERT_TRUE(form->RouteMonitoringWork().Monitor().State().RouteMonitoringOn);
    ASSERT_TRUE(Status('C'));
    ASSERT_TRUE(Status('T'));
    // The GGA of a whole output cycle that began after the passes published the count: the one
    // from the second APB to the third (a cycle under way may still carry the count before).
    const auto ggaOfACycle = [&] {
        Drain();
        std::vector<std::string> gga;
        int apb = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (apb < 3 && std::chrono::steady_clock::now() < giveUp) {
            Sail(1);
            for (const std::string& s : sentences::test::SplitSentences(ports->Read(kAutopilotPort, std::chrono::milliseconds(150)))) {
                if (s.rfind("$EIAPB", 0) == 0) ++apb;
                if (s.rfind("$EIGGA", 0) == 0 && apb == 2) gga.push_back(s);
            }
        }
        EXPECT_EQ(apb, 3) << "the route is steered";
        return gga;
    };
    EXPECT_FALSE(ggaOfACycle().empty()) << "no loss counted yet";
    core::SensorTimeouts[sentences::kTimeoutHeading1] = -1;
    core::SensorTimeouts[sentences::kTimeoutHeading2] = -1;
    for (int minute = 1; minute <= 2; ++minute) {
        core::SensorTimeouts[sentences::kTimeoutAutopilotStatus] = 20;
        form->MainLoopWork().lastMinute = -1;
        Second();
        if (minute == 1) {
            EXPECT_FALSE(ggaOfACycle().empty()) << "one minute";
        }
    }
    EXPECT_TRUE(ggaOfACycle().empty()) << "two minutes";
}

// The own ship is updated at the next input pass without new position data while it is
// dead-reckoned, and while position 1 has been silent for two seconds or more but is not lost.
TEST_F(TrackSupervisionStartupTest, ADeadReckonedOrAgeingOwnShipIsUpdatedAtTheNextPass)
{
    Start(sentences::kAutopilotNP2025, false);
    const struct {
        const char* what;
        bool deadReckoning;
        int position1;  // its time-out before the second
        bool updateWanted;
    } cases[] = {
        {"no sensor, no dead reckoning", false, -1, false},
        {"dead reckoning", true, -1, true},
        {"position 1 fresh", false, 10, false},
        {"position 1 two seconds silent", false, 9, true},
        {"position 1 about to be lost", false, 1, true},
    };
    for (const auto& c : cases) {
        form->SimulatorActive = c.deadReckoning;
        core::SensorTimeouts[sentences::kTimeoutPosition1] = c.position1;
        loop::MainLoop.counters.newPositionData = false;
        Second();
        EXPECT_EQ(loop::MainLoop.counters.newPositionData, c.updateWanted) << c.what;
    }
    form->SimulatorActive = false;
}

// The lost sensors' own actions: the received bearing and distance lists are emptied; a type-2
// autopilot's station forgets the GNSS date without either position; the radar cursor is no
// longer valid once either radar's cursor link falls silent.
TEST_F(TrackSupervisionStartupTest, LostSensorsClearWhatTheyDelivered)
{
    Start(sentences::kAutopilotNP5500, false);
    sentences::receivedPoints[5] = {0.3, 90.0};
    core::SensorTimeouts[sentences::kTimeoutBearingLink] = 1;
    Second();
    EXPECT_EQ(sentences::receivedPoints[5].columnA, 0.0);
    EXPECT_EQ(sentences::receivedPoints[5].columnB, 0.0);

    sentences::OwnShipSensors.utcYear = 2025;
    core::SensorTimeouts[sentences::kTimeoutPosition1] = 1;
    core::SensorTimeouts[sentences::kTimeoutPosition2] = 5;
    Second();
    EXPECT_EQ(sentences::OwnShipSensors.utcYear, 2025) << "position 2 still reports";
    core::SensorTimeouts[sentences::kTimeoutPosition1] = -1;
    core::SensorTimeouts[sentences::kTimeoutPosition2] = 1;
    Second();
    EXPECT_EQ(sentences::OwnShipSensors.utcYear, 0);

    core::SettingsBlock.radar_cursor2 = 0;
    for (const int slot : {sentences::kTimeoutRadarCursor1, sentences::kTimeoutRadarCursor2}) {
        sentences::OwnShipSensors.cursorAge = 15;
        core::SensorTimeouts[slot] = 1;
        Second();
        EXPECT_EQ(sentences::OwnShipSensors.cursorAge, 0) << "radar cursor link " << slot;
    }
}

}  // namespace
}  // namespace korvan::mainwindow
