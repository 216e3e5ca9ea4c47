// One line of a chart database contents list or of the list of outdated S-57 cells.
#include "chartimport/S57Records.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "chartimport/ImportResults.h"
#include "platform/win/Com.h"

namespace korvan::chartimport {

namespace {

// The fields between the ";" separators, empty ones kept; the text after the last ";" is the
// last field.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    // Has no end condition because the search for ";" ends it: "a;b;" gives "a", "b" and a last
    // empty field, and an empty line gives one empty field.
    for (size_t from = 0;;) {
        const size_t at = line.find(';', from);
        fields.push_back(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return fields;
        from = at + 1;
    }
}

// A whole decimal number, or `otherwise`.
int32_t Decimal(std::string_view text, int32_t otherwise)
{
    // from_chars takes a minus sign but not a plus, so one leading "+" is dropped first: "+5"
    // reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters, so "12a" is not read as 12; a number too large for
    // int32_t sets the error and also gives the fallback.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : otherwise;
}

// "yyyymmdd" as an OLE date; the result code when the text is not one.
std::optional<double> EightDigitDate(std::string_view text, int32_t& result)
{
    if (text.size() != 8) {
        result = kContentsListFormatError;
        return std::nullopt;
    }
    win::DateTimeParts parts;
    // A part that is not a number becomes 0, which the range test below refuses together with real
    // zeros.
    parts.year = Decimal(text.substr(0, 4), 0);
    parts.month = Decimal(text.substr(4, 2), 0);
    parts.day = Decimal(text.substr(6, 2), 0);
    if (parts.year <= 0 || parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31) {
        result = kContentsListFormatError;
        return std::nullopt;
    }
    // The range test ignores month lengths: "20230230" passes it and is left for the encoder to
    // refuse.
    const std::optional<double> date = win::EncodeOleDate(parts);
    if (!date) result = kExceptionOccurred;  // a day the calendar does not have
    return date;
}

bool AppendDate(std::string& line, double date)
{
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(date);
    if (!parts) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d;", parts->year, parts->month, parts->day);
    line += text;
    return true;
}

}  // namespace

std::string S57_VerifyData::Format() const
{
    if (cellName.empty()) return {};
    std::string line = cellName + ";" + std::to_string(edition) + ";" + std::to_string(update) + ";";
    // A date that fails discards the whole line, so a partial record is never returned.
    if (!AppendDate(line, issueDate) || !AppendDate(line, updateDate)) return {};
    return line + std::to_string(baseEdition) + ";" + std::to_string(baseUpdate) + ";";
}

int32_t S57_VerifyData::Parse(std::string_view line)
{
    // The shortest line that can parse has 27 characters, such as "A;1;0;20240101;20240101;1;0",
    // so this turns away only hopeless input, with a code of its own.
    if (line.size() < 20) return kInvalidArgument;
    const std::vector<std::string_view> f = Fields(line);
    // A line as Format writes it splits into eight fields, the last one empty; fields past the
    // seventh are ignored.
    if (f.size() < 7) return kContentsListFormatError;
    if (f[0].empty()) return kContentsListFormatError;
    cellName = std::string(f[0]);
    extension = "000";
    // The fallback -1 lets one sign test catch both negative and unreadable numbers.
    edition = Decimal(f[1], -1);
    update = Decimal(f[2], -1);
    if (edition < 0 || update < 0) return kContentsListFormatError;
    int32_t result = kSuccess;
    const std::optional<double> issued = EightDigitDate(f[3], result);
    if (!issued) return result;
    issueDate = *issued;
    const std::optional<double> updated = EightDigitDate(f[4], result);
    if (!updated) return result;
    updateDate = *updated;
    baseEdition = Decimal(f[5], -1);
    baseUpdate = Decimal(f[6], -1);
    if (baseEdition < 0 || baseUpdate < 0) return kContentsListFormatError;
    return kSuccess;
}

std::string S57_OutdatedEntry::Format() const
{
    if (databaseName.empty() || cellName.empty()) return {};
    return databaseName + ";" + cellName + ";" + std::to_string(edition) + ";" + std::to_string(update) + ";" +
           std::to_string(seenEdition) + ";" + std::to_string(seenUpdate) + ";";
}

int32_t S57_OutdatedEntry::Parse(std::string_view line)
{
    if (line.size() < 10) return kInvalidArgument;
    const std::vector<std::string_view> f = Fields(line);
    // Both names are checked before anything is stored, so a refusal here leaves the entry
    // untouched.
    if (f.size() < 6 || f[0].empty() || f[1].empty()) return kOutdatedListFormatError;
    databaseName = std::string(f[0]);
    cellName = std::string(f[1]);
    edition = Decimal(f[2], -1);
    update = Decimal(f[3], -1);
    seenEdition = Decimal(f[4], -1);
    seenUpdate = Decimal(f[5], -1);
    // Tested after all four numbers are stored, so a refused entry already holds the new names and
    // possibly -1 values.
    if (edition < 0 || update < 0 || seenEdition < 0 || seenUpdate < 0) return kOutdatedListFormatError;
    return kSuccess;
}

}  // namespace korvan::chartimport
