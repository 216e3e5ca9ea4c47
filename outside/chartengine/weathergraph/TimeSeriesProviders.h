#pragma once
// Where the weather graph takes its series from: a provider answers, for a series named by its
// weather class and attribute, the points (time as an OLE date in the layer's time base, value
// in the attribute's base unit) it holds.
//   FixedPointProvider  the series at one position, sampled every hour of the loaded data's
//                       period from the weather layer's data face; the alarm zone series (class
//                       15, attribute 38) is the verdict of an alarm expression at each hour.
//   ArrayProvider       series handed over as packed records of 16 bytes (time, value; both
//                       doubles), as the route graphs make them.
// A value the source does not have is the largest double. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "outside/chartengine/weather/WeatherLayer.h"

namespace ce::weather {

struct GraphPoint {
    double time = 0;   // OLE date
    double value = 0;  // base unit; kNoGraphValue where there is none
};
inline constexpr double kNoGraphValue = 1.7976931348623157e308;
inline constexpr int32_t kAlarmZoneAttribute = 38;
inline constexpr size_t kPackedPointBytes = 16;

using SeriesKey = std::pair<int32_t, int32_t>;  // class, attribute

class TimeSeriesProvider {
public:
    virtual ~TimeSeriesProvider() = default;
    // The points of a series, in time order; empty when the provider has none.
    virtual std::vector<GraphPoint> Series(int32_t weatherClass, int32_t attribute) = 0;
};

class FixedPointProvider final : public TimeSeriesProvider {
public:
    inline static constexpr const char* kClassId = "{A8C04CE5-4399-4E4C-B3B7-8FB30AEA55B3}";
    HRESULT SetAlarmExpression(const std::string& expression);
    // E_INVALIDARG without data or for a position off the globe.
    HRESULT SetLocation(std::shared_ptr<WeatherData> data, double latDeg, double lonDeg);
    std::vector<GraphPoint> Series(int32_t weatherClass, int32_t attribute) override;

    double latitude() const { return lat_; }
    double longitude() const { return lon_; }

private:
    // The sample times: every hour from the first to the last time of the data's layers.
    std::vector<double> SampleTimes() const;
    std::vector<GraphPoint> AlarmSeries(const std::vector<double>& times);

    std::shared_ptr<WeatherData> data_;
    double lat_ = 0, lon_ = 0;
    std::string expression_;
};

class ArrayProvider final : public TimeSeriesProvider {
public:
    inline static constexpr const char* kClassId = "{4F180F3C-8FC5-4E52-996D-855E3A667D06}";
    void Clear();
    // E_INVALIDARG for a length that is no whole number of records.
    HRESULT AddTimeSeries(int32_t weatherClass, int32_t attribute, std::span<const uint8_t> packed);
    std::vector<GraphPoint> Series(int32_t weatherClass, int32_t attribute) override;
    // The first time of all series (OLE date) and the days from it to the last; E_FAIL while
    // the provider holds no point.
    HRESULT TimeExtent(double& firstTime, double& spanDays) const;

private:
    std::map<SeriesKey, std::vector<GraphPoint>> series_;
};

}  // namespace ce::weather
