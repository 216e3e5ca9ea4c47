#pragma once
// A chart view for the weather manager that stands still and draws nothing: for benchmarks of
// the weather layer's own work.

#include "weather/WeatherManagerNeeds.h"

namespace korvan::bench {

class StillWeatherView final : public weather::WeatherView {
public:
    bool Ready() const override { return true; }
    ce::GeoPoint Center() const override { return {}; }
    std::optional<Degrees> OwnShip() const override { return std::nullopt; }
    void SetProperty(int32_t, int32_t) override {}
    void BeginUpdate() override {}
    void EndUpdate(bool) override {}
    void Refresh() override {}
    weather::ChartManagerForWeather* ChartManager() override { return nullptr; }
};

}  // namespace korvan::bench
