#pragma once
// What the program gives its chart views from above them. The manual chart updates are not
// built: the object inspector's picks are only traced. The weather overlay is not built: no
// weather data is ever loaded, so the views add no weather query.

#include "chartview/ChartViewNeeds.h"

namespace korvan::mainwindow {

class NoManualUpdates final : public chartview::ManualUpdatesForView {
public:
    void ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& id) override;
};

class NoWeatherLayer final : public chartview::WeatherLayerForView {
public:
    bool OverlayShown() const override { return false; }
    korvan::win::Guid LayerKey() const override { return {}; }
    std::shared_ptr<ce::Query> LayerQuery(const ce::GeoRect&, uint32_t) override { return nullptr; }
};

}  // namespace korvan::mainwindow
