/*
 * Converts between UTF-8 and the UTF-16 of BStr by way of QString, with explicit lengths both
 * ways.
 */
#include "outside/dcam/DCAMControl.h"

#include <QString>

namespace korvan::dcam {

BStr ToBStr(std::string_view utf8)
{
    const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The size counts UTF-16 units: "é" is two bytes in, one unit out.
    return BStr(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

std::string FromBStr(std::u16string_view text)
{
    const QByteArray utf8 = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace korvan::dcam
