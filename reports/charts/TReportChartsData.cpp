/*
 * Gathers what the chart report needs from the ship settings, the active route and an S-63 product
 * folder, and turns it into the two exchange texts. Collect fills the public members; ConfigText
 * and RouteText only format them and the Save methods write the results, so Collect has to run
 * first. ValidateEncRoot is a step inside Collect and can also be called on its own for the
 * current EncRoot. Exceptions in Collect and ValidateEncRoot are logged and become false.
 */
#include "reports/charts/TReportChartsData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/TextLines.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::reports {
namespace {

constexpr std::size_t kSerialLineMinimum = 35;  // the first line of a usable SERIAL.ENC is longer than 34
constexpr std::size_t kRemarksPart = 40;
constexpr int kFinishedRoute = 1;

// A waypoint's remarks as a route end's name: without CR, up to the first LF, else 40 characters.
std::string RemarksName(std::string remarks)
{
    // The CRs go first, so a remark with CR LF line ends gives a name without a trailing CR. The
    // 40-character cut applies only when there is no LF: a first line of 60 characters is kept
    // whole.
    std::erase(remarks, '\r');
    const std::size_t lf = remarks.find('\n');
    return lf != std::string::npos ? remarks.substr(0, lf) : remarks.substr(0, kRemarksPart);
}

// The last line gets its CR LF too, and an empty string still makes an empty line, so the values
// after it keep their line numbers in the exchange files.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

fs::path ProductFolderOf(const std::string& encRoot)
{
    std::string folder = encRoot;
    // ".../Products/AB/ENC_ROOT" becomes ".../Products/AB"; 9 is the length of "/ENC_ROOT". The
    // search starts over after each cut until no match is left.
    for (std::size_t at = folder.find("/ENC_ROOT"); at != std::string::npos; at = folder.find("/ENC_ROOT"))
        folder.erase(at, 9);
    return folder;
}

std::optional<std::string> SerialFirstLine(const fs::path& productFolder)
{
    const auto lines = win::ReadTextLines(win::ResolveNoCase(productFolder, "SERIAL.ENC"));
    // An unreadable file and one without lines look the same to the callers, which take both as an
    // unusable product.
    if (!lines || lines->empty()) return std::nullopt;
    return lines->front();
}

}  // namespace

bool TReportChartsData::Collect(const std::string& databaseName, bool routeFiltered, bool officialOnly, bool allScales,
                                const fs::path& programFolder)
{
    try {
        DatabaseName = databaseName;
        RouteFiltered = routeFiltered;
        IncludeNonOfficial = !officialOnly;
        AllScales = allScales;
        // Values of an earlier call are dropped first, so a source that is missing this time
        // leaves a default and not an old text.
        ShipName = MmsiText = EncRoot = WeekNumber = RouteName = RouteFrom = RouteTo = "";
        BufferNm = 1.0;
        RoutePoints.clear();

        const core::SettingsBlock_typ& settings = core::SettingsBlock;
        // The length is bounded by the array, because a name that fills it has no closing NUL.
        ShipName = std::string(settings.name, strnlen(settings.name, sizeof settings.name));
        MmsiText = "MMSI " + std::to_string(settings.mmsi);

        // For "(S63-AB)" the length and the first four characters are checked, then positions 5
        // and 6 give the folder code "AB".
        if (DatabaseName.size() == 8 && DatabaseName.compare(0, 4, "(S63") == 0) {
            const std::string code = DatabaseName.substr(5, 2);
            EncRoot = (win::ResolveNoCase(programFolder, "S63SYS/Products") / code / "ENC_ROOT").string();
            // ValidateEncRoot reads the member, so EncRoot is set before it is known to be usable.
            // If the check fails it is emptied again, the week stays empty and Collect still
            // succeeds.
            if (ValidateEncRoot()) {
                const auto line = SerialFirstLine(ProductFolderOf(EncRoot));
                if (line && line->size() >= kSerialLineMinimum) WeekNumber = line->substr(2, 10);
            } else {
                EncRoot.clear();
            }
        }

        const core::R_typ& route = *core::ActiveRoute;
        // The route is collected whatever RouteFiltered says; the caller decides whether it is
        // written. A route in another state or with fewer than two waypoints leaves RoutePoints
        // empty.
        if (route.routeId != 0 && route.state == kFinishedRoute && route.count > 1) {
            const std::string name(route.name, strnlen(route.name, sizeof route.name));
            const std::string name2(route.name2, strnlen(route.name2, sizeof route.name2));
            if (!name.empty() || !name2.empty()) RouteName = name;
            if (!name2.empty()) RouteName += " /--/ " + name2;
            const int count = std::min<int>(route.count, core::kRouteMaxWaypoints);
            RouteFrom = !route.routeFrom.empty() ? route.routeFrom : RemarksName(route.waypoints[0].remarks);
            RouteTo = !route.routeTo.empty() ? route.routeTo : RemarksName(route.waypoints[count - 1].remarks);
            // The xtd values count hundredths of a nautical mile and the widest one wins: a
            // default of 50 with one waypoint at 80 gives 0.80.
            BufferNm = route.defaultXtd * 0.01;
            for (int i = 0; i < count; ++i) {
                const core::WP_typ& wp = route.waypoints[i];
                BufferNm = std::max(BufferNm, wp.xtd * 0.01);
                RoutePoints.push_back({wp.lon, wp.lat});
            }
        }
        return true;
    } catch (const std::exception& e) {
        win::LogError("TReportChartsData::Collect", e.what());
        return false;
    }
}

