/*
 * Turns the numbers read under the graph's cursor into text; nothing here keeps state, and only
 * the direction can come back without a text.
 */
#include "weatherrouting/window/CursorTexts.h"

#include <QString>

namespace korvan::weatherrouting {

namespace {

constexpr int32_t kWindClass = 4;

bool OneDecimal(int32_t cls) { return cls == 4 || cls == 5 || cls == 8 || cls == 10; }

}  // namespace

bool IsCursorValue(double value) { return value > -kNoCursorValue && value < kNoCursorValue; }

std::string CursorValueText(int32_t weatherClass, const std::string& numberFormat, double value, const std::string& unit)
{
    // `numberFormat` must hold a single conversion for a double, since `value` is the one number
    // passed.
    const std::string format = OneDecimal(weatherClass) ? std::string("%.1f %s") : numberFormat + " %s";
    return QString::asprintf(format.c_str(), value, unit.c_str()).toStdString();
}

std::string CursorPeriodText(const std::string& numberFormat, double seconds)
{
    return QString::asprintf((numberFormat + " s").c_str(), seconds).toStdString();
}

std::optional<std::string> CursorDirectionText(int32_t weatherClass, double degrees, int mode)
{
    if (!IsCursorValue(degrees)) return std::nullopt;
    // A wind of 250 becomes 430, which the loops bring back to 70.
    double d = weatherClass == kWindClass ? degrees + 180 : degrees;
    while (d >= 360) d -= 360;
    while (d < 0) d += 360;
    QString text;
    // 290 reads as 70 to port, or -70 in mode 1; exactly 180 stays starboard.
    if (mode == 2)
        text = d > 180 ? QString::asprintf("%3.0f° P", 360 - d) : QString::asprintf("%3.0f° S", d);
    else
        text = QString::asprintf("%3.0f°", mode == 1 && d > 180 ? d - 360 : d);
    return text.toStdString();
}

}  // namespace korvan::weatherrouting
