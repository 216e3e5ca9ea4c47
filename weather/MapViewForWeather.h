#pragma once
// The weather manager's view of the program's main chart view and of the chart manager the view
// belongs to.

#include <QObject>

#include "weather/WeatherManagerNeeds.h"

namespace korvan::chartview {
class MapView;
}
namespace korvan::chartmanager {
class MapManager;
}

namespace korvan::weather {

class MapManagerForWeather final : public ChartManagerForWeather {
public:
    explicit MapManagerForWeather(chartmanager::MapManager& manager) : manager_(manager) {}
    win::HRESULT OpenPresentationLibrary(const std::string& topic, bool toViews) override;
    void WriteCalibratedPalettes() override;
    int32_t ColourScheme() const override;
    win::HRESULT SetColourScheme(int32_t scheme) override;

private:
    chartmanager::MapManager& manager_;
};

// Lives on the main thread; Refresh from another thread is carried there.
class MapViewForWeather final : public QObject, public WeatherView {
    Q_OBJECT
public:
    // `charts`: the view's chart manager (null when it has none); both outlive this object.
    MapViewForWeather(chartview::MapView& view, chartmanager::MapManager* charts);
    bool Ready() const override;
    ce::GeoPoint Center() const override;
    std::optional<Degrees> OwnShip() const override;
    void SetProperty(int32_t id, int32_t value) override;
    void BeginUpdate() override;
    void EndUpdate(bool noRedraw) override;
    void Refresh() override;
    ChartManagerForWeather* ChartManager() override;

private:
    chartview::MapView& view_;
    std::unique_ptr<MapManagerForWeather> charts_;
};

}  // namespace korvan::weather
