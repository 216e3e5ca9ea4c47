#pragma once
// A main window without any of the controls the core's helpers read: each answer is that of a
// window lacking the control. Test fakes derive from it and override what their test needs.

#include <string>
#include <utility>
#include <vector>

#include "core/CoreNeeds.h"
#include "core/state/GlobalState.h"

namespace korvan::core::test {

struct NeutralMainWindow : MainWindowForCore {
    void CopyLiveValues(SettingsBlock_typ&) override {}

    // Route helpers.
    ce::GeoPoint ChartCursorPosition() const override { return {}; }  // where the next waypoint goes
    bool WaypointPanelShown() const override { return false; }        // WpPanel
    float DistanceToCurrentWaypointNm() const override { return 0; }
    bool EtaCalculatorShown() const override { return false; }         // pnChkWp and pnChkETA

    // Target display filter and acknowledge action.
    int32_t DisplayCategory() const override { return 2; }  // 0 base, 1 standard, 2 all
    bool AlertListButtonPressed() const override { return false; }  // btnAlert

    // Alert display update.
    std::string AlarmCounterText() const override { return {}; }  // txAlarms as shown
    void SetAlertCounters(int32_t /*alarms*/, int32_t /*warnings*/, int32_t /*cautions*/) override {}
    void PaintAlertIndicator() override {}
    bool HideBoxChecked() const override { return false; }     // ckHideX "Hide"
    void ShowMainPanel() override {}                           // MainPanel
    bool StandbyBoxChecked() const override { return false; }  // ckNoAlarm "Standby Mode"
    void UpdateChartSettingsControls() override {}
    void SetChartChanged() override {}                // chart-change flag
    void MainViewDrawn() override {}
    void RequestApplyDisplaySettings() override {}    // apply-display-settings request
    void RequestDangerListRefresh() override {}       // danger-list refresh request
    void SetChartRefreshCountdown(int32_t /*seconds*/) override {}

    // Ship offsets, chart set list, network settings, video.
    bool RadarSelectionFlag() const override { return false; }
    std::string DetachedSupplementaryLayer() const override { return {}; }
    // cklDataSet: rows as (text, checked); height in pixels and visibility.
    std::vector<std::pair<std::string, bool>> ChartSetRows() const override { return {}; }
    void SetChartSetRows(const std::vector<std::pair<std::string, bool>>& /*rows*/, int32_t /*heightPx*/,
                                 bool /*visible*/) override {}
    void SetOwnAddressText(const std::string& /*address*/) override {}
    bool ExternalVideoShown() const override { return false; }
    void RestoreMonitorInput() override {}

    // Sensor inputs window.
    int32_t MainWindowHeightPx() const override { return 0; }  // 0: not known (nothing is placed by it)
    // Reads the time-out table itself.
    bool Position1Available() const override { return SensorTimeouts[0] >= 0; }
    // Hands a key (a Qt::Key code) to the main window's key handler (TForm1::FormKeyDown, no
    // sender); the handler may set key to 0 to swallow it.
    void MainFormKeyDown(int& /*key*/, int /*modifiers*/) override {}
    void ReleaseNmeaDataButton() override {}  // btnNmeaData up
};

}  // namespace korvan::core::test
