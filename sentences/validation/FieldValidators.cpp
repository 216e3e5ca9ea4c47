#include "sentences/validation/FieldValidators.h"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace korvan::sentences {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }

// True when some character of [from, to) fails `good`.
template <typename Good>
bool AnyBad(const char* text, int from, int to, Good good)
{
    if (text == nullptr) return true;
    for (int i = from; i < to; ++i) {
        if (!good(text[i])) return true;
    }
    return false;
}

// Sentence text, as bits: 0 for a character that passes, 1 for one that never does (control
// bytes, '~', DEL, 0x80 up, '!', '$', '*' and '\'), 2 for '^' (an escape).
constexpr std::array<std::uint8_t, 256> TextClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) classes[static_cast<std::size_t>(c)] = (c < 0x20 || c > 0x7D) ? 1 : 0;
    for (const char c : {'!', '$', '*', '\\'}) classes[static_cast<unsigned char>(c)] = 1;
    classes['^'] = 2;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kTextClasses = TextClasses();

// Character i of [.., to) fails as sentence text: an escape needs two upper-case hex digits
// inside the range (they pass the ordinary test when the walk reaches them).
bool IsBadTextChar(const char* text, int i, int to)
{
    const std::uint8_t kind = kTextClasses[static_cast<unsigned char>(text[i])];
    if (kind == 0) return false;
    if (kind == 1) return true;
    return i > to - 3 || !IsUpperHex(text[i + 1]) || !IsUpperHex(text[i + 2]);
}

}  // namespace

bool IsBadDigitField(const char* text, int from, int to, bool allowMinus)
{
    if (text == nullptr) return true;
    for (int i = from; i < to; ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        if (c == '-' && allowMinus && i == from) continue;
        return true;
    }
    return false;
}

bool IsBadDecimalField(const char* text, int from, int to, bool allowMinus)
{
    if (text == nullptr) return true;
    bool point = false;
    for (int i = from; i < to; ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == '-' && allowMinus && i == from) continue;
        return true;
    }
    return false;
}

std::int32_t FieldIntValue(const char* text, int from, int to, int base)
{
    if (text == nullptr || from >= to) return 0;
    const char* first = text + from;
    const char* last = text + to;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value, base);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        return *first == '-' ? std::numeric_limits<std::int32_t>::min()
                             : std::numeric_limits<std::int32_t>::max();
    }
    if (ec != std::errc{}) return 0;  // a lone '-'
    return value;
}

namespace {

// The decimal value of [from, to): 0 for an empty range and for '-', '.' and "-."; false when
// the number lies beyond the range of a double.
bool ConvertReal(const char* text, int from, int to, double& value)
{
    value = 0.0;
    if (text == nullptr || from >= to) return true;
    const auto [ptr, ec] = std::from_chars(text + from, text + to, value, std::chars_format::fixed);
    (void)ptr;
    if (ec == std::errc{}) return true;
    value = 0.0;
    return ec != std::errc::result_out_of_range;
}

}  // namespace

double FieldRealValue(const char* text, int from, int to)
{
    double value = 0.0;
    ConvertReal(text, from, to, value);
    return value;
}

bool IsBadIntField(const char* text, int from, int to, std::int32_t min, std::int32_t max)
{
    if (IsBadDigitField(text, from, to, true)) return true;
    const std::int32_t value = FieldIntValue(text, from, to);
    return value < min || value > max;
}

bool IsBadRealField(const char* text, int from, int to, double min, double max)
{
    if (IsBadDecimalField(text, from, to, true)) return true;
    // A number beyond the range of a double is no value at all: the conversion fails.
    double value = 0.0;
    if (!ConvertReal(text, from, to, value)) return true;
    return !(value >= min && value < max);
}

bool IsBadHexField(const char* text, int from, int to)
{
    return AnyBad(text, from, to, IsUpperHex);
}

bool IsBadUpperField(const char* text, int from, int to)
{
    return AnyBad(text, from, to, IsUpper);
}

bool IsBadUpperAlnumField(const char* text, int from, int to)
{
    return AnyBad(text, from, to, [](char c) { return IsDigit(c) || IsUpper(c); });
}

bool IsBadAlnumField(const char* text, int from, int to)
{
    return AnyBad(text, from, to, [](char c) { return IsDigit(c) || IsUpper(c) || IsLower(c); });
}

bool IsBadTextField(const char* text, int from, int to)
{
    if (text == nullptr) return true;
    for (int i = from; i < to; ++i) {
        if (IsBadTextChar(text, i, to)) return true;
    }
    return false;
}

TextFieldScan ScanTextField(const char* text, int from, int to)
{
    TextFieldScan scan;
    if (text == nullptr) {
        scan.bad = true;
        return scan;
    }
    // A walk without branches gathers the classes met; only a line with an escape is walked
    // again for it.
    std::uint8_t sum = 0;
    std::uint8_t classes = 0;
    for (int i = from; i < to; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        sum ^= c;
        classes |= kTextClasses[c];
    }
    scan.sum = sum;
    scan.bad = (classes & 1) != 0 || (classes != 0 && IsBadTextField(text, from, to));
    return scan;
}

bool IsBadSixBitField(const char* text, int count)
{
    if (text == nullptr || count <= 0) return true;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        const bool low = c >= 0x30 && c <= 0x57;
        const bool high = c >= 0x60 && c <= 0x77;
        if (!low && !high) return true;
    }
    return false;
}

}  // namespace korvan::sentences
