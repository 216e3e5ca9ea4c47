/*
 * Counts UTF-16 units and converts between UTF-16 and UTF-8 through QString; the conversions take
 * their length from the view, not from a NUL.
 */
#include "core/table/WideText.h"

#include <QString>

namespace korvan::core {

int WideLength(const char16_t* wide) {
    if (!wide) return 0;
    int n = 0;
    while (wide[n]) ++n;
    return n;
}

std::string WideToText(std::u16string_view wide) {
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())).toStdString();
}

std::u16string TextToWide(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

}  // namespace korvan::core
