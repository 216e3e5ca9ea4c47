/*
 * Checks which targets the chart shows, how lost targets are removed and what an acknowledgement
 * does. Tests fill slots of the fake target table, set the alert counters and settings, and call
 * the helper; the fakes record calls to the alert manager as text, in order. Acknowledging ties
 * the parts together, since it also purges lost targets, opens or closes the alert list and may
 * switch the relay. Counters, settings and repaint flags are global, so the fixture sets them
 * before each test and resets them after it.
 */
#include "core/helpers/TargetDisplayFilter.h"

#include <gtest/gtest.h>

#include "core/helpers/AcknowledgeAction.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/test/FakeLinks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::core {
namespace {

// Starts from a 6 NM display range, sleeping filters on, no alerts and display category 2, so each
// test changes just what it is about. Relay switching is collected in relay_.
class TargetFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsBlock.ais_range = 2;  // 6 NM
        SettingsBlock.ais_hideB = 1;
        SettingsBlock.remote_silence = 0;
        IniGlobals.ais_sleep_filter = true;
        IniGlobals.targets_sleep_classb_range = 6;
        AlarmCount = WarningCount = CautionCount = UnacknowledgedAlertCount = 0;
        TopAlertAcknowledged = true;
        AlarmContactState = false;
        ApproachAckWaypoint = 0;
        fakes_.main.category = 2;
        fakes::Managers().setAlarmRelay = [this](bool on) { relay_.push_back(on); };
    }
    void TearDown() override {
        korvan::test::ResetProgramState();
        AlarmCount = WarningCount = CautionCount = UnacknowledgedAlertCount = 0;
        TopAlertAcknowledged = true;
        AlarmContactState = false;
        OverlayRepaintPending = false;
    }
    // Occupies a slot with a target that has no alert set here and returns it for further changes.
    // The id is the slot plus 100 and the MMSI 257000000 plus the slot, so both can be told apart
    // in the checks.
    TargetFilterView& Slot(int32_t slot, int8_t kind, uint8_t targetClass, float distanceNm) {
        TargetFilterView& t = fakes_.targets.table[slot];
        t.targetId = slot + 100;
        t.kind = kind;
        t.targetClass = targetClass;
        t.distanceNm = distanceNm;
        t.mmsi = 257000000u + uint32_t(slot);
        return t;
    }
    bool Shown(int32_t slot, bool* filtered = nullptr) { return IsTargetDisplayed(slot, false, filtered); }

    fakes::RegisteredFakes fakes_;
    std::vector<bool> relay_;
};

TEST_F(TargetFilterTest, FreeSlotsAndTheScreenTest) {
    Slot(1, 4, 1, 1).alertState = 1;
    // An id of -1 marks the slot as free, and that outweighs the alert state.
    fakes_.targets.table[1].targetId = -1;
    EXPECT_FALSE(Shown(1));  // free, even when dangerous
    TargetFilterView& far = Slot(2, 4, 1, 1);
    far.alertState = 1;
    far.screenPoint = {-9000, 10};
    EXPECT_FALSE(Shown(2));  // the screen test comes before the alert state
    EXPECT_TRUE(IsTargetDisplayed(2, true, nullptr));  // information panels judge it anyway
    // Slot numbers outside the table are refused, so callers may pass -1 for no target.
    EXPECT_FALSE(Shown(-1));
    EXPECT_FALSE(Shown(2001));
}

TEST_F(TargetFilterTest, SleepingFilters) {
    TargetFilterView& b = Slot(3, 4, 2, 7);  // class B at 7 NM, class B range 6
    bool filtered = false;
    EXPECT_FALSE(Shown(3, &filtered));
    // The extra output tells that a filter hid the target; it stays false when the target is
    // shown.
    EXPECT_TRUE(filtered);
    b.activated = true;
    filtered = false;
    EXPECT_TRUE(Shown(3, &filtered));
    EXPECT_FALSE(filtered);

    Slot(4, 4, 1, 7);  // class A beyond the 6 NM display range
    EXPECT_FALSE(Shown(4));
    // The alarm bit from the radar lifts the range filter just as an alert state does.
    fakes_.targets.table[4].radarFlags = 0x20;  // the radar reports a CPA alarm
    EXPECT_TRUE(Shown(4));
    fakes_.targets.table[4].radarFlags = 0;
    fakes_.targets.table[4].alertState = 1;  // dangerous: never filtered
    EXPECT_TRUE(Shown(4));

    Slot(5, 7, 42, 500);  // an AtoN far away: never hidden by distance
    EXPECT_TRUE(Shown(5));
    // 4095 stands for no heading. Such a target is shown even at 50 NM; once it has a heading, the
    // 6 NM range applies to it.
    Slot(6, 0, 0, 50).headingTenths = 4095;  // radar target without heading
    EXPECT_TRUE(Shown(6));
    fakes_.targets.table[6].headingTenths = 900;  // heading from an associated AIS report
    EXPECT_FALSE(Shown(6));
}

