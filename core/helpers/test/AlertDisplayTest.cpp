/*
 * Checks how the alert counts and panel state turn into the indicator, the alarm contact, the
 * relay, the alert list and the safety highlight, and what the view, radar overlay and alert
 * callbacks leave in the program state. A test sets the fake alert manager's answers, runs one
 * pass of UpdateAlertDisplay, then reads the globals and what the fakes recorded. The passes build
 * on each other, because the display code compares with the globals left by the pass before. Those
 * globals outlive a test, so they are reset or cleared by hand.
 */
#include "core/helpers/AlertDisplay.h"

#include <gtest/gtest.h>

#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/test/FakeLinks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::core {
namespace {

class AlertDisplayTest : public ::testing::Test {
protected:
    // fakes_ is a member, so the fakes are already connected when this runs. The lambdas write
    // into this fixture; ~RegisteredFakes empties Managers() again, so none stays behind for the
    // next test.
    void SetUp() override {
        Reset();
        // The port number expected in breaks_: every recorded pair starts with 3.
        SettingsBlock.port_alarm = 3;
        SettingsBlock.remote_silence = 0;
        SettingsBlock.auto_safe_haz = 0;
        auto& links = fakes::Managers();
        links.setPortBreak = [this](int32_t port, bool on) { breaks_.push_back({port, on}); };
        links.setAlarmRelay = [this](bool on) { relay_.push_back(on); };
        links.safetyToggleOn = [this] { return toggle_; };
        links.setSafetyToggle = [this](bool on) { toggle_ = on; };
    }
    // Leaves the globals neutral for tests in the same process that do not use this fixture.
    void TearDown() override {
        Reset();
        korvan::test::ResetProgramState();
    }
    // Puts the globals in the state of a program without alerts. An acknowledged top alert is part
    // of that state: TopAlertAcknowledged is true again once all alerts are gone.
    static void Reset() {
        AlarmCount = WarningCount = CautionCount = UnacknowledgedAlertCount = 0;
        TopAlertIsAlarm = false;
        TopAlertAcknowledged = true;
        TopAlertText.clear();
        AlertIndicatorState = 0;
        AlarmSoundActive = AlarmContactState = HazardAlertActive = false;
        AlarmContactCountdown = 0;
        OverlayRepaintPending = false;
    }
    // One sounding, unacknowledged alarm.
    void Alarm(int32_t alarms) {
        fakes_.alerts.counts = {alarms, 0, 0, alarms};
        fakes_.alerts.panelShown = true;
        // Starts from a fresh panel state so that nothing from an earlier step, such as
        // hazardActive, carries over. A test that wants an extra flag must set it after calling
        // Alarm.
        fakes_.alerts.panel = AlertPanelState{};
        fakes_.alerts.panel.topIsAlarm = true;
        fakes_.alerts.panel.alarmSoundWanted = true;
        fakes_.alerts.panel.topAcknowledged = false;
        fakes_.alerts.panel.text = "Anchor watch";
        fakes_.alerts.panel.priority = 3;
    }
    // No alerts: all counts are zero and GetAlertPanelState returns false. The display changes
    // only at the next UpdateAlertDisplay.
    void Quiet() {
        fakes_.alerts.counts = {};
        fakes_.alerts.panelShown = false;
        fakes_.alerts.panel = AlertPanelState{};
    }

