#pragma once
// Character and range tests of one sentence field.
//
// Every validator answers true when the field is BAD. `text` is a character buffer and the
// field is the range [from, to) of it; a validator never changes the text. A null text is
// always bad. An empty range (from >= to) is good, except that IsBadIntField and
// IsBadRealField then compare the value 0 with their bounds. Characters are compared as signed
// 8-bit values: no validator accepts a byte of 0x80 or above.
//
// The tests are those that IEC 61162-1 prescribes for the field kinds of a sentence; they
// serve every line format of the system that is read field by field.

#include <cstdint>

namespace korvan::sentences {

// Every character '0'..'9'; with allowMinus the character at `from` may also be '-'.
bool IsBadDigitField(const char* text, int from, int to, bool allowMinus);

// IsBadDigitField with the minus allowed, and the base-10 value v of the range lies in
// [min, max] (both included). A value beyond the 32-bit range takes the nearest limit; an
// empty range or a lone '-' reads as 0.
bool IsBadIntField(const char* text, int from, int to, std::int32_t min, std::int32_t max);

// Every character '0'..'9' or '.', with at most one '.'; with allowMinus the character at
// `from` may also be '-'.
bool IsBadDecimalField(const char* text, int from, int to, bool allowMinus);

// IsBadDecimalField with the minus allowed, and the value x of the range satisfies
// min <= x < max (lower bound included, upper bound excluded). An empty range, a lone '-' or a
// lone '.' reads as 0; a number beyond the range of a double is bad.
bool IsBadRealField(const char* text, int from, int to, double min, double max);

// Every character '0'..'9' or 'A'..'F' (upper case only).
bool IsBadHexField(const char* text, int from, int to);

// Every character 'A'..'Z'.
bool IsBadUpperField(const char* text, int from, int to);

// Every character '0'..'9' or 'A'..'Z'.
bool IsBadUpperAlnumField(const char* text, int from, int to);

// Every character is valid sentence text: 0x20..0x7D except '!', '$', '*' and '\'; a '^'
// opens an escape and needs two more characters inside the range, both '0'..'9' or 'A'..'F'.
// ',' passes (fields never hold one after tokenizing).
bool IsBadTextField(const char* text, int from, int to);

// IsBadTextField and the XOR of the characters of [from, to) (the sentence checksum), in one
// walk over the whole range.
struct TextFieldScan {
    bool bad = false;
    std::uint8_t sum = 0;
};
TextFieldScan ScanTextField(const char* text, int from, int to);

// Every character '0'..'9', 'A'..'Z' or 'a'..'z'.
bool IsBadAlnumField(const char* text, int from, int to);

// `count` is not 0 and each of the first `count` characters is '0'..'W' (0x30..0x57) or
// '`'..'w' (0x60..0x77): the 6-bit armouring of encapsulated sentences.
bool IsBadSixBitField(const char* text, int count);

// The base-10 (or base-16) value of a range that passed its character test, with the rules of
// IsBadIntField: beyond the 32-bit range the nearest limit; empty or a lone '-' gives 0.
std::int32_t FieldIntValue(const char* text, int from, int to, int base = 10);

// The value of a range that passed IsBadDecimalField; empty, '-', '.' or "-." give 0, and so does a
// number beyond the range of a double (IsBadRealField refuses it).
double FieldRealValue(const char* text, int from, int to);

}  // namespace korvan::sentences
