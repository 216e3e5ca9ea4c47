#pragma once
// The fields of one received sentence, split at every comma with empty fields kept, so that a
// handler tells a missing field from a zero: field 0 is the address ("$GPGGA"), field n the
// n-th data field. Values are read only from fields that are present and well formed.

#include <array>
#include <cstdint>
#include <string_view>

namespace korvan::sentences {

class SentenceFields {
public:
    static constexpr int kMaxFields = 160;  // a line of at most 159 characters has no more

    // Splits `sentence` (start character to the last data character, without "*hh" and CR).
    // The fields point into `sentence`, which must outlive this object.
    explicit SentenceFields(std::string_view sentence);
    // Where a scan of the sentence found its commas already: bit p of word p / 64 is set where
    // character p is a comma, for a sentence of at most kMaxCommaBits characters.
    static constexpr int kMaxCommaBits = 192;
    using CommaBits = std::array<uint64_t, kMaxCommaBits / 64>;
    // The same split from the commas' bits (none set at or past the sentence's end).
    SentenceFields(std::string_view sentence, const CommaBits& commas);

    int Count() const { return count_; }
    // The field's text; empty when absent.
    std::string_view Text(int i) const {
        if (i < 0 || i >= count_) return {};
        const uint32_t begin = i == 0 ? 0 : end_[static_cast<size_t>(i - 1)] + 1;
        return std::string_view(text_ + begin, end_[static_cast<size_t>(i)] - begin);
    }
    bool Has(int i) const { return !Text(i).empty(); }
    // The first letter of the field, or `absent` when the field is empty.
    char Letter(int i, char absent = 0) const { return Has(i) ? Text(i)[0] : absent; }
    // A decimal number ("-12.5", "3", ".5"); false when the field is missing or malformed.
    bool Number(int i, double& value) const;
    bool Number(int i, float& value) const;
    // A whole number; false when missing or malformed (a decimal part is refused). A field of
    // one digit, the most common, is read here without a call.
    bool Integer(int i, int& value) const {
        const std::string_view t = Text(i);
        if (t.size() == 1 && static_cast<unsigned char>(t[0]) - unsigned{'0'} <= 9) {
            value = t[0] - '0';
            return true;
        }
        return IntegerOf(t, value);
    }

private:
    // The whole number of a field's text, as Integer reads it.
    static bool IntegerOf(std::string_view text, int& value);

    // Where each field ends in the text (its comma, or the text's end for the last one); each
    // begins after the one before. Only the first count_ are set, so that a sentence does not
    // pay for clearing them all.
    const char* text_ = nullptr;
    std::array<uint32_t, kMaxFields> end_;
    int count_ = 0;
};

// A latitude "ddmm.mmm" and its hemisphere letter, or a longitude "dddmm.mmm" and its letter,
// as a sentence carries them.
struct ParsedCoordinate {
    int degrees = 0;
    double minutes = 0.0;
    char hemisphere = 0;
};

// Reads a coordinate field with `degreeDigits` (2 or 3) of whole degrees followed by decimal
// minutes. False when missing or malformed.
bool ParseCoordinate(std::string_view field, int degreeDigits, char hemisphere, ParsedCoordinate& out);

// A time "hhmmss" or "hhmmss.ss"; false when missing or malformed.
struct ParsedTime {
    int hour = 0;
    int minute = 0;
    double seconds = 0.0;
};
bool ParseTime(std::string_view field, ParsedTime& out);

// A number read from a field as a whole number: clamped to [lo, hi] first (NaN gives lo), then
// cut toward zero, so that no field, however long, converts out of range.
int ClampedInt(double value, int lo, int hi);

}  // namespace korvan::sentences
