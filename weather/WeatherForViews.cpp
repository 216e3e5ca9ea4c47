/*
 * Answers the chart views by fetching the weather manager anew under lock_ for each question that
 * needs it, so that WhileNoDrawingAsks cannot delete it halfway through an answer. A missing
 * manager gives false, null or no topic, and a running load hides both the overlay and its query.
 */
#include "weather/WeatherForViews.h"

#include "outside/chartengine/draw/PresentationCatalogue.h"
#include "weather/WeatherManager2.h"

namespace korvan::weather {

bool WeatherForViews::OverlayShown() const
{
    std::lock_guard g(lock_);
    const WeatherManager2* m = manager_();
    return m && m->IsOverlayShown() && !m->IsLoading();
}

win::Guid WeatherForViews::LayerKey() const { return *win::GuidFromString(ce::kWeatherSymbolisationClass); }

std::shared_ptr<ce::Query> WeatherForViews::LayerQuery(const ce::GeoRect& area, uint32_t displayScale)
{
    std::lock_guard g(lock_);
    WeatherManager2* m = manager_();
    if (!m || m->IsLoading()) return nullptr;
    const std::shared_ptr<ce::weather::WeatherGeoDatabase> layer = m->GetLayerInterface();
    if (!layer) return nullptr;
    return layer->CreateQuery(ce::geo::GeoCover(area), displayScale, m->DrawPropertiesForQuery());
}

std::optional<std::string> WeatherForViews::WeatherLayerTopic() const
{
    std::lock_guard g(lock_);
    WeatherManager2* m = manager_();
    win::Guid topic;
    if (!m || !m->IsInitialized() || m->GetLayerId(&topic) != win::S_OK) return std::nullopt;
    return win::GuidToString(topic);
}

void WeatherForViews::WhileNoDrawingAsks(const std::function<void()>& change)
{
    // The mutex is not recursive: a change that calls OverlayShown, LayerQuery or
    // WeatherLayerTopic on this object would block itself.
    std::lock_guard g(lock_);
    change();
}

}  // namespace korvan::weather
