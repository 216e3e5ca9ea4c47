#pragma once
// What the program gives the core's alert display, acknowledge action and target filter from
// above it, besides the alert manager and the target table: the alarm port and relay, and the
// parts that are absent on purpose while the program has no chart views.

#include <functional>

#include "chartmanager/BlinkTimer.h"
#include "core/helpers/ManagerLinks.h"

namespace korvan::mainwindow {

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

// No chart views: day colours, no safety toggle, no danger objects, no chart manager; the radar
// overlay manager as `radarManagerExists` tells.
class NoChartViews final : public core::ChartViewsForCore {
public:
    explicit NoChartViews(std::function<bool()> radarManagerExists) : radarManagerExists_(std::move(radarManagerExists)) {}
    void AdpSetShowAllowed(bool) override {}
    bool SafetyToggleOn() const override { return false; }
    void SetSafetyToggle(bool) override {}
    int32_t DisplayColourMode() const override { return 0; }
    void OverviewDangerObjects(std::vector<core::TDangerObject>&, std::vector<core::TDangerObject>&) override {}
    std::vector<ce::GeoPoint> OverviewDangerCheckArea() const override { return {}; }
    bool MainViewDangerHighlight() const override { return false; }
    void AntiGroundingWindow(const std::vector<core::TDangerObject>&, const std::vector<core::TDangerObject>&) override {}
    bool RadarOverlayManagerExists() const override { return radarManagerExists_(); }
    std::optional<std::vector<core::ChartDatabaseEntry>> ChartDatabases() const override { return std::nullopt; }

private:
    std::function<bool()> radarManagerExists_;
};

}  // namespace korvan::mainwindow
