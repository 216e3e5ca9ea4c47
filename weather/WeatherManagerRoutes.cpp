// The verdict of the weather alarm conditions along a planned route: the route points handed to
// the component's route analyser with the conditions interpreter holding the alarm expression,
// each point's verdict written back.

#include <cstring>
#include <exception>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weather/WeatherComponent.h"
#include "weather/VariantTime.h"
#include "weather/WeatherManager2.h"

namespace korvan::weather {

// Works in two stages: the interpreter and expression are copied under the lock, then the
// component runs without it, so other threads can use the manager during the analysis. On each
// return before the write-back loop the points keep the AlarmResult they came with.
HRESULT WeatherManager2::AnalyzeRoute(std::vector<core::TWRoutePoint>* points)
{
    try {
        std::shared_ptr<ce::weather::ConditionsInterpreter> interpreter;
        std::shared_ptr<ce::weather::WeatherData> data;
        std::string expression;
        {
            std::lock_guard g(lock_);
            if (!Loaded()) return win::E_ABORT;
            if (!points) return win::E_INVALIDARG;
            // An empty route or a manager without an interpreter counts as success, and no verdict
            // is written.
            if (points->empty() || !Interpreter) return win::S_OK;
            interpreter = Interpreter;
            expression = AlarmExpression;
        }
        data = GetDataInterface();
        if (const HRESULT hr = interpreter->SetExpression(expression); hr < 0) return hr;
        std::shared_ptr<ce::weather::RouteAnalyzer> analyzer;
        if (const HRESULT hr = ce::weather::CreateRouteAnalyzer(analyzer); hr < 0) return hr;
        if (const HRESULT hr = analyzer->SetInput(ce::weather::kInputInterpreter, interpreter); hr < 0) return hr;
        if (const HRESULT hr = analyzer->SetInput(ce::weather::kInputData, data); hr < 0) return hr;

        const size_t n = points->size(), size = sizeof(ce::weather::RouteAnalysisPoint);
        // One flat byte buffer carries the route both ways: the record of point i starts at byte i
        // * size, which the write-back relies on to match verdicts to points.
        std::vector<uint8_t> records(n * size);
        for (size_t i = 0; i < n; ++i) {
            const core::TWRoutePoint& p = (*points)[i];
            // The initialisers go by position: latitude stands before longitude, both converted to
            // degrees, and the closing 0 is the Result that is read back after the analysis.
            const ce::weather::RouteAnalysisPoint record{RoutePointVariantTime(p.Time),
                                                         ce::geo::nrm2deg(p.Position.lat),
                                                         ce::geo::nrm2deg(p.Position.lon), p.Speed, p.Course, 0};
            std::memcpy(records.data() + i * size, &record, size);
        }
        const HRESULT hr = analyzer->Analyze(records);
        if (hr < 0) return hr;
        if (records.size() != n * size) return win::E_UNEXPECTED;  // an altered answer changes no point
        for (size_t i = 0; i < n; ++i) {
            ce::weather::RouteAnalysisPoint record{};
            // Copied out rather than cast, since a byte buffer promises no alignment for the
            // record. Result alone goes back to the point.
            std::memcpy(&record, records.data() + i * size, size);
            (*points)[i].AlarmResult = record.Result;
        }
        LogPointsWithoutTime("WeatherManager2::AnalyzeRoute", *points);
        return hr;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

}  // namespace korvan::weather