    fakes::RegisteredFakes fakes_;
    // Port breaks in the order they were made, as port and on/off. Unlike a plain flag, the list
    // also shows a switch that was repeated or came too early.
    std::vector<std::pair<int32_t, bool>> breaks_;
    std::vector<bool> relay_;
    bool toggle_ = false;
};

// Follows one contact through its whole life: on at the first alarm, off and on again for a second
// one, and off for good when the alerts are gone.
TEST_F(AlertDisplayTest, AlarmContactAndRetrigger) {
    Alarm(1);
    UpdateAlertDisplay();
    EXPECT_EQ(AlertIndicatorState, 3);
    EXPECT_EQ(fakes_.main.alarmCounter, "1");
    EXPECT_EQ(breaks_, (std::vector<std::pair<int32_t, bool>>{{3, true}}));
    EXPECT_TRUE(AlarmContactState);

    // A second alarm while the contact is on: off for 25 ticks, then on again.
    breaks_.clear();
    Alarm(2);
    UpdateAlertDisplay();
    EXPECT_EQ(breaks_, (std::vector<std::pair<int32_t, bool>>{{3, false}}));
    EXPECT_EQ(AlarmContactCountdown, kAlarmContactRetriggerTicks);
    // 24 of the 25 ticks add no port break. The 25th turns the contact on, and the 26th shows that
    // a finished countdown does not fire again.
    for (int i = 0; i < 24; ++i) TickAlarmContactCountdown();
    EXPECT_EQ(breaks_.size(), 1u);
    TickAlarmContactCountdown();
    EXPECT_EQ(breaks_.back(), (std::pair<int32_t, bool>{3, true}));
    TickAlarmContactCountdown();
    EXPECT_EQ(breaks_.size(), 2u);

    // Acknowledged (no more sound): the relay pulses once; all gone: contact off.
    fakes_.alerts.panel.alarmSoundWanted = false;
    // The two alarms are still counted here; only the wanted sound has gone. That alone takes the
    // indicator from 3 to 2 and pulses the relay.
    UpdateAlertDisplay();
    EXPECT_EQ(relay_, (std::vector<bool>{true}));
    EXPECT_EQ(AlertIndicatorState, 2);
    Quiet();
    UpdateAlertDisplay();
    // The relay pulsed when the sound ended, and the alerts going away does not pulse it a second
    // time.
    EXPECT_EQ(relay_.size(), 1u);
    EXPECT_FALSE(AlarmContactState);
    EXPECT_EQ(breaks_.back(), (std::pair<int32_t, bool>{3, false}));
    EXPECT_EQ(AlertIndicatorState, 0);
    EXPECT_TRUE(TopAlertAcknowledged);
}

// An alarm in standby still reaches the indicator and the main panel, but neither the contact nor
// the sound.
TEST_F(AlertDisplayTest, StandbyModeKeepsTheContactOff) {
    fakes_.main.standbyBox = true;
    fakes_.main.hideBox = true;
    Alarm(1);
    UpdateAlertDisplay();
    EXPECT_EQ(AlertIndicatorState, 3);  // set before the box is read
    EXPECT_FALSE(AlarmContactState);
    EXPECT_TRUE(breaks_.empty());
    EXPECT_FALSE(AlarmSoundActive);
    EXPECT_EQ(fakes_.main.mainPanelShown, 1);  // "Hide" checked: the panel comes back for an alarm
}

// The list closes on the change from some alerts to none, not merely because there are none. The
// first pass has no alerts before or after it, so a list opened by hand stays open.
TEST_F(AlertDisplayTest, AlertListClosesWhenAllAlertsAreGone) {
    fakes_.list.visible = true;
    Quiet();
    UpdateAlertDisplay();  // opened by hand with no alerts: stays
    EXPECT_TRUE(fakes_.list.visible);
    Alarm(1);
    UpdateAlertDisplay();
    EXPECT_EQ(fakes_.list.updates, 2);
    Quiet();
    UpdateAlertDisplay();
    EXPECT_FALSE(fakes_.list.visible);
}

TEST_F(AlertDisplayTest, HazardSwitchesTheSafetyHighlight) {
    for (int autoSafe : {1, 2}) {
        SCOPED_TRACE(autoSafe);
        SettingsBlock.auto_safe_haz = uint8_t(autoSafe);
        // The first round leaves the toggle on, so the second has to start from off to show that
        // the hazard switches it.
        toggle_ = false;
        Alarm(1);
        // Set after Alarm, which replaces the whole panel state.
        fakes_.alerts.panel.hazardActive = true;
        UpdateAlertDisplay();
        EXPECT_TRUE(toggle_);
        Quiet();
        UpdateAlertDisplay();
        EXPECT_EQ(toggle_, autoSafe == 1);  // with 2 the toggle goes off again
    }
    // The fake is not reset between the rounds, so this is the total over all four passes, two in
    // each round.
    EXPECT_EQ(fakes_.main.applyDisplay, 4);
}

// Three passes, one each for an unacknowledged alarm, an acknowledged one and no alert, give the
// patterns 2, 1 and 0. The blinker is driven in each state, while the publication programs may
// show only in the last.
TEST_F(AlertDisplayTest, KeypadBlinkerAndPublicationPrograms) {
    IniGlobals.enable_keypad = 1;
    std::vector<int32_t> patterns;
    int blinks = 0;
    std::vector<bool> adp;
    auto& links = fakes::Managers();
    links.scrollBlinkerSetPattern = [&](int32_t p) { patterns.push_back(p); };
    links.scrollBlinkerBlink = [&] { ++blinks; };
    links.adpSetShowAllowed = [&](bool allowed) { adp.push_back(allowed); };
    Alarm(1);
    UpdateAlertDisplay();
    // Only the unacknowledged count drops; the alarm itself stays active, which is what separates
    // pattern 1 from pattern 0.
    fakes_.alerts.counts.unacknowledged = 0;
    UpdateAlertDisplay();
    Quiet();
    UpdateAlertDisplay();
    EXPECT_EQ(patterns, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(blinks, 3);
    EXPECT_EQ(adp, (std::vector<bool>{false, false, true}));
}

// Runs without the fixture, so it sets the flags it depends on first and clears them itself at the
// end.
TEST(ManagerCallbacks, MainViewAndOverview) {
    InitialisationDone = false;
    MainViewImageReady = false;
    OverviewViewReady = false;
    OnOverviewViewEvent(1, 1, nullptr, 0, "");
    EXPECT_FALSE(OverviewViewReady);  // only once initialisation is done
    ChartRedrawWatch = 3;
    // The first drawing only ends initialisation and stops the redraw watch (3 becomes -1). It
    // takes a second identical event to mark the image ready.
    OnMainViewEvent(1, 1, nullptr, 0, "");
    EXPECT_TRUE(InitialisationDone);  // the first drawing lets start-up go on
    EXPECT_FALSE(MainViewImageReady);
    EXPECT_EQ(ChartRedrawWatch, -1);
    OnMainViewEvent(1, 1, nullptr, 0, "");
    EXPECT_TRUE(MainViewImageReady);
    // With 0 instead of 1 as the second argument, event 1 asks for the overlay only.
    OnMainViewEvent(1, 0, nullptr, 0, "");
    EXPECT_TRUE(MainViewOverlayPending);
    OnMainViewEvent(6, 0, nullptr, 0, "");
    EXPECT_TRUE(ChartSetListPending);

    int view = 0;
    // The second argument becomes the danger check value and the third its view; both are kept for
    // later handling, with the pending flag set.
    OnOverviewViewEvent(4, 7, &view, 0, "");
    EXPECT_TRUE(DangerCheckPending);
    EXPECT_EQ(DangerCheckValue, 7);
    EXPECT_EQ(DangerCheckView, &view);
    OnThirdViewEvent(1, 1, nullptr, 0, "");
    EXPECT_TRUE(ThirdViewReady);
    korvan::test::ResetProgramState();
    MainViewImageReady = MainViewOverlayPending = ChartSetListPending = false;
    DangerCheckPending = OverviewViewReady = ThirdViewReady = false;
    DangerCheckValue = 0;
    // The pointer refers to a local variable of this test and must not survive it.
    DangerCheckView = nullptr;
}

TEST(ManagerCallbacks, RadarOverlayStatus) {
    fakes::RegisteredFakes fakes;
    // While this function is unset the fake reports no radar overlay manager, and the events are
    // then ignored. The reference lets the test switch the manager on halfway.
    auto& exists = fakes::Managers().radarOverlayManagerExists;
    RadarOverlayStatus = -1;
    OnRadarOverlayEvent(5, 3, nullptr, 7, "");
    EXPECT_EQ(RadarOverlayStatus, -1);  // no radar overlay manager
    exists = [] { return true; };
    // The same event as before now gets through: the stage (3) and the error (7) come from the
    // second and fourth arguments and end up in the text of status 98.
    OnRadarOverlayEvent(5, 3, nullptr, 7, "");
    EXPECT_EQ(RadarOverlayStatus, 98);
    EXPECT_EQ(RadarOverlayText(98).text, "Radar overlay error: stage 3 error 7");
    EXPECT_EQ(RadarOverlayText(98).seconds, 10);
    OnRadarOverlayEvent(1, 0, nullptr, 0, "");
    EXPECT_TRUE(RadarOverlayLost);
    EXPECT_EQ(RadarOverlayText(RadarOverlayStatus).text, "Radar overlay lost connection to radar");
    OnRadarOverlayEvent(7, 0, nullptr, 0, "");
    EXPECT_EQ(RadarOverlayText(RadarOverlayStatus).seconds, 60);
    OnRadarOverlayEvent(42, 0, nullptr, 0, "");  // unknown: ignored
    EXPECT_EQ(RadarOverlayStatus, 96);
    OnRadarOverlayEvent(0, 0, nullptr, 0, "");
    EXPECT_EQ(RadarOverlayStatus, 0);
    exists = nullptr;
    RadarOverlayLost = false;
    RadarOverlayStatus = -1;
}

// First the alert callback, which updates at once or defers, then the pass that hands the danger
// objects over after an overview check.
TEST_F(AlertDisplayTest, AlertManagerCallbackAndDangerObjects) {
    Alarm(1);
    OnAlertsChanged(0, 1, nullptr, 0, "");  // inside a batch: later
    EXPECT_TRUE(AlertUpdatePending);
    EXPECT_EQ(AlarmCount, 0);
    // Outside a batch the display is updated within the call, so the count is 1 straight away and
    // the pending flag is cleared.
    OnAlertsChanged(0, 0, nullptr, 0, "");
    EXPECT_FALSE(AlertUpdatePending);
    EXPECT_EQ(AlarmCount, 1);

    std::vector<ce::GeoPoint> area{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    auto& links = fakes::Managers();
    links.overviewDangerCheckArea = [&] { return area; };
    std::vector<bool> passed;  // includeWorld of each pass
    links.passOverviewDangerObjects = [&](bool world) { passed.push_back(world); };
    // With ag_world set, one pass is expected, with includeWorld true.
    SettingsBlock.ag_world = 1;
    DangerCheckValue = 5;
    int view = 0;
    DangerCheckView = &view;
    PreviousDangerCheckValue = 0;
    RefreshDangerObjects();
    // The value and view are used up by the pass, so the same check is not handled twice.
    EXPECT_EQ(DangerCheckValue, 0);
    EXPECT_EQ(DangerCheckView, nullptr);
    EXPECT_EQ(passed, std::vector<bool>{true});
    EXPECT_TRUE(OverlayRepaintPending);
    EXPECT_EQ(OverlayRepaintReason, 38);
    EXPECT_EQ(fakes_.main.chartRefreshCountdown, 1);
    EXPECT_EQ(DangerCheckArea[4], (ce::GeoPoint{5, 5}));
    EXPECT_EQ(fakes_.main.dangerListRefresh, 1);
    // Reset() does not cover these, so they are restored here.
    PreviousDangerCheckValue = 0;
    PreviousDangerCheckView = nullptr;
    DangerCheckArea = {};
    SettingsBlock.ag_world = 0;
}

}  // namespace
}  // namespace korvan::core
