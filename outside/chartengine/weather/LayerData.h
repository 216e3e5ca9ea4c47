#pragma once
// What the weather layer holds at one moment: the forecast and the cyclones loaded last, and the
// layers they make, in order: each forecast class (a pressure layer followed by the layer of its
// high and low centres), then the cyclone track and the cyclone positions while cyclones are
// loaded. The alarm zone is no layer: a drawing asks for it with its expression. Never changed once made: a load makes a new
// one, so readers on other threads keep a consistent picture.

#include <memory>
#include <optional>
#include <vector>

#include "outside/chartengine/weather/Cyclones.h"
#include "outside/chartengine/weather/Forecast.h"

namespace ce::weather {

struct LayerEntry {
    WeatherClass weatherClass = kNoClass;
    const ForecastLayer* forecast = nullptr;  // the forecast layer it shows, if any
    bool timed = false;                       // it has a first and last time
    double firstUtc = 0, lastUtc = 0;
};

class LayerData {
public:
    LayerData(std::shared_ptr<const Forecast> forecast, std::shared_ptr<const CycloneSet> cyclones);
    const std::shared_ptr<const Forecast>& forecast() const { return forecast_; }
    const std::shared_ptr<const CycloneSet>& cyclones() const { return cyclones_; }
    const std::vector<LayerEntry>& layers() const { return layers_; }
    // The first layer of a class; null when none.
    const LayerEntry* find(int32_t weatherClass) const;
    // A forecast quantity in its base unit at a position and UTC time; none where there is no
    // value, and for classes without forecast values (2, 9 answers its own, 15, 16, 17).
    std::optional<double> value(int32_t weatherClass, int32_t attribute, double latDeg, double lonDeg, double timeUtc) const;

private:
    std::shared_ptr<const Forecast> forecast_;
    std::shared_ptr<const CycloneSet> cyclones_;
    std::vector<LayerEntry> layers_;
};

}  // namespace ce::weather
