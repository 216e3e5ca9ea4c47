#pragma once
// What the chart manager needs of the weather overlay: the topic under which its presentation
// libraries are registered, so that they are opened with the chart's and handed to the views.

#include <optional>
#include <string>

namespace korvan::chartmanager {

class WeatherLayerForMapManager {
public:
    virtual ~WeatherLayerForMapManager() = default;
    // The weather layer's identifier (a topic GUID text in braces) while the weather overlay is
    // initialised; none before, after, or when it has no layer.
    virtual std::optional<std::string> WeatherLayerTopic() const = 0;
};

}  // namespace korvan::chartmanager
