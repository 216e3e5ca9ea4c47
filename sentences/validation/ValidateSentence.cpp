/*
 * Decides whether one line is a well-formed sentence, working on a copy in the caller's buffer.
 * Both public overloads end in Validate, which tests length, start character, checksum and
 * reserved characters in that order. A cursor over the copy then hands out the address, which
 * fills the identity, and the remaining fields, whose check is chosen by the formatter code found
 * there. The first failure ends the run, so the identity stays untouched when a line fails before
 * its address is read. FillChecksum stands apart and writes a checksum into a line that has "*hh"
 * in its place.
 */
#include "sentences/validation/ValidateSentence.h"

#include "platform/win/Trace.h"
#include "sentences/validation/FieldChecks.h"
#include "sentences/validation/FieldValidators.h"
#include "sentences/validation/SentenceTables.h"
#include "sentences/validation/FieldCursor.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

namespace korvan::sentences {

namespace {

constexpr std::uint32_t kTrc = FormatterCodeOf(std::string_view("TRC"));
constexpr std::uint32_t kTrd = FormatterCodeOf(std::string_view("TRD"));
constexpr std::uint32_t kXdr = FormatterCodeOf(std::string_view("XDR"));
// Ties the three codes to their numbers at compile time: a formatter table that shifts them stops
// the build.
static_assert(kTrc == 82 && kTrd == 83 && kXdr == 103);

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
// Valid only for characters that IsUpperHex accepts: 'A' gives 10, but 'a' would give 42.
int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

std::uint8_t XorOf(const char* from, const char* to)
{
    std::uint8_t sum = 0;
    for (const char* p = from; p < to; ++p) sum ^= static_cast<std::uint8_t>(*p);
    return sum;
}

// `to` needs room for length + 1 characters. The ranges may overlap, hence memmove, and the end
// mark is written even when the text is already in place.
void CopyText(char* to, const char* text, std::size_t length)
{
    if (to != text) std::memmove(to, text, length);
    to[length] = '\0';
}

// The formatter keeps the leading P: "$PZRVC" gives talker "P" and formatter "PZRVC". Both callers
// limit the address to 9 characters, so at most 8 and the end mark are written to the formatter.
void TakeProprietary(std::string_view address, SentenceIdentity& id)
{
    std::memcpy(id.talker, "P", 2);
    CopyText(id.formatter, address.data() + 1, address.size() - 1);
    id.formatterCode = kProprietaryFormatterCode;
    id.talkerCode = kProprietaryTalkerCode;
}

// Reads the address field and fills the identity; false for a syntax error.
bool ReadAddress(std::string_view address, char start, SentenceIdentity& id, const ValidationSwitches& sw)
{
    // The address includes its start character, so "$GPGGA" has size 6; at least 2 are needed to
    // read address[1].
    if (address.size() < 2) return false;
    // Comes before the length cases, so a six-character address such as "$PABCD" is also taken as
    // proprietary and not split into talker and formatter.
    if (address[1] == 'P') {
        if (address.size() > 9) return false;
        TakeProprietary(address, id);
        return true;
    }
    std::string_view talker;
    std::string_view formatter;
    if (address.size() == 6) {
        talker = address.substr(1, 2);
        formatter = address.substr(3, 3);
    } else if (address.size() == 7 && address.substr(1, 3) == "N2S") {
        // "$N2SHDT" gives talker "N2" and formatter "HDT"; the S between them is dropped.
        talker = address.substr(1, 2);
        formatter = address.substr(4, 3);
    } else if (sw.skipNmeaValidation && address.size() <= 9) {
        TakeProprietary(address, id);
        return true;
    } else {
        return false;
    }
    CopyText(id.talker, talker.data(), talker.size());
    CopyText(id.formatter, formatter.data(), formatter.size());
    id.talkerCode = TalkerCodeOf(talker);
    // A third letter Q, as in "$GPGGQ", marks a query and bypasses the formatter lookup.
    id.formatterCode = formatter[2] == 'Q' ? kQueryFormatterCode : FormatterCodeOf(start, formatter);
    return true;
}

bool CheckFields(FieldCursor& fields, SentenceIdentity& id, const ValidationSwitches& sw)
{
    if (sw.skipNmeaValidation) return true;
    const std::uint32_t code = id.formatterCode;
    const bool ignored = ((code == kTrc || code == kTrd) && sw.ignoreTrcTrdSyntax)
                      || (code == kXdr && sw.ignoreXdrSyntax);
    // A null check stands for two cases, a rule switched off by the host and a formatter without
    // one; both fall back to the count check.
    const checks::FieldCheck* check = ignored ? nullptr : checks::FieldCheckOf(code);
    if (check == nullptr) {
        // a switched-off check leaves no minimum: TRC, TRD and XDR have no count rule
        return checks::CheckFieldCount(fields, id);
    }
    return checks::RunFieldCheck(*check, fields, id);
}

bool Validate(const char* input, std::size_t length, char* work, std::size_t workSize, SentenceIdentity& id,
              SentenceErrorCounts& errors, const ValidationSwitches& sw)
{
    // Both helpers return false, so that a refusal is counted and left in a single return
    // statement.
    const auto syntax = [&] { ++errors.nmeaSyntaxErrors; return false; };
    const auto checksum = [&] { ++errors.nmeaChecksumErrors; return false; };

    if (input == nullptr || work == nullptr || workSize == 0) return syntax();
    const std::size_t longest = sw.allowDoubleLength ? kMaxDoubleSentenceLength : kMaxSentenceLength;
    // The minimum of 8 also keeps the index n - 3 used below inside the text, and length <
    // workSize leaves room for the end mark.
    if (length < 8 || length > longest || length >= workSize) return syntax();
    CopyText(work, input, length);
    const int n = static_cast<int>(length);

    if (work[0] != '$' && work[0] != '!') return syntax();

    const bool hasChecksum = work[n - 3] == '*';
    const int end = hasChecksum ? n - 3 : n;
    if (!sw.skipNmeaValidation) {
        if (!hasChecksum) return checksum();
        if (!IsUpperHex(work[n - 2]) || !IsUpperHex(work[n - 1])) return checksum();
    }
    // One walk for the checksum and the text check of everything between the start character
    // and the '*'.
    const TextFieldScan text = ScanTextField(work, 1, end);
    // Digits "47" stand for 4 * 16 + 7 = 71. This comes before the test of text.bad, so a line
    // with both faults counts as a checksum error.
    if (!sw.skipNmeaValidation && text.sum != HexValue(work[n - 2]) * 16 + HexValue(work[n - 1])) return checksum();

    if (text.bad) return syntax();  // reserved characters, bad escapes

    // The fields end before the checksum.
    FieldCursor fields(std::string_view(work, static_cast<std::size_t>(end)));
    std::string_view address;
    if (!fields.Next(address) || !ReadAddress(address, work[0], id, sw)) return syntax();
    if (!CheckFields(fields, id, sw)) return syntax();
    return errors.nmeaSyntaxErrors == 0 && errors.nmeaChecksumErrors == 0;
}

}  // namespace

bool ValidateSentence(const char* input, char* work, std::size_t workSize, SentenceIdentity& identity,
                      SentenceErrorCounts& errors, const ValidationSwitches& switches)
{
    // A null input becomes an empty view, which Validate counts as a syntax error.
    const std::size_t length = input == nullptr ? 0 : std::strlen(input);
    return ValidateSentence(std::string_view(input, length), work, workSize, identity, errors, switches);
}

bool ValidateSentence(std::string_view input, char* work, std::size_t workSize, SentenceIdentity& identity,
                      SentenceErrorCounts& errors, const ValidationSwitches& switches)
{
    try {
        return Validate(input.data(), input.size(), work, workSize, identity, errors, switches);
    } catch (const std::exception& e) {
        win::LogError("ValidateSentence", e.what());
    } catch (...) {
        win::LogError("ValidateSentence", "unknown error");
    }
    return false;
}

bool FillChecksum(const char* input, char* work, std::size_t workSize)
{
    if (input == nullptr || work == nullptr || workSize == 0) return false;
    std::size_t length = std::strlen(input);
    // Remembered because a line cut to the buffer might happen to end in "*hh", and its checksum
    // would then cover only part of the text.
    const bool fits = length < workSize;
    if (!fits) length = workSize - 1;
    CopyText(work, input, length);
    const int n = static_cast<int>(length);
    if (!fits || n < 8 || (work[0] != '$' && work[0] != '!')) return false;
    if (work[n - 3] != '*' || work[n - 2] != 'h' || work[n - 1] != 'h') return false;
    char digits[3];
    // The sum covers what lies between the start character and the '*', padded to two digits (7
    // gives "07"). Only the digits are copied, so the end mark in `work` stays.
    std::snprintf(digits, sizeof digits, "%02X", XorOf(work + 1, work + n - 3));
    work[n - 2] = digits[0];
    work[n - 1] = digits[1];
    return true;
}

}  // namespace korvan::sentences
