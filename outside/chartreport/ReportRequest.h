#pragma once
// What the chart report component is asked: the properties as SetReportProperty takes them.

#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartreport/ChartReport.h"

namespace korvan::chartreport {

struct ReportRequest {
    bool hasRoute = false;
    std::vector<ce::GeoPoint> route;
    double bufferNm = 1.0;
    bool officialOnly = false;
    bool pyramid = false;
    std::string encRoot;

    // Takes one property (see ReportProperty).
    HRESULT Set(int32_t property, const Variant& value);
};

}  // namespace korvan::chartreport
