#pragma once
// The chart report component: asked for one chart database, it answers the state of the
// database's chart cells as one XML document (ChartReport / Database / Dataset with SENC and
// PRODUCTSTXT), optionally only the cells along a route and only official ones, with the
// exchange set's product list beside what is installed.
//
// Which component answers is this machine's choice, Platform.ini [Outside] chartreport:
//   on (default)  the component over the chart store (StoreChartReport.h);
//   off           none is registered: creation answers REGDB_E_CLASSNOTREG;
//   <file>        the fixture component (FixtureChartReport.h): it answers the file's text.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/Com.h"

namespace korvan::chartreport {

using win::HRESULT;
using win::Variant;

inline constexpr const char* kChartReportClsid = "{10C00C26-B985-4EF5-922D-56F1DF148FED}";
inline constexpr const char* kIChartReportIid = "{4F562140-58B7-4B0F-9D99-AAC91684ED7F}";

// The report properties and the value each takes.
enum ReportProperty : int32_t {
    // The route: an array of 32-bit integers, latitude and longitude of each point in turn
    // (chart engine units, 2^32 = 360 degrees). Only the cells within the buffer of its legs.
    REPORT_PROPERTY_ROUTE = 0,
    // The buffer around the route's legs, nautical miles (double, 0 or more; 1.0 unless set).
    REPORT_PROPERTY_BUFFER_SIZE_NM = 1,
    // 32-bit integer: not 0 leaves out cells that are not official data.
    REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY = 2,
    // 32-bit integer: not 0 takes every cell along the route, of every scale; otherwise a place
    // of the route takes only its cells of the largest scale.
    REPORT_PROPERTY_PYRAMID = 3,
    // Text: the ENC_ROOT folder of an exchange set, whose INFO/PRODUCTS.TXT beside it lists
    // what the cells should be.
    REPORT_PROPERTY_PATH_ENC_ROOT = 4,
};

class IChartReport {
public:
    virtual ~IChartReport() = default;
    // E_INVALIDARG for an unknown property or a value out of range, DISP_E_TYPEMISMATCH for a
    // value of another type.
    virtual HRESULT SetReportProperty(int32_t property, const Variant& value) = 0;
    // The report of the database of that name, as an XML document.
    virtual HRESULT GenerateReport(const std::string& databaseName, std::string& report) = 0;
};

// S_OK with the machine's component; otherwise the creation error and none.
HRESULT CreateChartReport(std::unique_ptr<IChartReport>& out);

}  // namespace korvan::chartreport
