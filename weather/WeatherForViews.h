#pragma once
// What the weather manager gives the chart views and the chart manager: the weather layer's
// query for the main view's drawings while the overlay is shown and no load runs, and the
// layer's presentation topic. Both ask the manager at every use and answer "none" without it;
// the drawing asks it on the view's drawing thread, so the manager is made and deleted through
// WhileNoDrawingAsks.

#include <functional>
#include <mutex>

#include "chartmanager/WeatherLayerForMapManager.h"
#include "chartview/ChartViewNeeds.h"

namespace korvan::weather {

class WeatherManager2;

class WeatherForViews : public chartview::WeatherLayerForView, public chartmanager::WeatherLayerForMapManager {
public:
    // `manager` gives the weather manager of the moment (null while there is none).
    explicit WeatherForViews(std::function<WeatherManager2*()> manager) : manager_(std::move(manager)) {}

    bool OverlayShown() const override;
    win::Guid LayerKey() const override;
    std::shared_ptr<ce::Query> LayerQuery(const ce::GeoRect& area, uint32_t displayScale) override;
    std::optional<std::string> WeatherLayerTopic() const override;
    // Runs `change` (making or deleting the weather manager) while no drawing asks the manager.
    void WhileNoDrawingAsks(const std::function<void()>& change);

private:
    std::function<WeatherManager2*()> manager_;
    mutable std::mutex lock_;
};

}  // namespace korvan::weather