bool TReportChartsData::ValidateEncRoot() const
{
    if (EncRoot.empty()) return true;
    try {
        std::error_code ec;
        if (!fs::is_directory(EncRoot, ec)) return false;
        const fs::path product = ProductFolderOf(EncRoot);
        if (!fs::is_regular_file(win::ResolveNoCase(product, "SERIAL.ENC"), ec) ||
            !fs::is_regular_file(win::ResolveNoCase(product, "INFO/PRODUCTS.TXT"), ec))
            return false;
        const auto line = SerialFirstLine(product);
        return line && line->size() >= kSerialLineMinimum;
    } catch (const std::exception& e) {
        win::LogError("TReportChartsData::ValidateEncRoot", e.what());
        return false;
    }
}

std::string TReportChartsData::ConfigText() const
{
    return Lines({ShipName, MmsiText, DatabaseName, EncRoot, WeekNumber, IncludeNonOfficial ? "all" : "official",
                  AllScales ? "pyramid" : "coverage"});
}

std::string TReportChartsData::RouteText() const
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", BufferNm);
    std::string width = buffer;
    // A width of 0.5 is printed as "0.50" and becomes "0,50" here.
    std::replace(width.begin(), width.end(), '.', ',');
    std::string text = Lines({RouteName, RouteFrom, RouteTo, width});
    // ChartUnitsPoint holds the longitude first, but the file wants the latitude first.
    for (const ChartUnitsPoint& point : RoutePoints) text += std::to_string(point.lat) + "|" + std::to_string(point.lon) + "|\r\n";
    return text;
}

bool TReportChartsData::SaveReportConfig(const fs::path& path) const
{
    const win::WriteResult written = win::AtomicWriteFile(path, ConfigText());
    if (!written) win::LogError("TReportChartsData::SaveReportConfig", written.error);
    return bool(written);
}

bool TReportChartsData::SaveReportRoute(const fs::path& path) const
{
    std::error_code ec;
    if (RoutePoints.empty()) {
        fs::remove(path, ec);
        // Success means that the file is gone: remove also returns false when there was nothing to
        // remove, so its result is not used.
        return !fs::exists(path, ec);
    }
    const win::WriteResult written = win::AtomicWriteFile(path, RouteText());
    if (!written) win::LogError("TReportChartsData::SaveReportRoute", written.error);
    return bool(written);
}

}  // namespace korvan::reports
