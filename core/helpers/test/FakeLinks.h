/*
 * Stands in for what the core helpers talk to, so that a test can feed them input and see what
 * they did. A test creates a RegisteredFakes, sets plain fields or functions as the answers, runs
 * the code under test and reads back the recorded calls, counters and values. The devices and
 * chart views share one static object behind Managers(), while the other fakes belong to the
 * RegisteredFakes itself. Its destructor disconnects them all and empties the shared object, so a
 * test starts without functions left by another.
 */
#pragma once
// Recording stand-ins for the main window, the alert manager, the alert list window, the target
// table, the devices and the chart views, connected for the life of a test.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CoreNeeds.h"
#include "core/helpers/ManagerLinks.h"
#include "core/helpers/test/NeutralMainWindow.h"

namespace korvan::core::fakes {

// Overrides just the calls these tests steer or observe; the rest comes from NeutralMainWindow.
// Some fields are answers set by the test, others record what the code under test asked for.
struct FakeMainWindow : test::NeutralMainWindow {
    int32_t category = 2;
    bool listButton = false;
    std::string alarmCounter;
    bool hideBox = false, standbyBox = false;
    bool radarSelection = false;
    bool videoShown = false;
    std::string detachedLayer;
    std::vector<std::pair<std::string, bool>> rows;
    // -1 until SetChartSetRows is called, so a height of 0 can be told from no call at all.
    int32_t rowsHeight = -1;
    bool rowsVisible = false;
    std::string ownAddress;
    // Counters rather than flags, so a test can also prove that a request came once and not on
    // every pass.
    int mainPanelShown = 0, restoredInput = 0, applyDisplay = 0, chartChanged = 0, dangerListRefresh = 0;
    int32_t chartRefreshCountdown = -1;
    int32_t DisplayCategory() const override { return category; }
    bool AlertListButtonPressed() const override { return listButton; }
    std::string AlarmCounterText() const override { return alarmCounter; }
    // Keeps the first count alone, as text, and drops the other two. AlarmCounterText returns this
    // text, so the code under test reads back what it wrote in the pass before.
    void SetAlertCounters(int32_t alarms, int32_t, int32_t) override { alarmCounter = std::to_string(alarms); }
    bool HideBoxChecked() const override { return hideBox; }
    // Counts the request but leaves hideBox as it is; a test that wants the box unchecked must
    // clear it.
    void ShowMainPanel() override { ++mainPanelShown; }
    bool StandbyBoxChecked() const override { return standbyBox; }
    void SetChartChanged() override { ++chartChanged; }
    void RequestApplyDisplaySettings() override { ++applyDisplay; }
    void RequestDangerListRefresh() override { ++dangerListRefresh; }
    void SetChartRefreshCountdown(int32_t s) override { chartRefreshCountdown = s; }
    bool RadarSelectionFlag() const override { return radarSelection; }
    std::string DetachedSupplementaryLayer() const override { return detachedLayer; }
    std::vector<std::pair<std::string, bool>> ChartSetRows() const override { return rows; }
    void SetChartSetRows(const std::vector<std::pair<std::string, bool>>& r, int32_t h, bool v) override {
        rows = r;
        rowsHeight = h;
        rowsVisible = v;
    }
    void SetOwnAddressText(const std::string& a) override { ownAddress = a; }
    bool ExternalVideoShown() const override { return videoShown; }
    // Does not clear videoShown, so code that runs again still sees the video and counts another
    // restore.
    void RestoreMonitorInput() override { ++restoredInput; }
};

// Logs the calls as text in the order they came, which lets a test compare a whole sequence at
// once. Raising or rectifying does not touch counts or panel: the test sets those itself.
struct FakeAlertManager : AlertManagerLink {
    std::vector<std::string> calls;  // "raise 2028 1028 text", "rectify 3001 570", "ackfirst", ...
    AlertCounts counts;
    bool panelShown = false;
    AlertPanelState panel;
    void RaiseAlert(int32_t key, tagALARM_TYPES type, const std::string& text) override {
        // The type is logged as its number from CodeOf, so expected strings hold the number and
        // not the enum name.
        calls.push_back("raise " + std::to_string(key) + " " + std::to_string(CodeOf(type)) + " " + text);
    }
    void RectifyAlert(int32_t key, tagALARM_TYPES type) override {
        calls.push_back("rectify " + std::to_string(key) + " " + std::to_string(CodeOf(type)));
    }
    void AcknowledgeFirstAlert() override {
        calls.push_back("ackfirst");
        // The one call that changes the counts, so a caller that acknowledges until nothing is
        // left comes to an end. The test on zero keeps the count from going negative.
        if (counts.unacknowledged > 0) --counts.unacknowledged;
    }
    void AcknowledgeAllAnnounced() override { calls.push_back("ackall"); }
    int32_t AcknowledgeAlertsOfType(tagALARM_TYPES type) override {
        calls.push_back("acktype " + std::to_string(CodeOf(type)));
        // A fixed answer; the fake looks up no alerts of this type.
        return -1;
    }
    int32_t SilenceAlarm(int32_t type) override {
        calls.push_back("silence " + std::to_string(type));
        return -1;
    }
    AlertCounts CountActiveAlerts() override { return counts; }
    void CopyAnnouncedAlertsToList() override { calls.push_back("copy"); }
    bool GetAlertPanelState(AlertPanelState& state) override {
        // Filled in even when the result is false, so the caller has to go by the return value and
        // not by the contents of state.
        state = panel;
        return panelShown;
    }
};

// Show and Hide change the same field that Visible reports, so a test can open the list by hand
// and then see whether the code closed it.
struct FakeAlertList : AlertListWindowLink {
    bool visible = false;
    int updates = 0;
    bool Visible() const override { return visible; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void UpdateList() override { ++updates; }
};

// A target table held in maps, so a test fills in only the slots it needs.
struct FakeTargets : TargetTableLink {
    std::map<int32_t, TargetFilterView> table;
    std::map<int32_t, bool> associationShown;
    // The MMSI numbers in the order of the calls; the second argument is not recorded.
    std::vector<uint32_t> messagesDeleted;
    int32_t selection = -1;
    bool windowHidden = false;
    int freed = 0;
    // Always succeeds: a slot that was never set reads as a default TargetFilterView. It uses find
    // because operator[] would add the slot and cannot be used in a const method.
    bool ReadTarget(int32_t slot, TargetFilterView& view) const override {
        const auto it = table.find(slot);
        view = it == table.end() ? TargetFilterView{} : it->second;
        return true;
    }
    // Adds the slot when it is missing, so a test sees the new state even for a target it never
    // set up.
    void SetAlertState(int32_t slot, int8_t state) override { table[slot].alertState = state; }
    void FreeLostSlot(int32_t slot) override {
        // The slot stays in the map, marked free by a target id of -1, so a test can still look at
        // it afterwards.
        table[slot].targetId = -1;
        table[slot].alertState = 0;
        ++freed;
    }
    bool PassesAssociationFilter(int32_t slot) const override {
        const auto it = associationShown.find(slot);
        // Slots without an entry pass the filter; a test lists just the ones it wants hidden, with
        // false.
        return it == associationShown.end() || it->second;
    }
    void DeleteAisMessages(uint32_t mmsi, bool) override { messagesDeleted.push_back(mmsi); }
    int32_t TargetWindowSelection() const override { return selection; }
    void HideTargetWindow() override { windowHidden = true; }
};

// The alarm port, relay and blinker and the chart views, each answered by a settable function
// or, when a test leaves it unset, by the value of a program without that part.
struct FakeDevicesAndViews final : DevicesForCore, ChartViewsForCore {
    std::function<void(int32_t port, bool on)> setPortBreak;
    std::function<void(bool on)> setAlarmRelay;
    std::function<void(int32_t pattern)> scrollBlinkerSetPattern;
    std::function<void()> scrollBlinkerBlink;
    std::function<void(bool allowed)> adpSetShowAllowed;
    std::function<bool()> safetyToggleOn;
    std::function<void(bool on)> setSafetyToggle;
    std::function<int32_t()> displayColourMode;
    std::function<void(bool includeWorld)> passOverviewDangerObjects;
    std::function<std::vector<ce::GeoPoint>()> overviewDangerCheckArea;
    std::function<bool()> mainViewDangerHighlight;
    std::function<bool()> radarOverlayManagerExists;
    std::function<std::vector<ChartDatabaseEntry>()> chartDatabaseList;  // unset: no chart manager

