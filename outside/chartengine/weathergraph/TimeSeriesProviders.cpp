// The weather graph's two providers.

#include "outside/chartengine/weathergraph/TimeSeriesProviders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "outside/chartengine/weather/ConditionsInterpreter.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

namespace {

using korvan::win::OleDate;
constexpr double kOneHour = 1.0 / 24.0;
// The cap is 960 samples, so a longer forecast is cut off at 39 days and 23 hours after its start.
constexpr size_t kMostSamples = 24 * 40;  // forty days of hours

}  // namespace

// The text is parsed only to test it, and it is stored as text. A refused expression leaves the
// previous one in force.
HRESULT FixedPointProvider::SetAlarmExpression(const std::string& expression)
{
    if (!parseAlarmExpression(expression)) return korvan::win::E_INVALIDARG;
    expression_ = expression;
    return korvan::win::S_OK;
}

HRESULT FixedPointProvider::SetLocation(std::shared_ptr<WeatherData> data, double latDeg, double lonDeg)
{
    // The finite checks are needed beside the ranges: any comparison with NaN is false, so NaN
    // would pass "greater than 90". Longitudes up to 360 either way admit both common ways of
    // counting. Nothing is stored unless all the arguments pass.
    if (!data || !std::isfinite(latDeg) || !std::isfinite(lonDeg) || std::abs(latDeg) > 90 || std::abs(lonDeg) > 360)
        return korvan::win::E_INVALIDARG;
    data_ = std::move(data);
    lat_ = latDeg;
    lon_ = lonDeg;
    return korvan::win::S_OK;
}

// Gives hourly times from the earliest start to the latest end of the forecast layers. The times
// come through the data object's properties face; an object without it, or no data at all, gives
// an empty list.
std::vector<double> FixedPointProvider::SampleTimes() const
{
    auto* properties = dynamic_cast<WeatherProperties*>(data_.get());
    if (!properties) return {};
    Variant count;
    if (properties->GetProperty(kPropLayerCount, count) < 0 || !count.Get<int32_t>()) return {};
    // The bounds start crossed, so the first layer sets both. If no layer qualifies they stay
    // crossed and the loop below adds nothing.
    double first = kNoGraphValue, last = -kNoGraphValue;
    for (int32_t i = 0; i < *count.Get<int32_t>(); ++i) {
        Variant cls, from, to;
        if (properties->GetLayerProperty(i, kPropLayerClass, cls) < 0 || !cls.Get<int32_t>()) continue;
        // Cyclone tracks have times of their own, which would stretch the graph beyond the
        // forecast.
        if (*cls.Get<int32_t>() == kCycloneTrack || *cls.Get<int32_t>() == kCyclone) continue;
        if (properties->GetLayerProperty(i, kPropLayerFirstTime, from) < 0 || !from.Get<OleDate>()) continue;
        if (properties->GetLayerProperty(i, kPropLayerLastTime, to) < 0 || !to.Get<OleDate>()) continue;
        first = std::min(first, from.Get<OleDate>()->days);
        last = std::max(last, to.Get<OleDate>()->days);
    }
    std::vector<double> times;
    // Each time is worked out from the start and the sample count, so rounding does not build up
    // over many additions. The small margin keeps the last step: a forecast of 0.25 days gives
    // seven samples, hours 0 to 6.
    for (double t = first; t <= last + 1e-9 && times.size() < kMostSamples; t = first + double(times.size()) * kOneHour)
        times.push_back(t);
    return times;
}

std::vector<GraphPoint> FixedPointProvider::Series(int32_t weatherClass, int32_t attribute)
{
    if (!data_) return {};
    const std::vector<double> times = SampleTimes();
    // The alarm zone is not stored in the data but worked out from the expression, so the
    // attribute plays no part here.
    if (weatherClass == kAlarmZone) return AlarmSeries(times);
    std::vector<WeatherValueRequest> requests(times.size());
    for (size_t i = 0; i < times.size(); ++i)
        requests[i] = WeatherValueRequest{weatherClass, attribute, -1, times[i], lon_, lat_, 0, {}};
    if (data_->GetValues(requests) < 0) return {};
    std::vector<GraphPoint> points;
    points.reserve(times.size());
    for (const WeatherValueRequest& r : requests) {
        const double* v = r.Result.Get<double>();
        // A time without a number still gets a point, marked as having no value, so the series
        // keeps one point for each sample time.
        points.push_back({r.Time, v ? *v : kNoGraphValue});
    }
    return points;
}

