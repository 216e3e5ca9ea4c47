#pragma once
// The managers whose subsystems are not built yet: the tide server link and the weather
// overlay. The main window makes, calls and deletes them in their places of the start-up and shutdown; each is the small object those callers need, and each
// says in the log, once when it is made, that its subsystem is absent, so the operator's log
// shows why there are no tides and no weather on the chart.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::chartview {
class MapView;
}

namespace korvan::mainwindow {

// The tide prediction server link: no server is present, so the tide button stays disabled.
class StandInTideManager {
public:
    // `mainWindowTitle`: the window that would receive the tide manager's messages.
    void Init(const std::string& mainWindowTitle);
    bool serverPresent() const { return false; }
    bool tidesEnabled() const { return false; }
    void SetShipTimeZone(int32_t tenMinuteSteps) { shipTimeZone_ = tenMinuteSteps; }
    int32_t shipTimeZone() const { return shipTimeZone_; }
    // No map predictions are ever made.
    bool IsMapDataActive() const { return false; }

private:
    int32_t shipTimeZone_ = 0;
};

// The weather overlay: no weather component, so nothing is drawn; Init answers 0 (attached,
// nothing to show) so that start-up shows no failure box for a subsystem that is simply absent.
class StandInWeatherManager {
public:
    StandInWeatherManager();
    int32_t Init(chartview::MapView* mainView);
    // True once Init has run.
    bool IsInitialised() const { return initialised_; }
    // The weather layer's presentation topic: none, since no weather component registers one.
    std::optional<std::string> GetLayerId() const { return std::nullopt; }

private:
    bool initialised_ = false;
};

}  // namespace korvan::mainwindow
