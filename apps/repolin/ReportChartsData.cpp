#include "apps/repolin/ReportChartsData.h"

#include <algorithm>
#include <charconv>
#include <new>

#include "outside/chartreport/ProductList.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/TextLines.h"
#include "sentences/validation/StrTok.h"

namespace fs = std::filesystem;

namespace korvan::repolin {
namespace {

std::string Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A whole decimal number of the 32-bit range, sign allowed, nothing else.
bool WholeNumber(std::string_view text, int32_t& out)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A number with a decimal comma ("1,50"); a point is no decimal separator.
bool CommaNumber(std::string_view text, double& out)
{
    std::string number = Trimmed(text);
    if (number.find('.') != std::string::npos) return false;
    std::replace(number.begin(), number.end(), ',', '.');
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out, std::chars_format::fixed);
    return !number.empty() && ec == std::errc() && end == number.data() + number.size();
}

}  // namespace

bool TReportChartsData::LoadReportConfig(const fs::path& file)
{
    VesselName.clear();
    Identifier.clear();
    DatabaseName.clear();
    EncRootPath.clear();
    EditionText.clear();
    DataServerCode.clear();
    AllCharts = false;
    Pyramid = false;
    DatabaseKind = kDatabaseOther;
    try {
        const auto lines = win::ReadTextLines(file);
        if (!lines || lines->size() < 7) return false;
        const std::vector<std::string>& l = *lines;
        const std::string charts = Lower(Trimmed(l[5]));
        if (charts != "official" && charts != "all") return false;
        AllCharts = charts == "all";
        VesselName = win::Cp1252ToUtf8(l[0]);
        Identifier = win::Cp1252ToUtf8(l[1]);
        DatabaseName = win::Cp1252ToUtf8(l[2]);
        EncRootPath = win::Cp1252ToUtf8(l[3]);
        EditionText = win::Cp1252ToUtf8(l[4]);
        // The kind from the name as the file writes it, character by character.
        const std::string& name = l[2];
        if (name.size() == 8 && name.compare(0, 5, "(S63-") == 0) {
            DatabaseKind = kDatabaseS63;
            DataServerCode = win::Cp1252ToUtf8(name.substr(5, 2));
        } else if (name.size() > 4 && name.compare(0, 4, "(S57") == 0) {
            DatabaseKind = kDatabaseS57;
        }
        Pyramid = Lower(Trimmed(l[6])) == "pyramid";
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int32_t TReportChartsData::LoadReportRoute(const fs::path& file)
{
    RoutePoints.clear();
    RouteName.clear();
    DepartureName.clear();
    DestinationName.clear();
    BufferSizeNm = 1.0;
    RouteLoaded = false;
    try {
        const auto lines = win::ReadTextLines(file);
        if (!lines) return kRouteNotOpened;
        const std::vector<std::string>& l = *lines;
        if (l.size() < 6) return kRouteTooFewLines;
        RouteName = win::Cp1252ToUtf8(l[0]);
        DepartureName = win::Cp1252ToUtf8(l[1]);
        DestinationName = win::Cp1252ToUtf8(l[2]);
        if (!l[3].empty() && !CommaNumber(l[3], BufferSizeNm)) {
            BufferSizeNm = 1.0;
            return kRouteBadBuffer;
        }
        for (size_t n = 4; n < l.size(); ++n) {
            if (l[n].empty()) continue;
            std::string copy;
            try {
                copy.reserve(l[n].size() + 1);
            } catch (const std::bad_alloc&) {
                return kRouteNoMemory;
            }
            try {
                copy = l[n];
                sentences::CStrTok fields;
                fields.keepEmpty = true;
                // A token holds until the next call.
                const char* first = fields.FirstToken(copy.data(), "|");
                const std::string lat = first ? first : "";
                const char* lon = first ? fields.NextToken("|") : nullptr;
                ce::GeoPoint point{};
                if (!first || !lon || !WholeNumber(lat, point.lat) || !WholeNumber(lon, point.lon)) return kRouteBadPoint;
                RoutePoints.push_back(point);
            } catch (const std::exception&) {
                return kRoutePointException;
            }
        }
        RouteLoaded = true;
        return kRouteLoaded;
    } catch (const std::exception&) {
        return kRouteException;
    }
}

bool TReportChartsData::ValidateEncRoot(std::string& details) const
{
    try {
        if (EncRootPath.empty()) return true;
        std::error_code ec;
        if (!fs::is_directory(EncRootPath, ec)) {
            details = "Folder '" + EncRootPath + "' does not exist.";
            return false;
        }
        const std::string base = chartreport::ExchangeSetFolder(EncRootPath);
        const fs::path serial = win::ResolveNoCase(base, "SERIAL.ENC");
        if (!fs::is_regular_file(serial, ec)) {
            details = "File '" + (fs::path(base) / "SERIAL.ENC").string() + "' does not exist.";
            return false;
        }
        if (!fs::is_regular_file(win::ResolveNoCase(base, "INFO/PRODUCTS.TXT"), ec)) {
            details = "File '" + (fs::path(base) / "INFO" / "PRODUCTS.TXT").string() + "' does not exist.";
            return false;
        }
        const auto lines = win::ReadTextLines(serial);
        if (!lines || lines->empty()) {
            details = "Serial.enc file has too few lines";
            return false;
        }
        if (lines->front().size() <= 34) {
            details = "Serial.enc file content is too short";
            return false;
        }
        return true;
    } catch (const std::exception&) {
        details = "Exception when validating ENC root directory.";
        return false;
    }
}

bool TReportChartsData::GetRouteVector(std::vector<int32_t>& out) const
{
    try {
        out.clear();
        out.reserve(RoutePoints.size() * 2);
        for (const ce::GeoPoint& point : RoutePoints) {
            out.push_back(point.lat);
            out.push_back(point.lon);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace korvan::repolin
