// The alarm editor's numbers.

#include "weather/window/alarms/AlarmValueRules.h"

#include <QLocale>
#include <QString>

#include <cmath>

namespace korvan::weather {

// Turns typed text into a threshold and back, and clamps or wraps a value by its attribute code;
// the functions share no state, and a comma is read as a decimal point.
std::optional<double> ReadThreshold(const std::string& text)
{
    QString t = QString::fromStdString(text).trimmed();
    if (t.isEmpty()) return std::nullopt;
    t.replace(',', '.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string ThresholdText(double value)
{
    // Trailing zeros go only while a point remains, so 12.500 gives 12.5 and 100.000 gives 100.
    QString t = QString::number(std::round(value * 1000.0) / 1000.0, 'f', 3);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    if (t == "-0") t = "0";
    return t.toStdString();
}

double LimitThreshold(int32_t attribute, double value)
{
    switch (attribute) {
    case 5:
    case 15:
    case 18:
    case 25:
    case 28: return value < 0 ? 0 : value;
    case 14:
    case 24:
        // These bounds keep each loop below to nine turns at most: -30 becomes 330, 725 becomes 5.
        if (value < -3240) return 0;
        if (value >= 3600) return 359.9;
        while (value >= 360) value -= 360;
        while (value < 0) value += 360;
        return value;
    case 21:
    case 32: return value < 0 ? 0 : value > 100 ? 100 : value;
    default: return value;
    }
}

}  // namespace korvan::weather
