#pragma once
// A decoded forecast: one layer per parameter class, each with the components it was given
// (speed and direction, or the vector's two components; a scalar; wave height, direction and
// period), each component a series of grid fields by valid time. Values at any position and
// time: bilinear in space, linear in time between the two fields around it; directions are
// interpolated as unit vectors so that 350 and 10 degrees meet at 0. Times here are UTC.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "outside/chartengine/weather/GribGrid.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

// What a component holds: an attribute's value, the east and north parts of a vector (wind
// blowing to, current flowing to), or a direction stored as its sine and cosine.
enum class ComponentKind : int32_t { Scalar, VectorEast, VectorNorth, Direction };

// One grid field at one valid time. A direction field holds sines then cosines (two values a
// point).
struct TimedField {
    double timeUtc = 0;
    std::shared_ptr<const Grid> grid;
    std::vector<float> values;
    bool gridRelative = false;  // vector parts along the grid's axes, not east and north
};

struct Component {
    ComponentKind kind = ComponentKind::Scalar;
    int32_t attribute = 0;  // the quantity: speed, a direction, a height, ... (0 for vector parts)
    std::vector<TimedField> fields;  // rising times
};

class ForecastLayer {
public:
    ForecastLayer(WeatherClass cls, std::vector<Component> components);
    WeatherClass weatherClass() const { return class_; }
    double firstTimeUtc() const { return first_; }
    double lastTimeUtc() const { return last_; }
    const std::vector<Component>& components() const { return components_; }
    // The attributes the layer answers (wind: 14 and 15 when it has both).
    const std::vector<int32_t>& attributes() const { return attributes_; }
    // An attribute's value in its base unit at a position (degrees) and UTC time; none outside
    // the grid or the layer's times, or where the data have no value.
    std::optional<double> value(int32_t attribute, double latDeg, double lonDeg, double timeUtc) const;
    // Bytes of values held.
    size_t bytes() const;

private:
    const Component* find(ComponentKind kind, int32_t attribute) const;
    WeatherClass class_;
    std::vector<Component> components_;
    std::vector<int32_t> attributes_;
    double first_ = 0, last_ = 0;
};

struct Forecast {
    std::vector<ForecastLayer> layers;  // in the order their classes first appear in the file
    size_t bytes() const;
};

// The value of a component at a position and time (NaN when it has none); a direction
// component answers its sine and cosine in `second` (first: sine).
bool sampleComponent(const Component& c, double latDeg, double lonDeg, double timeUtc, double& first, double& second);

}  // namespace ce::weather
