#pragma once
// Recording stand-ins for the main window, the alert manager, the alert list window and the
// target table, registered for the life of a test.

#include <map>
#include <string>
#include <vector>

#include "core/helpers/test/NeutralMainWindow.h"
#include "core/helpers/ManagerLinks.h"

namespace korvan::core::fakes {

struct FakeMainWindow : test::NeutralMainWindow {
    int32_t category = 2;
    bool listButton = false;
    std::string alarmCounter;
    bool hideBox = false, standbyBox = false;
    bool radarSelection = false;
    bool videoShown = false;
    std::string detachedLayer;
    std::vector<std::pair<std::string, bool>> rows;
    int32_t rowsHeight = -1;
    bool rowsVisible = false;
    std::string ownAddress;
    int mainPanelShown = 0, restoredInput = 0, applyDisplay = 0, chartChanged = 0, dangerListRefresh = 0;
    int32_t chartRefreshCountdown = -1;
    int32_t DisplayCategory() const override { return category; }
    bool AlertListButtonPressed() const override { return listButton; }
    std::string AlarmCounterText() const override { return alarmCounter; }
    void SetAlertCounters(int32_t alarms, int32_t, int32_t) override { alarmCounter = std::to_string(alarms); }
    bool HideBoxChecked() const override { return hideBox; }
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
    void RestoreMonitorInput() override { ++restoredInput; }
};

struct FakeAlertManager : AlertManagerLink {
    std::vector<std::string> calls;  // "raise 2028 1028 text", "rectify 3001 570", "ackfirst", ...
    AlertCounts counts;
    bool panelShown = false;
    AlertPanelState panel;
    int dangerUpdates = 0;
    void RaiseAlert(int32_t key, int32_t type, const std::string& text) override {
        calls.push_back("raise " + std::to_string(key) + " " + std::to_string(type) + " " + text);
    }
    void RectifyAlert(int32_t key, int32_t type) override {
        calls.push_back("rectify " + std::to_string(key) + " " + std::to_string(type));
    }
    void AcknowledgeFirstAlert() override {
        calls.push_back("ackfirst");
        if (counts.unacknowledged > 0) --counts.unacknowledged;
    }
    void AcknowledgeAllAnnounced() override { calls.push_back("ackall"); }
    int32_t AcknowledgeAlertsOfType(int32_t type) override {
        calls.push_back("acktype " + std::to_string(type));
        return -1;
    }
    int32_t SilenceAlarm(int32_t type) override {
        calls.push_back("silence " + std::to_string(type));
        return -1;
    }
    AlertCounts CountActiveAlerts() override { return counts; }
    void CopyAnnouncedAlertsToList() override { calls.push_back("copy"); }
    bool GetAlertPanelState(AlertPanelState& state) override {
        state = panel;
        return panelShown;
    }
    void UpdateDangerAlerts(const std::vector<TDangerObject>&, const std::vector<TDangerObject>&, bool) override {
        ++dangerUpdates;
    }
};

struct FakeAlertList : AlertListWindowLink {
    bool visible = false;
    int updates = 0;
    bool Visible() const override { return visible; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void UpdateList() override { ++updates; }
};

struct FakeTargets : TargetTableLink {
    std::map<int32_t, TargetFilterView> table;
    std::map<int32_t, bool> associationShown;
    std::vector<uint32_t> messagesDeleted;
    int32_t selection = -1;
    bool windowHidden = false;
    int freed = 0;
    bool ReadTarget(int32_t slot, TargetFilterView& view) const override {
        const auto it = table.find(slot);
        view = it == table.end() ? TargetFilterView{} : it->second;
        return true;
    }
    void SetAlertState(int32_t slot, int8_t state) override { table[slot].alertState = state; }
    void FreeLostSlot(int32_t slot) override {
        table[slot].targetId = -1;
        table[slot].alertState = 0;
        ++freed;
    }
    bool PassesAssociationFilter(int32_t slot) const override {
        const auto it = associationShown.find(slot);
        return it == associationShown.end() || it->second;
    }
    void DeleteAisMessages(uint32_t mmsi, bool) override { messagesDeleted.push_back(mmsi); }
    int32_t TargetWindowSelection() const override { return selection; }
    void HideTargetWindow() override { windowHidden = true; }
};

// Registers the fakes and puts the links back afterwards.
struct RegisteredFakes {
    FakeMainWindow main;
    FakeAlertManager alerts;
    FakeAlertList list;
    FakeTargets targets;
    ManagerLinks saved = GlobalManagerLinks();
    RegisteredFakes() {
        Connect(static_cast<MainWindowForCore*>(&main));
        GlobalManagerLinks().alertManager = &alerts;
        GlobalManagerLinks().alertList = &list;
        GlobalManagerLinks().targets = &targets;
    }
    ~RegisteredFakes() {
        Connect(static_cast<MainWindowForCore*>(nullptr));
        GlobalManagerLinks() = saved;
    }
};

}  // namespace korvan::core::fakes
