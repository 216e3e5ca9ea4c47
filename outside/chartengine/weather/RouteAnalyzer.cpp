/*
 * Judges each route point by feeding forecast values, then cyclone nearness, to the interpreter
 * and storing the state that results. Both inputs must be set through SetInput before Analyze can
 * run. Analyze works in place on the byte buffer, one record at a time, and reuses one request
 * list for the whole route.
 */
#include "outside/chartengine/weather/RouteAnalyzer.h"

#include <cstring>

namespace ce::weather {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::E_NOINTERFACE;
using korvan::win::S_OK;

HRESULT RouteAnalyzer::SetInput(int32_t number, const std::shared_ptr<ComponentObject>& input)
{
    if (number == kInputData) {
        auto data = std::dynamic_pointer_cast<WeatherData>(input);
        // A null pointer fails the cast too, so an input can be replaced but not cleared; a
        // refused one leaves the old input in place.
        if (!data) return E_NOINTERFACE;
        data_ = std::move(data);
        return S_OK;
    }
    if (number == kInputInterpreter) {
        auto interpreter = std::dynamic_pointer_cast<ConditionsInterpreter>(input);
        if (!interpreter) return E_NOINTERFACE;
        interpreter_ = std::move(interpreter);
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT RouteAnalyzer::Analyze(std::vector<uint8_t>& points)
{
    if (points.size() % sizeof(RouteAnalysisPoint) != 0) return E_INVALIDARG;
    if (!data_ || !interpreter_) return E_FAIL;
    const std::vector<std::pair<int32_t, int32_t>> quantities = interpreter_->expression().quantities();
    std::vector<WeatherValueRequest> requests(quantities.size());
    for (size_t at = 0; at < points.size(); at += sizeof(RouteAnalysisPoint)) {
        RouteAnalysisPoint p;
        std::memcpy(&p, points.data() + at, sizeof p);
        for (size_t k = 0; k < quantities.size(); ++k)
            requests[k] = {quantities[k].first, quantities[k].second, -1, p.Time, p.Longitude, p.Latitude, 0, {}};
        data_->GetValues(requests);
        interpreter_->ResetEvaluation();
        // With nothing to ask, the point starts as kAlarmNone. Otherwise it starts as
        // kAlarmUnknown and stays so when no request yields a double and no cyclone is near, since
        // Evaluate is then not called.
        int32_t state = quantities.empty() ? kAlarmNone : kAlarmUnknown;
        for (const WeatherValueRequest& r : requests)
            if (const double* v = r.Result.Get<double>()) interpreter_->Evaluate(r.Class, r.Attribute, *v, state);
        if (data_->CycloneNear(p.Latitude, p.Longitude, p.Time, kCycloneRadiusNm))
            interpreter_->Evaluate(kCyclone, kAttrName, 0, state);
        p.Result = state;
        std::memcpy(points.data() + at, &p, sizeof p);
    }
    return S_OK;
}

}  // namespace ce::weather