// Relies on Series() having checked that data_ is set. For each time it fetches the quantities the
// expression names and feeds them to one interpreter.
std::vector<GraphPoint> FixedPointProvider::AlarmSeries(const std::vector<double>& times)
{
    const std::optional<AlarmExpression> parsed = parseAlarmExpression(expression_);
    if (!parsed || parsed->sets.empty()) return {};
    ConditionsInterpreter interpreter;
    if (interpreter.SetExpression(expression_) < 0) return {};
    const std::vector<std::pair<int32_t, int32_t>> quantities = parsed->quantities();
    std::vector<GraphPoint> points;
    for (double t : times) {
        std::vector<WeatherValueRequest> requests;
        for (const auto& [cls, attribute] : quantities) requests.push_back({cls, attribute, -1, t, lon_, lat_, 0, {}});
        if (data_->GetValues(requests) < 0) return {};
        // Without the reset, values of the hour before would still count in this one.
        interpreter.ResetEvaluation();
        int32_t state = kAlarmUnknown;
        // Missing values are not passed on. The state after the last evaluation is the one kept,
        // and if nothing could be evaluated it stays unknown.
        for (const WeatherValueRequest& r : requests)
            if (const double* v = r.Result.Get<double>(); v && interpreter.Evaluate(r.Class, r.Attribute, *v, state) < 0)
                state = kAlarmUnknown;
        points.push_back({t, double(state)});
    }
    return points;
}

void ArrayProvider::Clear() { series_.clear(); }

// Each packed point is two doubles, time and then value, in the machine's own byte order. They are
// copied with memcpy because a byte span need not be aligned for doubles.
HRESULT ArrayProvider::AddTimeSeries(int32_t weatherClass, int32_t attribute, std::span<const uint8_t> packed)
{
    if (packed.size() % kPackedPointBytes != 0) return korvan::win::E_INVALIDARG;
    std::vector<GraphPoint> points(packed.size() / kPackedPointBytes);
    for (size_t i = 0; i < points.size(); ++i) {
        std::memcpy(&points[i].time, packed.data() + i * kPackedPointBytes, sizeof(double));
        std::memcpy(&points[i].value, packed.data() + i * kPackedPointBytes + sizeof(double), sizeof(double));
    }
    // TimeExtent() reads just the first and last point of a series, so the points must be in time
    // order. The stable sort keeps points of equal time in the order they were given.
    std::stable_sort(points.begin(), points.end(), [](const GraphPoint& a, const GraphPoint& b) { return a.time < b.time; });
    // A series already held for the same class and attribute is replaced, not extended. An empty
    // span is accepted and leaves an empty series.
    series_[{weatherClass, attribute}] = std::move(points);
    return korvan::win::S_OK;
}

std::vector<GraphPoint> ArrayProvider::Series(int32_t weatherClass, int32_t attribute)
{
    const auto it = series_.find({weatherClass, attribute});
    return it == series_.end() ? std::vector<GraphPoint>{} : it->second;
}

// Spans all series together. With no points at all it fails and leaves both outputs untouched; a
// single point succeeds with a span of 0.
HRESULT ArrayProvider::TimeExtent(double& firstTime, double& spanDays) const
{
    double first = kNoGraphValue, last = -kNoGraphValue;
    for (const auto& [key, points] : series_)
        if (!points.empty()) {
            first = std::min(first, points.front().time);
            last = std::max(last, points.back().time);
        }
    if (first > last) return korvan::win::E_FAIL;
    firstTime = first;
    spanDays = last - first;
    return korvan::win::S_OK;
}

}  // namespace ce::weather
