/*
 * Independent helpers without shared state, which answer unusable input with no action or an empty
 * text. Positions are split into whole degrees and minutes before printing; the registry readers
 * close the key on every path after a successful open.
 */
#include "chartsupport/ChartSupportHelpers.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/win/RegistryStore.h"

namespace korvan::chartsupport {

namespace w = korvan::win;

void FillSolidRect(QPainter* painter, int leftPx, int topPx, int widthPx, int heightPx, QRgb colour)
{
    if (painter == nullptr || widthPx <= 0 || heightPx <= 0) return;
    // QColor::fromRgb ignores the alpha byte, so the fill is opaque.
    painter->fillRect(leftPx, topPx, widthPx, heightPx, QColor::fromRgb(colour));
}

namespace {

// Whole degrees and minutes of |value|, rounded to a thousandth of a minute with the carry.
struct DegMin {
    long long degrees;
    double minutes;
};

DegMin Split(double value)
{
    // Rounding the whole value before splitting it is what makes the carry work: 59.999999 becomes
    // 3600000 thousandths, hence 60 degrees and 0 minutes, never 59 degrees and 60.000.
    const long long thousandths = std::llround(std::fabs(value) * 60000.0);
    return {thousandths / 60000, double(thousandths % 60000) / 1000.0};
}

}  // namespace

std::string FormatLatLonText(double latitudeDeg, double longitudeDeg)
{
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(latitudeDeg >= -90.0 && latitudeDeg <= 90.0 && longitudeDeg >= -360.0 && longitudeDeg <= 360.0)) return {};
    const DegMin lat = Split(latitudeDeg);
    const DegMin lon = Split(longitudeDeg);
    char text[64];
    // The width of 6 includes the decimal point, so 5.25 minutes print as 05.250.
    std::snprintf(text, sizeof text, "%02lld\u00b0%06.3f'%c %03lld\u00b0%06.3f'%c", lat.degrees, lat.minutes,
                  latitudeDeg > 0 ? 'N' : 'S', lon.degrees, lon.minutes, longitudeDeg > 0 ? 'E' : 'W');
    return text;
}

std::string ReadHklmString(std::string_view keyPath, std::string_view valueName)
{
    w::HKEY key = 0;
    if (w::RegOpenKeyEx(w::HKEY_LOCAL_MACHINE, keyPath, w::KEY_READ, &key) != w::ERROR_SUCCESS) return {};
    w::RegValue value;
    const long result = w::RegQueryValueEx(key, valueName, &value);
    // Closed before the result is examined, so neither return below leaves the key open.
    w::RegCloseKey(key);
    if (result != w::ERROR_SUCCESS || (value.type != w::REG_SZ && value.type != w::REG_EXPAND_SZ)) return {};
    return value.text;
}

void ReadHklmSubkeyNames(std::string_view keyPath, std::vector<std::string>& names)
{
    w::HKEY key = 0;
    if (w::RegOpenKeyEx(w::HKEY_LOCAL_MACHINE, keyPath, w::KEY_READ, &key) != w::ERROR_SUCCESS) return;
    std::string name;
    // Any result but success ends the loop, and the names gathered until then stay in the list.
    for (uint32_t i = 0; w::RegEnumKeyEx(key, i, &name) == w::ERROR_SUCCESS; ++i) names.push_back(name);
    w::RegCloseKey(key);
}

}  // namespace korvan::chartsupport
