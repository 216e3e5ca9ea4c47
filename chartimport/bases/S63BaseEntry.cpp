// Installed-media records and their lines.
#include "chartimport/bases/S63BaseEntry.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "chartimport/ImportResults.h"
#include "chartimport/text/MediaText.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

// "yyyymmdd": the date, nullopt with `result` set to `ruleBroken` or kExceptionOccurred.
std::optional<double> EightDigitDate(std::string_view text, int32_t ruleBroken, int32_t& result)
{
    result = ruleBroken;
    if (text.size() != 8) return std::nullopt;
    const auto [year, month, day] = DateParts(text, {0, 0, 0});
    if (year == 0 || month == 0 || day == 0 || month > 12 || day > 31) return std::nullopt;
    const std::optional<double> date = CalendarDate(year, month, day);
    result = date ? kSuccess : kExceptionOccurred;
    return date;
}

}  // namespace

std::string S63_BaseEntry::GetKey() const
{
    if (dataServerCode.size() <= 1 || entryType.size() != 1 || exchangeSetNumber < 0 || exchangeSetNumber > 99)
        return "??B00";
    // "%02.2s%01.1s%02d": the code has two characters or more and the type one here.
    char number[4];
    std::snprintf(number, sizeof number, "%02d", exchangeSetNumber);
    return dataServerCode.substr(0, 2) + entryType + number;
}

bool S63_BaseEntry::IsValid() const
{
    return Trim(dataServerCode).size() == 2 && Trim(exchangeSetName).size() > 6 && exchangeSetNumber > 0 &&
           (entryType == "B" || entryType == "M");
}

std::string S63_BaseEntry::Format() const
{
    const std::optional<win::DateTimeParts> date = win::DecodeOleDate(issueDate);
    if (!date) return {};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", date->year, date->month, date->day);
    return ToMediaText(dataServerCode + "," + exchangeSetName + "," + digits + "," + entryType + "," +
                       std::to_string(exchangeSetNumber));
}

int32_t S63_BaseEntry::Parse(std::string_view line)
{
    try {
        if (line.size() < 23) return kInvalidArgument;
        LineFields fields(line);
        std::string field;
        if (!fields.Next(",", field) || field.size() != 2) return kInstalledBasesError;
        dataServerCode = FromMediaText(field);
        if (!fields.Next(",", field) || field.empty() || field.size() > 10) return kInstalledBasesError;
        exchangeSetName = FromMediaText(field);
        if (!fields.Next(",", field)) return kInstalledBasesError;
        int32_t result = kSuccess;
        const std::optional<double> date = EightDigitDate(field, kInstalledBasesError, result);
        if (!date) return result;
        issueDate = *date;
        if (!fields.Next(",", field) || (field != "B" && field != "M")) return kInstalledBasesError;
        entryType = field;
        const int32_t number = fields.Next(",", field) ? IntOr(field, -1) : -1;
        if (number == -1) return kInstalledBasesError;
        exchangeSetNumber = number;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_BaseEntry::Parse", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63_BaseEntry::ParseStatusLine(std::string_view line)
{
    try {
        if (line.size() < 25) return kInvalidArgument;
        LineFields fields(line);
        std::string field;
        if (!fields.Next(",", field) || field.size() < 2 || (field[0] != 'B' && field[0] != 'M')) return kStatusListInvalid;
        entryType = field.substr(0, 1);
        const int32_t number = IntOr(std::string_view(field).substr(1), -1);
        if (number < 1) return kStatusListInvalid;
        exchangeSetNumber = number;
        if (!fields.Next(",", field) || field.size() != 2) return kStatusListInvalid;
        dataServerCode = FromMediaText(field);
        if (!fields.Next(",", field) || field.empty() || field.size() > 10) return kStatusListInvalid;
        exchangeSetName = ReplaceAll(FromMediaText(field), "_", "-");
        if (!fields.Next(",'", field)) return kStatusListInvalid;
        std::string text(Trim(field));
        if (text.empty() || text == ",") {
            if (!fields.Next("'", field)) return kStatusListInvalid;
            text = std::string(Trim(field));
        }
        description = FromMediaText(text);
        if (!fields.Next(",'", field)) return kStatusListInvalid;
        if (field.empty() || field == ",")
            if (!fields.Next(",", field)) return kStatusListInvalid;
        int32_t result = kSuccess;
        const std::optional<double> date = EightDigitDate(field, kStatusListInvalid, result);
        if (!date) return result;
        issueDate = *date;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_BaseEntry::ParseStatusLine", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
