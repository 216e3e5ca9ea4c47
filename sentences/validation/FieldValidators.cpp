#include "sentences/validation/FieldValidators.h"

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

double FieldRealValue(const char* text, int from, int to)
{
    if (text == nullptr || from >= to) return 0.0;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text + from, text + to, value, std::chars_format::fixed);
    (void)ptr;
    if (ec != std::errc{}) return 0.0;  // '-', '.', "-."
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
    const double value = FieldRealValue(text, from, to);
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
        const signed char c = static_cast<signed char>(text[i]);
        if (c < 0x20 || c > 0x7D) return true;  // control bytes, '~', DEL and 0x80 up
        if (c == '!' || c == '$' || c == '*' || c == '\\') return true;
        if (c == '^') {
            // an escape: two upper-case hex digits inside the range (they pass the ordinary
            // test when the walk reaches them)
            if (i > to - 3 || !IsUpperHex(text[i + 1]) || !IsUpperHex(text[i + 2])) return true;
        }
    }
    return false;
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
