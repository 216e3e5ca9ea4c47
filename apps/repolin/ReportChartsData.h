#pragma once
// The report's data set: the options and route the chart program hands over in Temp/Charts
// (config.chd, route.chd), what the chart report component answered (the installed cells and
// the product list's cells), the header texts, the report rows and the summary counts. The
// report form keeps a copy and prints from it.
//
// config.chd, at least seven lines (further lines are ignored):
//   1 vessel name, 2 identifier ("MMSI 211234560"), 3 chart database name, 4 ENC root folder
//   or empty, 5 edition text or empty, 6 "official" | "all", 7 "pyramid" | anything else
//   (lines 6 and 7 without regard to case or surrounding blanks)
// route.chd, at least six lines:
//   1 route name, 2 departure, 3 destination, 4 buffer in nautical miles with a decimal comma
//   ("1,50"; empty keeps 1.0), then one point a line: "<latitude>|<longitude>|" in chart engine
//   units (2^32 = 360 degrees); the closing bar may be missing, further fields are ignored,
//   empty lines are skipped.
// Both are Windows-1252 text; a line ends at CR LF, LF or CR. Texts are UTF-8 in memory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::repolin {

namespace ChartReportXml {
class ChartReportDate;
}

// Dates are OLE automation dates: days since 1899-12-30; 0 is no date.
using ReportDay = double;

enum ChartStatus : int32_t { kStatusWithdrawn = 0, kStatusNotUpToDate = 1, kStatusUnknown = 2, kStatusUpToDate = 3 };
enum ChartAction : int32_t {
    kActionInstall = 0,
    kActionUpdate = 1,
    kActionRemove = 2,
    kActionNoAction = 3,
    kActionNone = 4,  // printed empty
};
enum DatabaseKind : int32_t { kDatabaseOther = 0, kDatabaseS57 = 1, kDatabaseS63 = 2 };
enum ProductsCoverage : int32_t { kProductsNone = 0, kProductsPartial = 1, kProductsFull = 2 };

// Route file results.
inline constexpr int32_t kRouteLoaded = 0;
inline constexpr int32_t kRouteException = -2;
inline constexpr int32_t kRouteNotOpened = -3;
inline constexpr int32_t kRouteTooFewLines = -4;
inline constexpr int32_t kRouteBadBuffer = -5;
inline constexpr int32_t kRouteNoMemory = -6;
inline constexpr int32_t kRouteBadPoint = -7;
inline constexpr int32_t kRoutePointException = -8;

struct TReportChartsCell {
    std::string DataServer;  // the database's data server code for S-63 databases, else empty
    std::string CellName;
    int32_t Edition = 0;
    ReportDay EditionDate = 0;
    int32_t Update = 0;  // 0: the edition itself
    ReportDay UpdateDate = 0;
};

struct TReportChartsCellDisplay {
    std::string CellName;
    int32_t Edition = 0;
    int32_t Update = 0;
    std::string IssueDate;  // "05 Mar 2013", or empty
    int32_t Status = kStatusUnknown;
    int32_t Action = kActionNone;
    friend bool operator==(const TReportChartsCellDisplay&, const TReportChartsCellDisplay&) = default;
};

class TReportChartsData {
public:
    bool AllCharts = false;  // "all" rather than "official"
    bool RouteLoaded = false;
    std::string VesselName;
    std::string Identifier;
    std::string UpdateReferenceText;
    std::string ReportDateText;
    std::string ContentText;
    std::string StartWaypointText;
    std::string EndWaypointText;
    std::string DataServerText;
    int32_t TotalCount = 0;
    int32_t UpToDateCount = 0;
    int32_t NotUpToDateCount = 0;
    int32_t WithdrawnCount = 0;
    int32_t UnknownCount = 0;
    std::vector<TReportChartsCellDisplay> Rows;       // in print order
    std::map<std::string, TReportChartsCell> SencCells;      // installed, by MakeCellKey (byte order)
    std::map<std::string, TReportChartsCell> ProductsCells;  // in the product list, by MakeCellKey
    std::vector<ce::GeoPoint> RoutePoints;            // in file order
    bool Pyramid = false;
    double BufferSizeNm = 1.0;
    std::string EncRootPath;
    std::string DatabaseName;
    ReportDay ReferenceDate = 0;
    std::string EditionText;
    std::string ReferenceDateText;
    std::string RouteName;
    std::string DepartureName;
    std::string DestinationName;
    std::string DataServerCode;
    int32_t DatabaseKind = kDatabaseOther;
    int32_t ProductsCoverage = kProductsNone;

    // Reads config.chd; false when it cannot be read, has fewer than seven lines or line 6 is
    // neither "official" nor "all" (the options are then left cleared).
    bool LoadReportConfig(const std::filesystem::path& file);
    // Reads route.chd: kRouteLoaded, or one of the negative codes above (RouteLoaded stays
    // false; points before the failing line may remain).
    int32_t LoadReportRoute(const std::filesystem::path& file);
    // True for an empty EncRootPath, or one whose exchange set folder holds SERIAL.ENC (a first
    // line of more than 34 characters) and INFO/PRODUCTS.TXT; otherwise false with the reason.
    bool ValidateEncRoot(std::string& details) const;
    // Latitude and longitude of each route point in turn.
    bool GetRouteVector(std::vector<int32_t>& out) const;

    // Fills the cell maps and the header members from the component's answer (ReportRows.cpp).
    bool ParseReportXml(const std::string& xml, std::string& reason);
    // Makes the header texts, the rows and the counts; `today` decides whether the reference
    // date is stale (more than 28 days before it).
    bool PrepareReportData(std::string& reason, ReportDay today);
    bool PrepareReportData(std::string& reason);  // with today's local date
};

std::string MakeCellKey(const TReportChartsCell& cell);
// The date in a date element's content ("yyyy-mm-dd", the year from 1990); 0 when absent or not
// a calendar day.
ReportDay ParseReportDate(const ChartReportXml::ChartReportDate* date);
// "%02d %s %04d" with the English month's three letters ("05 Mar 2013"); empty for 0, "Error"
// for a day that cannot be written.
std::string FormatReportDate(ReportDay date);
// Action code first, then cell name in byte order.
bool CompareRows(const TReportChartsCellDisplay& a, const TReportChartsCellDisplay& b);

}  // namespace korvan::repolin
