/*
 * Checks one property at a time and stores it in the request's fields. The value's type is tested
 * before its range, and a field changes only after its checks have passed, so a refused call
 * leaves the earlier setting in force.
 */
#include "outside/chartreport/ReportRequest.h"

#include <cmath>

namespace korvan::chartreport {

HRESULT ReportRequest::Set(int32_t property, const Variant& value)
{
    switch (property) {
    case REPORT_PROPERTY_ROUTE: {
        const auto* numbers = value.Get<std::vector<int32_t>>();
        if (!numbers) return win::DISP_E_TYPEMISMATCH;
        if (numbers->size() % 2 != 0) return win::E_INVALIDARG;
        // Collected aside, because a bad latitude halfway through must not disturb the route
        // already held.
        std::vector<ce::GeoPoint> points;
        points.reserve(numbers->size() / 2);
        for (size_t i = 0; i < numbers->size(); i += 2) {
            const int32_t lat = (*numbers)[i], lon = (*numbers)[i + 1];
            if (lat < ce::kSouthPoleLat || lat > ce::kNorthPoleLat) return win::E_INVALIDARG;
            // The input gives latitude first, but a GeoPoint takes longitude first.
            points.push_back({lon, lat});
        }
        route = std::move(points);
        // Set for an empty array too, which keeps "a route without points" distinct from "no
        // route".
        hasRoute = true;
        return win::S_OK;
    }
    case REPORT_PROPERTY_BUFFER_SIZE_NM: {
        const auto* nm = value.Get<double>();
        if (!nm) return win::DISP_E_TYPEMISMATCH;
        // NaN would pass the < 0 test, so finiteness is tested as well.
        if (!std::isfinite(*nm) || *nm < 0) return win::E_INVALIDARG;
        bufferNm = *nm;
        return win::S_OK;
    }
    case REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY:
    case REPORT_PROPERTY_PYRAMID: {
        const auto* flag = value.Get<int32_t>();
        if (!flag) return win::DISP_E_TYPEMISMATCH;
        (property == REPORT_PROPERTY_PYRAMID ? pyramid : officialOnly) = *flag != 0;
        return win::S_OK;
    }
    case REPORT_PROPERTY_PATH_ENC_ROOT: {
        const auto* path = value.Get<std::string>();
        if (!path) return win::DISP_E_TYPEMISMATCH;
        encRoot = *path;
        return win::S_OK;
    }
    default: return win::E_INVALIDARG;
    }
}

}  // namespace korvan::chartreport
