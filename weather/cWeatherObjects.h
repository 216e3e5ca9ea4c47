#pragma once
// The layer settings table: for each of the 17 parameter classes whether its layer is on, which
// presentations it draws (bits 1 values, 2 lines, 4 area), its point symbol mode (1 or 2) and
// the unit its values are shown in; and how point symbol and unit reach the chart view as view
// properties.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/win/Com.h"

namespace korvan::weather {

struct WeatherObject {
    int32_t Class = 0;
    int32_t Metrics = 0;
    int32_t PointSymbol = 1;
    int32_t Units = 0;
    int32_t Active = 0;
};

// Presentation bits of Metrics.
enum MetricsBit : int32_t { kMetricsValues = 1, kMetricsLines = 2, kMetricsArea = 4 };

// What the weather window offers for a class.
struct ClassCapabilities {
    bool area = false, lines = false, values = false, pointSymbol = false;
};
ClassCapabilities CapabilitiesOf(int32_t weatherClass);

class cWeatherObjects {
public:
    static constexpr int kCount = 17;
    // The records of classes 1..17 with their defaults: nothing active, no presentation.
    cWeatherObjects();

    struct Found {
        WeatherObject* record;
        int index;  // 0..16
    };
    // The record of a class; none outside 1..17.
    std::optional<Found> Find(int32_t weatherClass);
    const WeatherObject* Record(int32_t weatherClass) const;
    WeatherObject& At(int index) { return records_[size_t(index)]; }
    const WeatherObject& At(int index) const { return records_[size_t(index)]; }

    // The unit property of the class and the unit's index in it: S_OK; S_FALSE with both -1 for
    // a class without one; E_FAIL with the property and -1 for a unit the class does not offer;
    // E_INVALIDARG without an out place.
    static win::HRESULT GetUnitsProperty(int32_t weatherClass, int32_t unit, int32_t* property, int32_t* value);
    // The point symbol property of the class and 0 (mode 1) or 1 (another mode): S_OK; S_FALSE
    // with both -1 for a class without one; E_INVALIDARG without an out place.
    static win::HRESULT GetPointSymbolProperty(int32_t weatherClass, int32_t mode, int32_t* property, int32_t* value);

private:
    std::array<WeatherObject, kCount> records_;
};

}  // namespace korvan::weather
