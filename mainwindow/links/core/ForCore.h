#pragma once
// What the program gives the core's alert display, acknowledge action and target filter from
// above it, besides the alert manager and the target table: the alarm port and relay, and the
// main window's chart views with the chart settings beside them.

#include <functional>
#include <optional>
#include <vector>

#include "chartmanager/BlinkTimer.h"
#include "core/helpers/ChartManagerLink.h"
#include "core/helpers/ManagerLinks.h"

namespace korvan::mainwindow {

class TForm1;

// The alarm port's break and the alarm relay through the sentence layer's ports; the keypad's
// alert lamp through its Scroll Lock blinker.
class AlarmDevices final : public core::DevicesForCore {
public:
    explicit AlarmDevices(chartmanager::ScrollBlinker& blinker) : blinker_(blinker) {}
    void SetPortBreak(int32_t port, bool on) override;
    void SetAlarmRelay(bool on) override;
    void ScrollBlinkerSetPattern(int32_t pattern) override { blinker_.SetMode(pattern); }
    void ScrollBlinkerBlink() override { blinker_.Blink(); }

private:
    chartmanager::ScrollBlinker& blinker_;
};

// The installed chart databases of the main window's chart manager, in its order; nullopt
// before the manager exists.
std::optional<std::vector<core::ChartDatabaseEntry>> InstalledChartDatabases(const TForm1& form);

// The main window's chart views: the colour scheme of its day, dusk and night choice; the
// safety highlight toggle of the chart display configuration in force; the overview view's
// danger check results taken to the alerts; the radar overlay manager as `radarManagerExists`
// tells, the chart databases as `chartDatabases` lists them; the show permission of the outside
// publication programs to their manager.
class ChartViewsOfWindowForCore final : public core::ChartViewsForCore {
public:
    using DatabaseList = std::function<std::optional<std::vector<core::ChartDatabaseEntry>>()>;
    ChartViewsOfWindowForCore(TForm1& form, std::function<bool()> radarManagerExists, DatabaseList chartDatabases)
        : form_(form), radarManagerExists_(std::move(radarManagerExists)), chartDatabases_(std::move(chartDatabases)) {}
    void AdpSetShowAllowed(bool allowed) override;
    bool SafetyToggleOn() const override;
    void SetSafetyToggle(bool on) override;
    int32_t DisplayColourMode() const override;
    void PassOverviewDangerObjects(bool includeWorld) override;
    std::vector<ce::GeoPoint> OverviewDangerCheckArea() const override;
    bool MainViewDangerHighlight() const override;
    bool RadarOverlayManagerExists() const override { return radarManagerExists_(); }
    std::optional<std::vector<core::ChartDatabaseEntry>> ChartDatabases() const override { return chartDatabases_(); }

private:
    TForm1& form_;
    std::function<bool()> radarManagerExists_;
    DatabaseList chartDatabases_;
};

}  // namespace korvan::mainwindow
