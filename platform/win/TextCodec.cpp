/*
 * Converts between Windows-1252 and UTF-8 one character at a time, with a Unicode code point as
 * the step between. One table serves both directions for the bytes 0x80 to 0x9F: indexed when
 * decoding, searched when encoding. The fixed-field functions build on these conversions and add
 * the width limit and the zero fill.
 */
#include "platform/win/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace korvan::win {
namespace {

// Unicode code points of the bytes 0x80..0x9F. The five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, as the system's
// own conversion does, so every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Writes at most three bytes, so `cp` must not exceed U+FFFF; the callers pass table entries or
// single byte values. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points 0x80 to 0x9F must go through the table: U+0081 is in it and gives byte 0x81, U+0080
// is not and gives '?'.
char ToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    const auto* it = std::find(kHighControls.begin(), kHighControls.end(), cp);
    if (it != kHighControls.end()) return static_cast<char>(0x80 + (it - kHighControls.begin()));
    return '?';
}

// Decodes one UTF-8 sequence at `pos`; malformed input (bad lead or continuation byte,
// overlong form, surrogate, beyond U+10FFFF, cut short) consumes one byte and gives nothing.
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(pos);
    int extra = 0;
    // The smallest code point that needs this length, which exposes overlong forms: C0 AF decodes
    // to 0x2F, below 0x80, and is refused.
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // `pos + extra` is the index of the last byte needed; checking it here keeps the loop below
    // inside the text.
    if (pos + extra >= s.size()) {
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const std::uint8_t c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            // Passes over the lead alone, so the byte that broke the sequence is decoded afresh:
            // C3 28 gives '?' and then '('.
            ++pos;
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += extra + 1;
    return true;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    // A lower bound only, as bytes from 0x80 up grow to two or three.
    out.reserve(cp1252.size());
    for (const char c : cp1252) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            AppendUtf8(out, kHighControls[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    // Ends because DecodeUtf8 moves `pos` on by at least one byte, whether it succeeds or fails.
    while (pos < utf8.size()) {
        char32_t cp = 0;
        out += DecodeUtf8(utf8, pos, cp) ? ToCp1252(cp) : '?';
    }
    return out;
}

bool StoreFixedText(char* field, std::size_t width, std::string_view utf8) {
    // Without room for the NUL only an empty text fits; going on would also wrap `width - 1`
    // around.
    if (width == 0) return utf8.empty();
    const std::string bytes = Utf8ToCp1252(utf8);
    // Measured after conversion, where one byte is one character, so a cut never splits one.
    // "abcdefgh" in a field of 6 stores "abcde" and a NUL, and the result is false.
    const std::size_t n = std::min(bytes.size(), width - 1);
    std::memcpy(field, bytes.data(), n);
    std::memset(field + n, 0, width - n);
    return n == bytes.size();
}

std::string LoadFixedText(const char* field, std::size_t width) {
    // The search stops at `width`, so a field filled to its end needs no NUL.
    const auto* end = static_cast<const char*>(std::memchr(field, '\0', width));
    const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - field) : width;
    return Cp1252ToUtf8(std::string_view(field, n));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds 'A' (65) to 'a' (97). The range check keeps '[' (91) from matching '{' (123), and
        // bytes of non-ASCII characters compare exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace korvan::win
