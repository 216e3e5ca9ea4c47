/*
 * Turns typed text into an up-down position by rejecting unfinished input, stripping the unit,
 * parsing the number and scaling it.
 */
#include "mainwindow/form/NumericEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvan::mainwindow::form {

std::optional<int> NumericEditPosition(const QString& typed, const NumericUnit& unit)
{
    QString text = typed.trimmed();
    if (unit.minusMeansOff) {
        // With this flag "-" gives -1, while "-0.5" loses its sign and is read as 0.5.
        text.remove('-');
        if (text.trimmed().isEmpty()) return -1;
    }
    if (text.isEmpty() || text.startsWith('.') || text.startsWith(',') || text.endsWith(','))
        return std::nullopt;
    if (unit.minusMeansOff && text.endsWith('.')) return std::nullopt;
    text.remove(QString::fromUtf8(unit.unit));
    text = text.trimmed();
    text.replace(',', '.');
    bool ok = false;
    // The small amount added before rounding down offsets binary error: 0.29 * 100 comes out just
    // below 29 and would otherwise give 28.
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    // A huge number stands at the end of the range; the up-down keeps it within its own.
    const double scaled = std::clamp(std::floor(value * unit.scale + 1e-6), double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max()));
    // Without the flag a negative result is passed on as it is.
    if (scaled < 0 && unit.negativeAsZero) return 0;
    return static_cast<int>(scaled);
}

}  // namespace korvan::mainwindow::form
