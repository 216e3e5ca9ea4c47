#include "apps/repolin/ChartReportQuery.h"

#include <cstdio>
#include <new>

#include "outside/chartreport/ChartReport.h"

namespace korvan::repolin {
namespace {

using chartreport::IChartReport;
using win::HRESULT;
using win::Variant;

// The text with its "%#08x" filled by the result code.
std::string WithCode(const char* format, HRESULT hr)
{
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(hr));
    return text;
}

}  // namespace

std::string RunChartReportQuery(const TReportChartsData& data, std::string& xml)
{
    xml.clear();
    std::unique_ptr<IChartReport> component;
    if (const HRESULT hr = chartreport::CreateChartReport(component); hr != win::S_OK || !component)
        return WithCode("Failed to initialize IChartReport (hr=%#08x)", hr != win::S_OK ? hr : win::E_POINTER);

    // Every result other than S_OK is a failure, S_FALSE included.
    const auto set = [&](int32_t property, const Variant& value) { return component->SetReportProperty(property, value); };
    if (data.RouteLoaded) {
        if (data.Pyramid) {
            if (const HRESULT hr = set(chartreport::REPORT_PROPERTY_PYRAMID, Variant(int32_t(1))); hr != win::S_OK)
                return WithCode("Failed to set chart report REPORT_PROPERTY_PYRAMID. (hr=%#08x)", hr);
        }
        std::vector<int32_t> route;
        if (!data.GetRouteVector(route)) return "Failed to get route vector from data.";
        Variant array;
        try {
            array = Variant(std::move(route));
        } catch (const std::bad_alloc&) {
            return "Failed to lock route safe array.";
        }
        if (const HRESULT hr = set(chartreport::REPORT_PROPERTY_ROUTE, array); hr != win::S_OK)
            return WithCode("Failed to set chart report route. (hr=%#08x)", hr);
    }
    if (const HRESULT hr = set(chartreport::REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY, Variant(int32_t(data.AllCharts ? 0 : 1))); hr != win::S_OK)
        return WithCode("Failed to set chart report REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY. (hr=%#08x)", hr);
    if (const HRESULT hr = set(chartreport::REPORT_PROPERTY_BUFFER_SIZE_NM, Variant(data.BufferSizeNm)); hr != win::S_OK)
        return WithCode("Failed to set chart report REPORT_PROPERTY_BUFFER_SIZE_NM. (hr=%#08x)", hr);
    if (!data.EncRootPath.empty()) {
        std::string details;
        if (!data.ValidateEncRoot(details)) return "Invalid path to ENC product information.\nDetails: " + details;
        if (const HRESULT hr = set(chartreport::REPORT_PROPERTY_PATH_ENC_ROOT, Variant(data.EncRootPath)); hr != win::S_OK)
            return WithCode("Failed to set chart report REPORT_PROPERTY_PATH_ENC_ROOT. (hr=%#08x)", hr);
    }
    if (data.DatabaseName.empty()) return "No database name was specified for chart report.";
    if (const HRESULT hr = component->GenerateReport(data.DatabaseName, xml); hr != win::S_OK) {
        xml.clear();
        char text[160];
        std::snprintf(text, sizeof text, "' (hr=%#08x)", static_cast<unsigned>(hr));
        return "Failed to generate chart report for base '" + data.DatabaseName + text;
    }
    return {};
}

}  // namespace korvan::repolin
