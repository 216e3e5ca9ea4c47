#pragma once
// What the chart program tells the chart report printer about one chart update status report,
// and the two exchange files it is handed over in (Temp/Charts). Both are Windows-1252 text,
// every line ended by CR LF, written whole (a failed write leaves the old file):
//
// config.chd, seven lines: ship's name; "MMSI <mmsi>"; the chart database; the ENC root folder
// of an S-63 database's data server, or empty; the week field of that server's SERIAL.ENC (10
// characters), or empty; "all" or "official"; "pyramid" or "coverage".
//
// route.chd, only for a report limited to a usable route: the route's display name, departure
// and destination, the buffer width in NM with two decimals and a decimal comma ("0,50"), then
// one point a line, "<latitude>|<longitude>|" in chart engine units (2^32 = 360 degrees).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvan::reports {

struct ChartUnitsPoint {
    int32_t lon = 0;
    int32_t lat = 0;
};

class TReportChartsData {
public:
    bool IncludeNonOfficial = false;
    bool RouteFiltered = false;
    std::string ShipName;  // the texts as Windows-1252 bytes
    std::string MmsiText;
    std::vector<ChartUnitsPoint> RoutePoints;
    bool AllScales = false;
    double BufferNm = 1.0;
    std::string EncRoot;
    std::string DatabaseName;
    std::string WeekNumber;
    std::string RouteName;
    std::string RouteFrom;
    std::string RouteTo;

    // Fills the members from the ship settings, the active route and, for an S-63 database
    // ("(S63-XX)"), the data server's product folder below `programFolder`. False only when an
    // error interrupted it.
    bool Collect(const std::string& databaseName, bool routeFiltered, bool officialOnly, bool allScales,
                 const std::filesystem::path& programFolder);
    // True when EncRoot is empty or names an ENC_ROOT whose product folder holds SERIAL.ENC
    // (first line above 34 characters) and INFO/PRODUCTS.TXT.
    bool ValidateEncRoot() const;

    std::string ConfigText() const;
    std::string RouteText() const;
    // Write the files; false when they cannot be written. Without route points the route file
    // is removed (false when it cannot be).
    bool SaveReportConfig(const std::filesystem::path& path) const;
    bool SaveReportRoute(const std::filesystem::path& path) const;
};

}  // namespace korvan::reports
