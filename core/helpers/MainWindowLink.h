#pragma once
// What the core's helpers read and set of the main window. The main window registers its link
// when it is created (SetMainWindowLink(this)) and removes it when it goes (nullptr); without a
// link the helpers act as they do without a main window. Each method's default is the value of
// a main window that lacks that control. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/qnamespace.h>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // Route helpers.
    virtual ce::GeoPoint ChartCursorPosition() const { return {}; }  // where the next waypoint goes
    virtual bool WaypointPanelShown() const { return false; }        // WpPanel
    virtual float DistanceToCurrentWaypointNm() const { return 0; }
    virtual bool EtaCalculatorShown() const { return false; }         // pnChkWp and pnChkETA

    // Target display filter and acknowledge action.
    virtual int32_t DisplayCategory() const { return 2; }  // 0 base, 1 standard, 2 all
    virtual bool AlertListButtonPressed() const { return false; }  // btnAlert

    // Alert display update.
    virtual std::string AlarmCounterText() const { return {}; }  // txAlarms as shown
    virtual void SetAlertCounters(int32_t /*alarms*/, int32_t /*warnings*/, int32_t /*cautions*/) {}
    virtual void PaintAlertIndicator() {}
    virtual bool HideBoxChecked() const { return false; }     // ckHideX "Hide"
    virtual void ShowMainPanel() {}                           // MainPanel
    virtual bool StandbyBoxChecked() const { return false; }  // ckNoAlarm "Standby Mode"
    virtual void UpdateChartSettingsControls() {}
    virtual void SetChartChanged() {}                // chart-change flag
    virtual void RequestApplyDisplaySettings() {}    // apply-display-settings request
    virtual void RequestDangerListRefresh() {}       // danger-list refresh request
    virtual void SetChartRefreshCountdown(int32_t /*seconds*/) {}

    // Ship offsets, chart set list, network settings, video.
    virtual bool RadarSelectionFlag() const { return false; }
    virtual std::string DetachedSupplementaryLayer() const { return {}; }
    // cklDataSet: rows as (text, checked); height in pixels and visibility.
    virtual std::vector<std::pair<std::string, bool>> ChartSetRows() const { return {}; }
    virtual void SetChartSetRows(const std::vector<std::pair<std::string, bool>>& /*rows*/, int32_t /*heightPx*/,
                                 bool /*visible*/) {}
    virtual void SetOwnAddressText(const std::string& /*address*/) {}
    virtual bool ExternalVideoShown() const { return false; }
    virtual void RestoreMonitorInput() {}

    // Sensor inputs window.
    virtual int32_t MainWindowHeightPx() const { return 0; }  // 0: not known (nothing is placed by it)
    // True while position source 1's time-out count is not negative (kept by the 100-ms timer);
    // the default reads the time-out table itself.
    virtual bool Position1Available() const;
    // Hands a key (a Qt::Key code) to the main window's key handler (TForm1::FormKeyDown, no
    // sender); the handler may set key to 0 to swallow it.
    virtual void MainFormKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}
    virtual void ReleaseNmeaDataButton() {}  // btnNmeaData up
};

// The registered main window, or nullptr.
MainWindowLink* MainWindow();
void SetMainWindowLink(MainWindowLink* link);

}  // namespace korvan::core
