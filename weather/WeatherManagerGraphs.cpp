// The weather at a position for the graph page's parameter grid, and the time series of every
// loaded quantity along a route for the route graphs.

#include <cmath>
#include <exception>
#include <limits>

#include "outside/chartengine/geo/Units.h"
#include "weather/ClassAttributes.h"
#include "weather/VariantTime.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;

// Stands for "no value" in the graph rows and the route series, where 0 could be a real reading.
constexpr double kLargest = std::numeric_limits<double>::max();

// The unit the layer delivers a class's values in; none for classes shown as delivered.
int32_t BaseUnit(int32_t weatherClass)
{
    switch (weatherClass) {
    case kPressure: return kUnitPascal;
    case kTemperature:
    case kDewPoint:
    case kSeaTemperature: return kUnitKelvin;
    case kWind:
    case kCurrent: return kUnitMetresPerSecond;
    case kPrecipitation: return kUnitMillimetres;
    case kSwellWaves:
    case kTotalWaves:
    case kWaterLevel: return kUnitMetres;
    default: return kUnitNone;
    }
}

// v brought into 0..360; a v that is no number stays so.
double Wrap360(double v)
{
    // fmod keeps the sign of v, hence the correction below: 725 gives 5, while -30 stays -30 and
    // becomes 330.
    v = std::fmod(v, 360.0);
    return v < 0 ? v + 360 : v;
}

}  // namespace

HRESULT WeatherManager2::ToDisplayUnit(int32_t weatherClass, double* value)
{
    if (!Loaded()) return win::E_ABORT;
    if (weatherClass == 0 || !value) return win::E_INVALIDARG;
    const int32_t base = BaseUnit(weatherClass);
    int32_t shown = 0;
    // All of these count as success with the value unchanged: a class without a base unit, units
    // that cannot be read, and a display unit that is unset or equals the base unit.
    if (base == kUnitNone || GetUnits(weatherClass, &shown) < 0 || shown == base || shown == 0) return win::S_OK;
    // Converted in a local, so a failing conversion leaves the caller's value as it was.
    double converted = *value;
    if (const HRESULT hr = TWAlarmCondition::ConvertUnit(base, *value, shown, &converted, 0); hr < 0) return hr;
    *value = converted;
    return win::S_OK;
}