    // Calling an empty std::function throws, so every forwarder here tests its function first and
    // otherwise does nothing or returns a neutral value.
    void SetPortBreak(int32_t port, bool on) override { if (setPortBreak) setPortBreak(port, on); }
    void SetAlarmRelay(bool on) override { if (setAlarmRelay) setAlarmRelay(on); }
    void ScrollBlinkerSetPattern(int32_t p) override { if (scrollBlinkerSetPattern) scrollBlinkerSetPattern(p); }
    void ScrollBlinkerBlink() override { if (scrollBlinkerBlink) scrollBlinkerBlink(); }
    void AdpSetShowAllowed(bool allowed) override { if (adpSetShowAllowed) adpSetShowAllowed(allowed); }
    // Unset reads as off, because the && stops before the call.
    bool SafetyToggleOn() const override { return safetyToggleOn && safetyToggleOn(); }
    void SetSafetyToggle(bool on) override { if (setSafetyToggle) setSafetyToggle(on); }
    // Colour mode 0 when the test sets no function.
    int32_t DisplayColourMode() const override { return displayColourMode ? displayColourMode() : 0; }
    void PassOverviewDangerObjects(bool includeWorld) override {
        if (passOverviewDangerObjects) passOverviewDangerObjects(includeWorld);
    }
    std::vector<ce::GeoPoint> OverviewDangerCheckArea() const override {
        return overviewDangerCheckArea ? overviewDangerCheckArea() : std::vector<ce::GeoPoint>{};
    }
    bool MainViewDangerHighlight() const override { return mainViewDangerHighlight && mainViewDangerHighlight(); }
    bool RadarOverlayManagerExists() const override { return radarOverlayManagerExists && radarOverlayManagerExists(); }
    std::optional<std::vector<ChartDatabaseEntry>> ChartDatabases() const override {
        // No value and an empty list are different answers: the first means there is no chart
        // manager, the second a manager without databases.
        if (!chartDatabaseList) return std::nullopt;
        return chartDatabaseList();
    }
};

// The one instance the tests set; RegisteredFakes connects it and empties it afterwards.
inline FakeDevicesAndViews& Managers() {
    // A local static of an inline function is one object for the whole test program, so functions
    // set in one test would reach the next if they were not emptied.
    static FakeDevicesAndViews managers;
    return managers;
}

// Connects the fakes and disconnects them afterwards.
struct RegisteredFakes {
    // These live as long as the RegisteredFakes. Use one at a time, since the end of any one
    // disconnects the links for all.
    FakeMainWindow main;
    FakeAlertManager alerts;
    FakeAlertList list;
    FakeTargets targets;
    RegisteredFakes() {
        // The casts name the interface, and with it the overload of Connect. The Managers() object
        // implements two interfaces and is therefore connected twice, once as each.
        Connect(static_cast<MainWindowForCore*>(&main));
        Connect(static_cast<AlertManagerLink*>(&alerts));
        Connect(static_cast<AlertListWindowLink*>(&list));
        Connect(static_cast<TargetTableLink*>(&targets));
        Connect(static_cast<DevicesForCore*>(&Managers()));
        Connect(static_cast<ChartViewsForCore*>(&Managers()));
    }
    // Runs before the members are destroyed, so no link is left pointing at a fake that is gone.
    ~RegisteredFakes() {
        // A bare nullptr would fit every overload, so the cast has to say which link is cut.
        Connect(static_cast<MainWindowForCore*>(nullptr));
        Connect(static_cast<AlertManagerLink*>(nullptr));
        Connect(static_cast<AlertListWindowLink*>(nullptr));
        Connect(static_cast<TargetTableLink*>(nullptr));
        Connect(static_cast<DevicesForCore*>(nullptr));
        Connect(static_cast<ChartViewsForCore*>(nullptr));
        // Drops all functions at once, together with their references to the finished test's
        // locals.
        Managers() = FakeDevicesAndViews{};
    }
};

}  // namespace korvan::core::fakes
