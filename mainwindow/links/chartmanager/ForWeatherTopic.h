#pragma once
// The weather overlay's presentation topic for the chart manager, asked of the main window's
// weather manager at each use: none before the weather manager exists and is initialised, and
// none once it is gone, so the chart manager may outlive it safely.

#include "chartmanager/WeatherLayerForMapManager.h"

namespace korvan::mainwindow {

class TForm1;

class WeatherTopicOfWindow final : public chartmanager::WeatherLayerForMapManager {
public:
    explicit WeatherTopicOfWindow(const TForm1& form) : form_(form) {}
    std::optional<std::string> WeatherLayerTopic() const override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
