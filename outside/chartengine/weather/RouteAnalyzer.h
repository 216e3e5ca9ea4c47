#pragma once
// The route analyser: the verdict of the alarm conditions at every point of a route, at the
// time the ship is there. Its inputs: number 2 the weather layer's data face, number 3 the
// conditions interpreter (holding the expression). A point within kCycloneRadiusNm of a
// cyclone's position at its time is a cyclone point.

#include <cstdint>
#include <memory>
#include <vector>

#include "outside/chartengine/weather/ComponentObject.h"
#include "outside/chartengine/weather/ConditionsInterpreter.h"
#include "outside/chartengine/weather/WeatherLayer.h"

namespace ce::weather {

#pragma pack(push, 1)
struct RouteAnalysisPoint {
    double Time;       // OLE date, layer time base
    double Latitude;   // degrees
    double Longitude;  // degrees
    double Speed;      // knots
    double Course;     // degrees
    int32_t Result;    // 0 when handed over; the AlarmState afterwards
};
#pragma pack(pop)
static_assert(sizeof(RouteAnalysisPoint) == 44);
static_assert(offsetof(RouteAnalysisPoint, Result) == 40);

inline constexpr int32_t kInputData = 2;
inline constexpr int32_t kInputInterpreter = 3;
inline constexpr double kCycloneRadiusNm = 300;

class RouteAnalyzer : public ComponentObject {
public:
    // E_INVALIDARG for another number; E_NOINTERFACE for an object without the face it needs.
    HRESULT SetInput(int32_t number, const std::shared_ptr<ComponentObject>& input);
    // `points`: RouteAnalysisPoint records one after another; each Result is written.
    // E_INVALIDARG for a length that is no whole number of records; E_FAIL before both inputs
    // are set.
    HRESULT Analyze(std::vector<uint8_t>& points);

private:
    std::shared_ptr<WeatherData> data_;
    std::shared_ptr<ConditionsInterpreter> interpreter_;
};

}  // namespace ce::weather
