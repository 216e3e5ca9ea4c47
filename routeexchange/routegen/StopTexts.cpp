#include "routeexchange/routegen/StopTexts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "outside/chartengine/geo/Units.h"

namespace korvan::routeexchange {
namespace {

// The field text as Latin-1 bytes would show "°"; the window's texts are UTF-8.
constexpr const char* kDegree = "\u00B0";

// Degrees and whole minutes of an absolute value in degrees, taken at the display's 1/600000
// degree so that a position typed as 30.000' is not shown as 29'.
void DegreesMinutes(double deg, int& d, int& m)
{
    const double a = double(std::llround(std::fabs(deg) * 600000.0)) / 600000.0;
    d = int(std::floor(a));
    m = int(std::fmod(std::floor(a * 60.0 + 1e-9), 60.0));
}

// A decimal number in `text`, blanks read as 0; false when it holds anything else.
bool ReadDigits(const std::string& text, double& out)
{
    std::string digits;
    for (char c : text) digits += c == ' ' || c == '_' ? '0' : c;
    if (digits.empty()) return false;
    char* end = nullptr;
    out = std::strtod(digits.c_str(), &end);
    return end == digits.c_str() + digits.size();
}

// The field text's characters, counting "°" as one place.
std::string Places(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field.compare(i, 2, kDegree) == 0) {
            out += '\xB0';
            ++i;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::string StopShortName(const ce::GeoPoint& p)
{
    const double lat = ce::geo::nrm2deg(p.lat), lon = ce::geo::nrm2deg(p.lon);
    int latD = 0, latM = 0, lonD = 0, lonM = 0;
    DegreesMinutes(lat, latD, latM);
    DegreesMinutes(lon, lonD, lonM);
    char text[48];
    std::snprintf(text, sizeof text, "%2d %2d%s %3d %2d%s", latD, latM, lat < 0 ? "S" : "N", lonD, lonM, lon < 0 ? "W" : "E");
    return text;
}

std::string PositionFieldText(int32_t units, bool longitude)
{
    // To the nearest 1/600000 degree: the position's units are finer, and a truncation would show
    // a typed 30.000' as 29.999'.
    int64_t v = std::llround(ce::geo::nrm2deg(units) * 600000.0);
    char letter = longitude ? 'E' : 'N';
    if (v < 0) {
        v = -v;
        letter = longitude ? 'W' : 'S';
    }
    const int degrees = int(v / 600000), minutes = int(v % 600000 / 10000), thousandths = int(v % 10000 / 10);
    char text[32];
    std::snprintf(text, sizeof text, longitude ? "%03d%s%02d.%03d' %c" : " %02d%s%02d.%03d' %c", degrees, kDegree, minutes,
                  thousandths, letter);
    return text;
}

ce::GeoPoint PositionFromFields(const std::string& latitude, const std::string& longitude)
{
    const std::string lat = Places(latitude), lon = Places(longitude);
    if (lat.size() < 13 || lon.size() < 13) return {0, 0};
    double latDeg = 0, latMin = 0, lonDeg = 0, lonMin = 0;
    if (lat[12] != 'N' && lat[12] != 'S') return {0, 0};
    if (!ReadDigits(lat.substr(1, 2), latDeg) || !ReadDigits(lat.substr(4, 6), latMin)) return {0, 0};
    if (lon[12] != 'E' && lon[12] != 'W') return {0, 0};
    if (!ReadDigits(lon.substr(0, 3), lonDeg) || !ReadDigits(lon.substr(4, 6), lonMin)) return {0, 0};
    double la = latDeg + latMin / 60.0, lo = lonDeg + lonMin / 60.0;
    if (lat[12] == 'S') la = -la;
    if (lon[12] == 'W') lo = -lo;
    return {ce::geo::deg2nrm(lo), ce::geo::deg2nrm(la)};
}

int LaneValueOf(int32_t laneWidthM)
{
    const int v = int(std::floor(double(laneWidthM) * 100.0 / 1852.0 + 0.5));
    return v < 1 ? 1 : v;
}

}  // namespace korvan::routeexchange
