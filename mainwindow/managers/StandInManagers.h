#pragma once
// The managers whose subsystems are not built yet: the weather overlay with its download. The main window makes, calls and deletes them in their places of the start-up and shutdown; each is the small object those callers need, and each
// says in the log, once when it is made, that its subsystem is absent, so the operator's log
// shows why there is no weather on the chart.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::chartview {
class MapView;
}

namespace korvan::mainwindow {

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

// The weather data download: no data service link.
class StandInWeatherDownload {
public:
    StandInWeatherDownload();
    void SetProduct(std::string name, std::string version);
    const std::string& productName() const { return productName_; }
    const std::string& productVersion() const { return productVersion_; }
    void Close();
    bool closed() const { return closed_; }

private:
    std::string productName_, productVersion_;
    bool closed_ = false;
};

}  // namespace korvan::mainwindow
