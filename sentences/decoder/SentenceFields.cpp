/*
 * Splits a sentence into fields by recording only where each one ends, then turns field text into
 * numbers, coordinates and times on request. Both constructors fill the same end positions, one by
 * searching for commas and one from bits already found, and the readers slice the caller's text
 * through them without copying it. The parsers check the whole text before they write a result, so
 * a refused field leaves the caller's value as it was.
 */
#include "sentences/decoder/SentenceFields.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

#include "sentences/decoder/TextBlock.h"
#include "sentences/validation/FieldValidators.h"

namespace korvan::sentences {

namespace {

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Does no checking of its own: callers run AllDigits first and pass two or three characters, so
// the sum stays small.
int DigitsValue(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// A decimal text that names a number: digits with at most one '.', at least one digit.
bool IsDecimal(std::string_view s, bool allowMinus) {
    if (s.empty() || s.size() > 32) return false;
    if (IsBadDecimalField(s.data(), 0, static_cast<int>(s.size()), allowMinus)) return false;
    // Refuses text without a digit, such as "." or "-" alone.
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) return true;
    return false;
}

}  // namespace

SentenceFields::SentenceFields(std::string_view sentence) {
    text_ = sentence.data();
    const auto size = static_cast<uint32_t>(std::min<size_t>(sentence.size(), UINT32_MAX));
    // Sixteen characters at a time while a block's commas all find room, then one by one.
    constexpr uint32_t kBlock = TextBlock::kBytes;
    uint32_t at = 0;
    // A block can add sixteen commas, so it is taken only while count_ is at most 142; 142 + 16 =
    // 158 still leaves a slot for the last field.
    for (; at + kBlock <= size && count_ < kMaxFields - 1 - static_cast<int>(kBlock); at += kBlock)
        for (uint32_t commas = TextBlock(text_ + at).Equal(','); commas != 0; commas &= commas - 1)
            end_[static_cast<size_t>(count_++)] = at + static_cast<uint32_t>(FirstSet(commas));
    for (; at < size && count_ < kMaxFields - 1; ++at)
        if (text_[at] == ',') end_[static_cast<size_t>(count_++)] = at;
    // The last field runs to the end, or to a 160th comma.
    uint32_t end = count_ == 0 ? 0 : end_[static_cast<size_t>(count_ - 1)] + 1;
    while (end < size && text_[end] != ',') ++end;
    // "$GPGGA,1,,2" stores the ends 6, 8, 9 and 11, the empty field lying between 8 and 9. An
    // empty sentence still gives one empty field.
    end_[static_cast<size_t>(count_++)] = end;
}

SentenceFields::SentenceFields(std::string_view sentence, const CommaBits& commas) {
    text_ = sentence.data();
    int c = 0;
    const size_t words = std::min(commas.size(), (sentence.size() + 63) / 64);  // the others hold no comma
    for (size_t w = 0; w < words; ++w) {
        const auto base = static_cast<uint32_t>(w * 64);
        // Clearing the lowest set bit each round yields the commas in ascending order, which Text
        // relies on; bit 3 of word 1 is position 67. Commas are not counted against the array
        // here, so the caller may pass at most kMaxFields - 1.
        for (uint64_t left = commas[w]; left != 0; left &= left - 1)
            end_[static_cast<size_t>(c++)] = base + static_cast<uint32_t>(std::countr_zero(left));
    }
    end_[static_cast<size_t>(c)] = static_cast<uint32_t>(sentence.size());
    count_ = c + 1;
}

bool SentenceFields::Number(int i, double& value) const {
    const std::string_view t = Text(i);
    if (!IsDecimal(t, true)) return false;
    value = FieldRealValue(t.data(), 0, static_cast<int>(t.size()));
    return true;
}

bool SentenceFields::Number(int i, float& value) const {
    double d = 0.0;
    if (!Number(i, d)) return false;
    value = static_cast<float>(d);
    return true;
}

bool SentenceFields::IntegerOf(std::string_view t, int& value) {
    // At most nine characters: digits after an optional '-', so the value cannot overflow.
    if (t.empty() || t.size() > 9) return false;
    const bool negative = t[0] == '-';
    if (negative && t.size() == 1) return false;
    int v = 0;
    for (size_t at = negative ? 1 : 0; at < t.size(); ++at) {
        // Unsigned subtraction wraps characters below '0' to huge values, so one comparison
        // refuses both '/' and ':'.
        const unsigned digit = static_cast<unsigned char>(t[at]) - unsigned{'0'};
        if (digit > 9) return false;
        v = v * 10 + static_cast<int>(digit);
    }
    value = negative ? -v : v;
    return true;
}

bool ParseCoordinate(std::string_view field, int degreeDigits, char hemisphere, ParsedCoordinate& out) {
    // At least one character must remain for the minutes. With two degree digits "4807.038" gives
    // 48 and 7.038; neither ranges nor the hemisphere letter are checked here.
    if (field.size() < static_cast<size_t>(degreeDigits) + 1) return false;
    const std::string_view deg = field.substr(0, static_cast<size_t>(degreeDigits));
    const std::string_view min = field.substr(static_cast<size_t>(degreeDigits));
    if (!AllDigits(deg) || !IsDecimal(min, false)) return false;
    out.degrees = DigitsValue(deg);
    out.minutes = FieldRealValue(min.data(), 0, static_cast<int>(min.size()));
    out.hemisphere = hemisphere;
    return true;
}

bool ParseTime(std::string_view field, ParsedTime& out) {
    if (field.size() < 6) return false;
    const std::string_view hh = field.substr(0, 2), mm = field.substr(2, 2), ss = field.substr(4);
    if (!AllDigits(hh) || !AllDigits(mm) || !IsDecimal(ss, false)) return false;
    out.hour = DigitsValue(hh);
    out.minute = DigitsValue(mm);
    out.seconds = FieldRealValue(ss.data(), 0, static_cast<int>(ss.size()));
    return true;
}

int ClampedInt(double value, int lo, int hi) {
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined.
    if (std::isnan(value)) return lo;
    return static_cast<int>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace korvan::sentences
