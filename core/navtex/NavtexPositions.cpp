#include <cstdlib>
#include <exception>
#include <optional>

#include "core/navtex/NavtexStore.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace {

// The message text with five blanks before and eight after it, read by 1-based position; a
// position outside the text reads as a NUL.
class PreparedText {
public:
    PreparedText(const std::string& text, char decimalSeparator) : s_("     " + text + "        ") {
        for (char& c : s_) {
            if (decimalSeparator == '.' && c == ',') c = '.';
            else if (decimalSeparator != '.' && c == '.') c = ',';
        }
    }
    long Length() const { return long(s_.size()); }
    char At(long k) const { return k >= 1 && k <= Length() ? s_[size_t(k - 1)] : '\0'; }
    std::string Sub(long start, long length) const {
        if (length <= 0) return {};
        const long from = std::max(1L, start);
        const long to = std::min(Length(), start + length - 1);
        return from > to ? std::string() : s_.substr(size_t(from - 1), size_t(to - from + 1));
    }

private:
    std::string s_;
};

// A number in the operator's format: optional blanks, an optional sign, digits with at most one
// decimal separator; nothing else.
std::optional<double> OperatorNumber(const std::string& text, char decimalSeparator) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(' ');
    std::string body = text.substr(first, last - first + 1);
    size_t i = (body[0] == '-' || body[0] == '+') ? 1 : 0;
    bool digit = false, separator = false;
    for (; i < body.size(); ++i) {
        if (body[i] >= '0' && body[i] <= '9') digit = true;
        else if (body[i] == decimalSeparator && !separator) separator = true, body[i] = '.';
        else return std::nullopt;
    }
    if (!digit) return std::nullopt;
    return std::strtod(body.c_str(), nullptr);
}

// A C-library decimal number: reading stops at the first character that does not fit.
double CNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

ce::GeoPoint Position(double lonDeg, double latDeg) { return {ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)}; }

// Offsets of the hemisphere letter after the separator, and the minute lengths they give.
constexpr int kLetterOffsets[5] = {3, 5, 6, 7, 8};
constexpr int kMinuteLengths[5] = {2, 4, 5, 6, 7};

int FindLetter(const PreparedText& s, long p, char letter) {
    for (int i = 0; i < 5; ++i)
        if (s.At(p + kLetterOffsets[i]) == letter) return kMinuteLengths[i];
    return 0;
}

// Degrees and minutes with a separator: 58-30.5N 010-20.3E.
void SeparatedDegreesMinutes(const PreparedText& s, char dec, std::vector<ce::GeoPoint>& out) {
    int b = 0, a = 0;
    bool north = true, east = true;
    double lat = 0, lon = 0;
    const long end = s.Length() - 8;
    for (long p = 8; p < end; ++p) {
        const bool separator = s.At(p) == '-' || s.At(p) == ' ';
        if (b == 0) {
            if (separator && (s.At(p + 3) == dec || s.At(p + 8) == '-')) {
                b = FindLetter(s, p, 'N');
                if (b == 0 && (b = FindLetter(s, p, 'S')) > 0) north = false;
            }
        } else if (a == 0) {
            if (separator && (s.At(p + 3) == dec || s.At(p - 8) == '-')) {
                a = FindLetter(s, p, 'E');
                if (a == 0 && (a = FindLetter(s, p, 'W')) > 0) east = false;
            }
        }
        if (b > 0 && lat == 0) {
            const auto degrees = OperatorNumber(s.Sub(p - 2, 2), dec);
            const auto minutes = OperatorNumber(s.Sub(p + 1, b), dec);
            if (degrees && minutes) {
                lat = (*degrees + *minutes / 60.0) * (north ? 1 : -1);
            } else {
                b = 0;
                lat = 0;
                north = true;
            }
        }
        if (a > 0 && lon == 0) {
            const auto degrees = OperatorNumber(s.Sub(p - 3, 3), dec);
            const auto minutes = OperatorNumber(s.Sub(p + 1, a), dec);
            if (degrees && minutes) {
                lon = (*degrees + *minutes / 60.0) * (east ? 1 : -1);
            } else {
                a = 0;
                lon = 0;
                east = true;
            }
        }
        if (lat != 0 && lon != 0) {
            out.push_back(Position(lon, lat));
            p += 8;
            if (p >= end) return;
            lat = lon = 0;
            a = b = 0;
            north = east = true;
        }
    }
}

// Degrees, blank, minutes, letter, blank, dash, blank: 58 30.5N - 010 20.3E.
void BlankDegreesMinutes(const PreparedText& s, std::vector<ce::GeoPoint>& out) {
    const long end = s.Length() - 8;
    for (long p = 8; p < end; ++p) {
        const char ns = s.At(p - 2);
        if (s.At(p) != '-' || s.At(p - 1) != ' ' || s.At(p + 1) != ' ' || s.At(p + 5) != ' ' || (ns != 'N' && ns != 'S'))
            continue;
        int b = 0;
        for (int k = 5; k <= 10 && b == 0; ++k)
            if (s.At(p - k) == ' ') b = k;
        int a = 0;
        for (int k = 8; k <= 13 && a == 0; ++k)
            if (s.At(p + k) == 'E' || s.At(p + k) == 'W') a = k - 6;
        // Both ends found, or nothing: without the east/west letter there is no longitude (its
        // minutes would be empty and its sign unknown), and a dash that gave no position does
        // not stop the search for the next one.
        if (b == 0 || a == 0) continue;
        double lat = CNumber(s.Sub(p - b - 2, 2)) + CNumber(s.Sub(p - b + 1, b - 3)) / 60.0;
        double lon = CNumber(s.Sub(p + 2, 3)) + CNumber(s.Sub(p + 6, a)) / 60.0;
        if (ns == 'S') lat = -lat;
        if (s.At(p + 6 + a) == 'W') lon = -lon;
        if (lat != 0 && lon != 0) {
            out.push_back(Position(lon, lat));
            p += 8;
            if (p >= end) return;
        }
    }
}

// Decimal degrees: 58.50N - 010.34E.
void DecimalDegrees(const PreparedText& s, std::vector<ce::GeoPoint>& out) {
    const long end = s.Length() - 8;
    for (long p = 8; p < end; ++p) {
        const char ns = s.At(p - 2), ew = s.At(p + 8);
        if (s.At(p) != '-' || s.At(p - 1) != ' ' || s.At(p + 1) != ' ' || (ns != 'N' && ns != 'S') ||
            (ew != 'E' && ew != 'W'))
            continue;
        const double lat = CNumber(s.Sub(p - 7, 5)) * (ns == 'S' ? -1 : 1);
        const double lon = CNumber(s.Sub(p + 2, 6)) * (ew == 'W' ? -1 : 1);
        if (lat != 0 && lon != 0) {
            out.push_back(Position(lon, lat));
            p += 8;
            if (p >= end) return;
        }
    }
}

}  // namespace

bool ParsePositionsInText(const std::string& text, std::vector<ce::GeoPoint>& positions, char decimalSeparator) {
    positions.clear();
    try {
        const PreparedText s(text, decimalSeparator);
        SeparatedDegreesMinutes(s, decimalSeparator, positions);
        if (positions.empty()) BlankDegreesMinutes(s, positions);
        if (positions.empty()) DecimalDegrees(s, positions);
        return !positions.empty();
    } catch (const std::exception& e) {
        win::LogError("ParsePositionsInText", e.what());
        positions.clear();
        return false;
    }
}

}  // namespace korvan::core