HRESULT WeatherManager2::GetGraphValues(const ce::GeoPoint* position, std::vector<TWGraphParam>* rows)
{
    try {
        std::shared_ptr<WeatherProperties> properties;
        std::shared_ptr<ConditionsInterpreter> interpreter;
        std::string expression;
        double time = 0;
        {
            // Takes copies of all that the query needs, so that the component is asked without
            // holding lock_ and one forecast time and expression serve the whole call.
            std::lock_guard g(lock_);
            if (!Loaded() || LayerCount == 0) return win::E_ABORT;
            if (!position || !rows || rows->empty()) return win::E_INVALIDARG;
            properties = Properties;
            interpreter = Interpreter;
            expression = AlarmExpression;
            time = CurrentTime;
        }
        const double lon = ce::geo::nrm2deg(position->lon), lat = ce::geo::nrm2deg(position->lat);
        std::vector<WeatherValueRequest> requests;
        // Up to three requests a row, in row order: rows with 2, 0 and 1 curves give three
        // requests. The loop over the answers depends on this order.
        for (const TWGraphParam& row : *rows) {
            if (row.CurveCount >= 1) requests.push_back({row.Class1, row.Attribute1, -1, time, lon, lat, 0, {}});
            if (row.CurveCount >= 2) requests.push_back({row.Class2, row.Attribute2, -1, time, lon, lat, 0, {}});
            if (row.CurveCount >= 3) requests.push_back({row.Class3, row.Attribute3, -1, time, lon, lat, 0, {}});
        }
        if (requests.empty()) return win::E_ABORT;
        if (!properties || !interpreter) return win::E_FAIL;
        if (const HRESULT hr = properties->GetValues(requests); hr < 0) return hr;
        // The interpreter is kept between calls, so the current expression is set and the earlier
        // evaluation cleared before any value is fed to it.
        if (const HRESULT hr = interpreter->SetExpression(expression); hr < 0) return hr;
        interpreter->ResetEvaluation();

        int32_t state = kAlarmUnknown;
        std::optional<size_t> alarmRow;
        // i is the row and k the curve within it. An answer whose class is not the row's Class1
        // moves i on to the next row with curves of that class and sets k to 0. With rows of class
        // A (2 curves), no curves and class B (1 curve), the answers A, A, B land in Value1 and
        // Value2 of the first row and Value1 of the third. This needs a row's curves to share its
        // Class1 and neighbouring rows to differ in class.
        size_t i = 0, k = 0;
        for (const WeatherValueRequest& answer : requests) {
            while (i < rows->size() && ((*rows)[i].CurveCount == 0 || (*rows)[i].Class1 != answer.Class)) ++i, k = 0;
            if (i >= rows->size()) break;
            TWGraphParam& row = (*rows)[i];
            if (!answer.Result.IsEmpty()) {
                double v = 0;
                answer.Result.ToDouble(v);
                // Evaluated before the conversion below, so the interpreter sees the value in the
                // unit the layer delivered. A failed evaluation sets the verdict to unknown until
                // a later answer is evaluated.
                if (interpreter->Evaluate(answer.Class, answer.Attribute, v, state) < 0) state = kAlarmUnknown;
                if (k == 0 && row.CurveCount >= 1) {
                    // Only the first curve is converted to the display unit; Value2 and Value3 are
                    // stored as delivered. If the conversion fails, v keeps the delivered value.
                    ToDisplayUnit(row.Class1, &v);
                    row.Value1 = v;
                } else if (k == 1 && row.CurveCount >= 2) {
                    row.Value2 = v;
                } else if (k == 2 && row.CurveCount >= 3) {
                    row.Value3 = v;
                }
            } else if (k == 0 && row.CurveCount >= 1) {
                if (row.Class1 == kAlarmZone) {
                    row.Value1 = 0;
                    // The verdict is not complete until all the answers have been evaluated, so
                    // the row is only remembered here and gets its value after the loop.
                    alarmRow = i;
                } else {
                    row.Value1 = kLargest;
                }
            } else if (k == 1 && row.CurveCount >= 2) {
                row.Value2 = kLargest;
            } else if (k == 2 && row.CurveCount >= 3) {
                row.Value3 = kLargest;
            }
            ++k;
        }
        if (alarmRow) (*rows)[*alarmRow].Value1 = state;
        return win::S_OK;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

HRESULT WeatherManager2::GetRouteTimeSeries(const std::vector<core::TWRoutePoint>* points, std::vector<TWAttribute>* attributes,
                                            std::vector<std::vector<s_TimeSeriesPoint>>* series, bool relative)
{
    try {
        std::shared_ptr<WeatherProperties> properties;
        {
            std::lock_guard g(lock_);
            if (!Loaded() || LayerCount == 0) return win::E_ABORT;
            if (!points || !attributes || !series || points->empty()) return win::E_INVALIDARG;
            // Cleared only after the checks above, so a call refused there leaves the caller's
            // lists as they were.
            attributes->clear();
            series->clear();
            for (int32_t layer = 0; layer < LayerCount; ++layer) {
                int32_t cls = 0;
                GetLayerClass(layer, &cls);
                if (cls == kCyclone) continue;
                for (int32_t attribute : PointAttributes(cls)) attributes->push_back({cls, attribute, ""});
            }
            if (attributes->empty()) return win::E_ABORT;
            properties = Properties;
        }
        if (!properties) return win::E_FAIL;
        // The two lists run in parallel: series h belongs to attribute h.
        series->assign(attributes->size(), {});
        // One query for each attribute, covering all the route points at their own times. If one
        // fails, the series before it are already filled and the rest are empty.
        for (size_t h = 0; h < attributes->size(); ++h) {
            const TWAttribute& a = (*attributes)[h];
            std::vector<WeatherValueRequest> requests;
            requests.reserve(points->size());
            for (const core::TWRoutePoint& p : *points)
                requests.push_back({a.Class, a.Attribute, -1, RoutePointVariantTime(p.Time),
                                    ce::geo::nrm2deg(p.Position.lon), ce::geo::nrm2deg(p.Position.lat), 0,
                                    win::Variant(0.0)});
            if (const HRESULT hr = properties->GetValues(requests); hr < 0) return hr;
            for (size_t j = 0; j < requests.size(); ++j) {
                // An answer of any type but double counts as no value. It still gets an entry, so
                // that entry j of each series stays with route point j.
                const double* v = requests[j].Result.Get<double>();
                if (!v) {
                    (*series)[h].push_back({requests[j].Time, kLargest});
                    continue;
                }
                double value = *v;
                // A direction of 20 on a course of 50 gives -30, which is wrapped to 330. Other
                // attributes, and calls without relative, keep the delivered value.
                if (relative && (a.Attribute == kAttrDirection || a.Attribute == kAttrWaveDirection))
                    value = Wrap360(value - (*points)[j].Course);
                // A point whose course is no number has no relative direction.
                (*series)[h].push_back({requests[j].Time, std::isfinite(value) ? value : kLargest});
            }
        }
        // Called once after the loop, not once for each attribute, since all the series share the
        // same points.
        LogPointsWithoutTime("WeatherManager2::GetRouteTimeSeries", *points);
        return win::S_OK;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

}  // namespace korvan::weather