TEST_F(TargetFilterTest, ObjectFiltersAndCategory) {
    IniGlobals.targets_show_aton_phys = 2;  // only those off position or faulty
    Slot(7, 7, 41, 1);
    Slot(8, 7, 42, 1);
    // Setting 2 hides class 41 but keeps class 42.
    EXPECT_FALSE(Shown(7));
    EXPECT_TRUE(Shown(8));
    IniGlobals.targets_show_base_stn = 0;
    Slot(9, 7, 23, 1);
    EXPECT_FALSE(Shown(9));
    IniGlobals.targets_show_sarair = 0;
    IniGlobals.targets_show_sart = 0;
    Slot(10, 4, 22, 1);
    Slot(11, 4, 31, 1);
    bool filtered = false;
    EXPECT_FALSE(Shown(10, &filtered));
    // Targets hidden by the object settings are reported as filtered too, not only sleeping ones.
    EXPECT_TRUE(filtered);
    EXPECT_FALSE(Shown(11));

    Slot(12, 8, 0, 1);  // proprietary target
    for (int32_t category : {0, 1, 2}) {
        fakes_.main.category = category;
        // Only category 1 hides this kind; 0 and 2 both show it.
        EXPECT_EQ(Shown(12), category != 1) << category;
    }
    TargetFilterView& linked = Slot(13, 4, 1, 1);
    linked.linkState = 1;
    // For a linked target the association decides, so it is hidden although it is near and
    // otherwise shown.
    fakes_.targets.associationShown[13] = false;
    EXPECT_FALSE(Shown(13));
}

TEST_F(TargetFilterTest, RemovingLostTargets) {
    Slot(20, 4, 1, 1).alertState = 0;
    RemoveLostTarget(20);
    // Alert state 0 means not lost, so the call must leave the target in place.
    EXPECT_EQ(fakes_.targets.table[20].targetId, 120);  // nothing changed
    EXPECT_TRUE(fakes_.alerts.calls.empty());
    Slot(21, 4, 1, 1).alertState = 1;
    RemoveLostTarget(21);
    // State 1 moves to 5 and the slot stays occupied; the states -2, 2 and 3 used below free it.
    EXPECT_EQ(fakes_.targets.table[21].alertState, 5);
    EXPECT_EQ(fakes_.targets.table[21].targetId, 121);

    TargetFilterView& sart = Slot(22, 4, 31, 1);
    sart.alertState = -2;
    sart.messageState = 2;
    fakes_.targets.selection = 22;
    RemoveLostTarget(22);
    EXPECT_EQ(fakes_.targets.table[22].targetId, -1);
    // The alert source is 3000 plus the slot, so slot 22 gives 3022. Both of its alerts must be
    // cleared before the slot can serve another target.
    EXPECT_EQ(fakes_.alerts.calls, (std::vector<std::string>{"rectify 3022 570", "rectify 3022 571"}));
    EXPECT_EQ(fakes_.targets.messagesDeleted, (std::vector<uint32_t>{257000022u}));
    // The target window closes because the removed target was the selected one.
    EXPECT_TRUE(fakes_.targets.windowHidden);
    EXPECT_TRUE(OverlayRepaintPending);
    EXPECT_EQ(OverlayRepaintReason, 32);

    Connect(static_cast<AlertManagerLink*>(nullptr));  // the slot is freed without the alert manager too
    Slot(23, 0, 0, 1).alertState = 3;
    RemoveLostTarget(23);
    EXPECT_EQ(fakes_.targets.table[23].targetId, -1);
}

TEST_F(TargetFilterTest, SleepingNotices) {
    SettingsBlock.ais_range = 3;  // 12 NM
    // Each update withdraws the old notice before raising the new one, because the range is part
    // of its text. With the filter off only the withdrawal remains. The class B notice has its own
    // numbers and is raised even though the general filter is off.
    UpdateSleepingAisNotice();
    SettingsBlock.ais_range = 2;
    UpdateSleepingAisNotice();
    IniGlobals.ais_sleep_filter = false;
    UpdateSleepingAisNotice();
    IniGlobals.targets_sleep_classb_range = 3;
    UpdateSleepingClassBNotice();
    EXPECT_EQ(fakes_.alerts.calls,
              (std::vector<std::string>{"rectify 2028 1028", "raise 2028 1028 Sleeping AIS targets hidden (DIST above 12 NM)",
                                        "rectify 2028 1028", "raise 2028 1028 Sleeping AIS targets hidden (DIST above 6 NM)",
                                        "rectify 2028 1028", "rectify 2029 1029",
                                        "raise 2029 1029 Sleeping AIS class B hidden (DIST above 3 NM)"}));
}

