#pragma once
// The managers whose subsystems are not built yet: the tide server link and the weather data
// download. The main window makes, calls and deletes them in their places of the start-up and
// shutdown; each is the small object those callers need, and each says in the log, once when it
// is made, that its subsystem is absent, so the operator's log shows why there are no tides and
// no downloaded forecasts.

#include <cstdint>
#include <string>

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
