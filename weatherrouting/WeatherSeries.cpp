// The routing window's weather graph: one series per weather quantity of the selected route,
// one point per leg, and the alarm zone's step series.

#include <exception>
#include <limits>

#include "weatherrouting/RouteLegs.h"
#include "weatherrouting/SWRoutingManager.h"

namespace korvan::weatherrouting {

using namespace routingformats::SWRouting;

namespace {

// Marks a point without a value. The quantity series are filled with it at first, and a number
// replaces it only where the leg's weather carries the quantity.
constexpr double kNoValue = std::numeric_limits<double>::max();
// 10 knots become 5.144 m/s.
constexpr double kKnotsToMetresPerSecond = 1852.0 / 3600.0;  // exactly: a knot is 1852 m an hour
constexpr double kCelsiusToKelvin = 273.15;  // the graph's base unit of temperatures
constexpr int32_t kAlarmZoneAttribute = 38;
// The two levels the alarm zone's line steps between; no other value is written to that series.
constexpr double kAlarmOn = 2.1, kAlarmOff = 1.1;
// A crossing gets two points 0.002 days apart, just under three minutes, so the line between them
// looks upright while the times still increase.
constexpr double kStepHalfWidth = 0.001;  // days either side of a crossing

// How BuildTimeSeries treats a number: Plain goes in as it is, the other two can be made relative
// to the course, and DirectionOpposite is turned by 180 degrees before that.
enum class Quantity { Plain, Direction, DirectionOpposite };

// Ties a selectable parameter to one attribute of the graph. Several rows may share a paramType,
// and each of them becomes a series of its own.
struct SeriesRow {
    int32_t paramType;
    int32_t attribute;
    double (*value)(const Weather&);
    // Asked before value is used: a quantity whose flag is 0 leaves its point without a value.
    bool (*carried)(const Weather&);
    Quantity quantity;
};

// The expression and the flag are pasted into lambdas whose parameter is named w, so an expression
// must use that name and a flag is a bare member name. The lambdas capture nothing, which lets
// them become the plain function pointers of SeriesRow.
#define KORVAN_SERIES(type, attribute, expression, flag, quantity)                              \
    SeriesRow { type, attribute, [](const Weather& w) { return static_cast<double>(expression); }, \
                [](const Weather& w) { return w.flag != 0; }, Quantity::quantity }
// Values are converted here to the graph's units, for example a pressure of 1013 to 101300. The
// order of rows with the same type is the order of their series: wind gives attribute 14, then 15.
const SeriesRow kSeriesRows[] = {
    KORVAN_SERIES(kParamPressure, 5, w.AirPressure * 100, HasAirPressure, Plain),
    KORVAN_SERIES(kParamWind, 14, w.WindDir, HasWindDir, DirectionOpposite),
    KORVAN_SERIES(kParamWind, 15, w.WindSpeed * kKnotsToMetresPerSecond, HasWindSpeed, Plain),
    KORVAN_SERIES(kParamCurrent, 14, w.OceanCurrentDir, HasOceanCurrentDir, Direction),
    KORVAN_SERIES(kParamCurrent, 15, w.OceanCurrentSpeed * kKnotsToMetresPerSecond, HasOceanCurrentSpeed, Plain),
    KORVAN_SERIES(kParamRainSnow, 18, w.Precipitation, HasPrecipitation, Plain),
    KORVAN_SERIES(kParamSwellWaves, 24, w.SwellDir, HasSwellDir, DirectionOpposite),
    KORVAN_SERIES(kParamSwellWaves, 25, w.SwellHeight, HasSwellHeight, Plain),
    KORVAN_SERIES(kParamSwellWaves, 28, w.SwellMeanPeriod, HasSwellMeanPeriod, Plain),
    KORVAN_SERIES(kParamTotalWaves, 24, w.WindDir, HasWindDir, DirectionOpposite),
    KORVAN_SERIES(kParamTotalWaves, 25, w.TotalSignWaveHeight, HasTotalSignWaveHeight, Plain),
    KORVAN_SERIES(kParamTotalWaves, 28, w.WindWaveMeanPeriod, HasWindWaveMeanPeriod, Plain),
    KORVAN_SERIES(kParamSeaTemp, 11, w.SeaSurfaceTemperature + kCelsiusToKelvin, HasSeaSurfaceTemperature, Plain),
};
#undef KORVAN_SERIES

}  // namespace

// Fills two parallel vectors: series[k] holds the points of attributes[k]. After a false result
// the contents are not to be used, since some failures come after the vectors have been cleared or
// partly filled.
bool SWRoutingManager::BuildTimeSeries(std::vector<weather::TWAttribute>* attributes,
                                       std::vector<std::vector<weather::s_TimeSeriesPoint>>* series,
                                       bool relativeDirections) const
{
    // Checked before the clearing, so on this failure the caller's vectors keep what they held.
    if (!attributes || !series || !HasRouteData(0)) return false;
    attributes->clear();
    series->clear();
    // Runs parallel to attributes. The pointers lead into the constant table and stay valid.
    std::vector<const SeriesRow*> rows;  // null: the alarm zone
    for (const weather::TWParam& param : *selectedWeatherParams) {
        if (param.Type == kParamAlarmZone) {
            attributes->push_back({kParamAlarmZone, kAlarmZoneAttribute, {}});
            rows.push_back(nullptr);
            continue;
        }
        // A type without a row adds nothing, so a selection made only of such types ends in the
        // false return below.
        for (const SeriesRow& row : kSeriesRows) {
            if (row.paramType != param.Type) continue;
            attributes->push_back({row.paramType, row.attribute, {}});
            rows.push_back(&row);
        }
    }
    if (attributes->empty()) return false;
    const EvaluatedRoute* route = RouteOf(selectedResponse);
    const int count = WaypointCount(route);
    // Without this, count - 1 would be -1 and the cast would turn it into a huge size. A single
    // waypoint passes and gives no legs.
    if (count == 0) return false;
    const size_t legs = static_cast<size_t>(count - 1);
    // A leg that is skipped below keeps points without a value.
    for (const SeriesRow* row : rows) {
        // Quantity series get their full length now because they are written by leg index. The
        // alarm zone starts empty and grows, as its number of steps is not known yet.
        series->emplace_back(row ? legs : 0, weather::s_TimeSeriesPoint{0, kNoValue});
    }
    try {
        // The level the alarm line is at, carried from leg to leg.
        bool alarm = false;
        for (int i = 0; i + 1 < count; ++i) {
            const PerformanceWaypoint* from = route->WaypointAt(i);
            const PerformanceWaypoint* to = route->WaypointAt(i + 1);
            if (!from || !to || !from->GetLegWeather()) continue;
            const Weather& weather = *from->GetLegWeather();
            const double course = CourseDegrees(RhumbLeg(*from, *to));
            const double t = VariantTimeOf(*from);
            for (size_t a = 0; a < rows.size(); ++a) {
                auto& points = (*series)[a];
                if (const SeriesRow* row = rows[a]) {
                    weather::s_TimeSeriesPoint& point = points[static_cast<size_t>(i)];
                    // The time is set even when the value is missing, so the gap sits at its
                    // proper place on the axis.
                    point = {t, kNoValue};
                    if (!row->carried(weather)) continue;
                    double value = row->value(weather);
                    // The half turn comes before the course is subtracted. A wind direction of 270
                    // becomes 450, then 90; relative to a course of 120 that is -30, then 330.
                    if (row->quantity == Quantity::DirectionOpposite) {
                        value += 180;
                        if (value >= 360) value -= 360;
                    }
                    if (row->quantity != Quantity::Plain && relativeDirections) {
                        value -= course;
                        if (value < 0) value += 360;
                    }
                    point.Value = value;
                    continue;
                }
                // The first and the last leg give the line its ends. With a single leg both
                // conditions meet in the same pass and one point is written.
                if (i == 0 || i == count - 2) {
                    // A value equal to its limit does not raise the alarm, and one of the two
                    // above its limit is enough.
                    if (weather.WindSpeed > windLimit || weather.TotalSignWaveHeight > waveLimit) {
                        points.push_back({t, kAlarmOn});
                        alarm = true;
                    } else {
                        points.push_back({t, kAlarmOff});
                    }
                }
                bool rising = false;
                const double crossing = GetLimitCrossingTime(i, &rising, true, 0);
                // Zero stands for no crossing on this leg. A crossing into the state the line
                // already has is dropped, so it adds no step.
                if (crossing == 0 || rising == alarm) continue;
                // The old level is held until just before the crossing and the new one starts just
                // after it: a rise at 2.5 gives 2.499 at 1.1 and 2.501 at 2.1.
                points.push_back({crossing - kStepHalfWidth, alarm ? kAlarmOn : kAlarmOff});
                points.push_back({crossing + kStepHalfWidth, alarm ? kAlarmOff : kAlarmOn});
                alarm = rising;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace korvan::weatherrouting