TEST_F(TargetFilterTest, AcknowledgeKeyAndChartClicks) {
    // Key, list hidden: one or three unacknowledged alerts, the first is acknowledged.
    for (int32_t unacknowledged : {1, 3}) {
        // The fake keeps adding to this list, so it is emptied before each round.
        fakes_.alerts.calls.clear();
        UnacknowledgedAlertCount = unacknowledged;
        EXPECT_TRUE(HandleAcknowledgeKey(false, false, 0));
        EXPECT_EQ(fakes_.alerts.calls, (std::vector<std::string>{"ackfirst"}));
        EXPECT_FALSE(fakes_.list.visible);
    }
    // Chart click: three open the list and nothing else; one is acknowledged.
    fakes_.alerts.calls.clear();
    UnacknowledgedAlertCount = 3;
    EXPECT_TRUE(HandleAcknowledgeKey(true, false, 0));
    EXPECT_TRUE(fakes_.list.visible);
    // Opening the list must not acknowledge anything, as the user has not yet seen which alerts
    // are waiting.
    EXPECT_TRUE(fakes_.alerts.calls.empty());
    fakes_.list.visible = false;
    UnacknowledgedAlertCount = 1;
    EXPECT_TRUE(HandleAcknowledgeKey(true, false, 0));
    EXPECT_EQ(fakes_.alerts.calls, (std::vector<std::string>{"ackfirst"}));

    // Nothing at all: only the purge, and the click goes on to its normal action.
    UnacknowledgedAlertCount = 0;
    Slot(30, 4, 1, 1).alertState = 2;
    EXPECT_FALSE(HandleAcknowledgeKey(true, false, 0));
    // Lost targets are purged even when the call returns false and the click is passed on.
    EXPECT_EQ(fakes_.targets.table[30].targetId, -1);
}

TEST_F(TargetFilterTest, AcknowledgeWithTheListShown) {
    fakes_.list.visible = true;
    AlarmCount = 1;
    TopAlertAcknowledged = true;
    EXPECT_TRUE(HandleAcknowledgeKey(false, false, 0));
    EXPECT_FALSE(fakes_.list.visible);  // all shown alerts acknowledged: the list closes

    fakes_.list.visible = true;
    fakes_.main.listButton = true;  // opened with its button: stays
    // False means that nothing was done, so the caller may treat the key as unused.
    EXPECT_FALSE(HandleAcknowledgeKey(false, false, 0));
    EXPECT_TRUE(fakes_.list.visible);

    TopAlertAcknowledged = false;
    SettingsBlock.remote_silence = 1;
    // The count reported by the alert manager, not the global counter, marks this alert as the
    // last one.
    fakes_.alerts.counts.unacknowledged = 1;
    ApproachAckWaypoint = 4;
    PrimaryRoute.waypoints[4].approachAck = 0;
    EXPECT_TRUE(HandleAcknowledgeKey(false, false, 0));
    EXPECT_EQ(fakes_.alerts.calls, (std::vector<std::string>{"ackfirst"}));
    EXPECT_EQ(relay_, (std::vector<bool>{true}));  // the last one acknowledged: relay
    // The pending waypoint approach is confirmed by the same key press; its number then returns to
    // 0 so that the next press does not confirm it again.
    EXPECT_EQ(PrimaryRoute.waypoints[4].approachAck, 1);
    EXPECT_EQ(ApproachAckWaypoint, 0);
    EXPECT_EQ(OverlayRepaintReason, 33);
    // The route is global, so the mark is taken back here.
    PrimaryRoute.waypoints[4].approachAck = 0;
}

TEST_F(TargetFilterTest, RemoteContact) {
    UnacknowledgedAlertCount = 2;
    Slot(40, 7, 41, 1).alertState = 2;
    EXPECT_TRUE(HandleAcknowledgeKey(true, true, 17));
    // The contact acknowledges all alerts first, and then the purge clears the two alerts of slot
    // 40.
    EXPECT_EQ(fakes_.alerts.calls, (std::vector<std::string>{"ackall", "rectify 3040 570", "rectify 3040 571"}));
    // Offered the list with two or more unacknowledged alerts, it opens it after the purge.
    EXPECT_TRUE(fakes_.list.visible);

    fakes_.alerts.calls.clear();
    fakes_.list.visible = false;
    EXPECT_TRUE(HandleAcknowledgeKey(false, true, 17));
    // Without the list on offer, only alerts of the given type 17 are acknowledged.
    EXPECT_EQ(fakes_.alerts.calls, (std::vector<std::string>{"acktype 17"}));
    SettingsBlock.remote_silence = 1;
    fakes_.alerts.calls.clear();
    EXPECT_TRUE(HandleAcknowledgeKey(false, true, 17));
    EXPECT_EQ(fakes_.alerts.calls, (std::vector<std::string>{"silence 17"}));
    // With remote silence on, the contact silences type 17 instead of acknowledging it and
    // switches the relay. The single entry shows that the two calls before did not touch the
    // relay.
    EXPECT_EQ(relay_, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace korvan::core
