/*
 * Turns file bytes of several encodings into UTF-8 and writes UTF-8 text back as UTF-16
 * little-endian. Both readers fetch the whole file as raw bytes first and pass them to one
 * decoder, which picks the encoding from the leading bytes or, without a mark, from whether they
 * form valid UTF-8. The output string is assigned only after a successful read, so a caller's text
 * survives a failure.
 */
#include "xmlbinding/xmlTextFile.h"

#include <QString>
#include <QStringDecoder>
#include <fstream>

#include "platform/win/TextCodec.h"

namespace korvan::xmlb {

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

bool IsValidUtf8(std::string_view bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a further call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The result is not needed, but storing it in a QString runs the conversion, and hasError
    // tells nothing before that.
    QString ignored = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    // The bound i + 1 leaves out an odd last byte: 7 bytes give 3 units.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Without the unsigned cast a byte such as C6 could be sign-extended and spoil the other
        // half of the unit.
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        units.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    const QByteArray utf8 =
        QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace

std::string DecodeTextBytes(std::string_view bytes, TextEncoding* found)
{
    TextEncoding encoding = TextEncoding::Utf8;
    std::string text;
    // Marks are tested before validity because EF BB BF is itself valid UTF-8 and would otherwise
    // stay in the text as U+FEFF.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        encoding = TextEncoding::Utf8Bom;
        text.assign(bytes.substr(3));
    } else if (StartsWith(bytes, "\xFF\xFE")) {
        encoding = TextEncoding::Utf16LE;
        text = FromUtf16(bytes.substr(2), false);
    } else if (StartsWith(bytes, "\xFE\xFF")) {
        encoding = TextEncoding::Utf16BE;
        text = FromUtf16(bytes.substr(2), true);
    } else if (IsValidUtf8(bytes)) {
        text.assign(bytes);
    } else {
        encoding = TextEncoding::Cp1252;
        text = win::Cp1252ToUtf8(bytes);
    }
    if (found) *found = encoding;
    return text;
}

namespace {

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes)
{
    // Opening at the end lets tellg give the size; the read then has to seek back to 0.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    // A short read counts as failure. An empty file passes, as 0 equals 0.
    return in.gcount() == size;
}

}  // namespace

bool ReadTextFile(const std::filesystem::path& file, std::string& text)
{
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) return false;
    text = DecodeTextBytes(bytes);
    return true;
}

bool LoadTextFile(const std::filesystem::path& file, std::string& text)
{
    std::string bytes;
    if (!ReadFileBytes(file, bytes) || bytes.empty()) return false;
    // A UTF-16 mark followed by a single byte holds no character at all.
    if (bytes.size() == 3 && (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF"))) return false;
    text = DecodeTextBytes(bytes);
    return true;
}

std::string EncodeUtf16LEWithBom(std::string_view utf8)
{
    const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string out = "\xFF\xFE";
    out.reserve(2 + static_cast<size_t>(s.size()) * 2);
    // Goes by UTF-16 unit, so a character above U+FFFF is written as its two surrogates. U+20AC
    // becomes AC 20.
    for (QChar c : s) {
        out.push_back(static_cast<char>(c.unicode() & 0xFF));
        out.push_back(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

win::WriteResult SaveUnicodeTextFile(const std::filesystem::path& file, std::string_view utf8)
{
    return win::AtomicWriteFile(file, EncodeUtf16LEWithBom(utf8));
}

}  // namespace korvan::xmlb
