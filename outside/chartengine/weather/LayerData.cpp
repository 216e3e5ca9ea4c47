/*
 * Lists the layers that a forecast and a cyclone set make, once in the constructor, and answers
 * lookups from that list; value() finds the class's entry and passes the question on to its
 * forecast layer.
 */
#include "outside/chartengine/weather/LayerData.h"

namespace ce::weather {

LayerData::LayerData(std::shared_ptr<const Forecast> forecast, std::shared_ptr<const CycloneSet> cyclones)
    : forecast_(std::move(forecast)), cyclones_(std::move(cyclones))
{
    if (forecast_) {
        for (const ForecastLayer& l : forecast_->layers) {
            // The entry points into the forecast's own vector, which forecast_ keeps alive as long
            // as this object.
            layers_.push_back({l.weatherClass(), &l, true, l.firstTimeUtc(), l.lastTimeUtc()});
            if (l.weatherClass() == kPressure)
                layers_.push_back({kPressureCentres, &l, true, l.firstTimeUtc(), l.lastTimeUtc()});
        }
    }
    if (cyclones_ && !cyclones_->cyclones.empty()) {
        const double first = cyclones_->firstTimeUtc(), last = cyclones_->lastTimeUtc();
        layers_.push_back({kCycloneTrack, nullptr, true, first, last});
        layers_.push_back({kCyclone, nullptr, true, first, last});
    }
}

const LayerEntry* LayerData::find(int32_t weatherClass) const
{
    for (const LayerEntry& e : layers_)
        if (e.weatherClass == weatherClass) return &e;
    return nullptr;
}

std::optional<double> LayerData::value(int32_t weatherClass, int32_t attribute, double lat, double lon, double t) const
{
    // The centres entry points at the pressure layer too, so without this test it would answer
    // with pressures.
    if (weatherClass == kPressureCentres) return std::nullopt;
    const LayerEntry* e = find(weatherClass);
    if (!e || !e->forecast) return std::nullopt;
    return e->forecast->value(attribute, lat, lon, t);
}

}  // namespace ce::weather
