// The UTF-16 conversions of TextCodec.h, apart from the single-byte ones: they go through Qt,
// which a program that needs only Windows-1252 text then does not load.

#include "platform/win/TextCodec.h"

#include <QString>

namespace korvan::win {

std::string Utf16LEToUtf8(std::string_view bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
}

std::string Utf8ToUtf16LE(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string bytes;
    bytes.reserve(std::size_t(text.size()) * 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

}  // namespace korvan::win
