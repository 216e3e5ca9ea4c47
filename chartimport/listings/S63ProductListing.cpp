// PRODUCTS.TXT.
#include "chartimport/listings/S63ProductListing.h"

#include <exception>
#include <optional>

#include "chartimport/ImportResults.h"
#include "chartimport/text/MediaText.h"
#include "chartimport/text/TextFields.h"
#include "chartimport/text/TextLines.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

// The five fields before these and the location after them make the 35 of a line: 5 + 29 + 1.
constexpr size_t kFieldsNotKept = 5 + 20 + 4;  // fields 6 to 34

bool IsSectionLine(std::string_view line) { return line == ":ENC" || line == ":ECS"; }

// Lines 1 to 4; the date of line 1 into `date`. kSuccess, kProductListInvalid or
// kExceptionOccurred (a day the calendar does not have).
int32_t ReadHeader(const std::vector<std::string>& lines, double& date, bool& full)
{
    const std::string_view dateLine = lines[0];
    // 20 characters reach just to the end of the minutes: ":DATE " fills 1-6, the day 7-14, the
    // hour 16-17 and the minute 19-20.
    if (dateLine.size() < 20 || Columns(dateLine, 1, 6) != ":DATE ") return kProductListInvalid;
    const auto [year, month, day] = DateParts(Columns(dateLine, 7, 8), {0, 0, 0});
    // An hour or minute that is no number becomes 0 and is accepted, while the fallback 0 for a
    // part of the day is rejected below.
    const int32_t hour = IntOr(Columns(dateLine, 16, 2), 0), minute = IntOr(Columns(dateLine, 19, 2), 0);
    if (year == 0 || month == 0 || day == 0 || month > 12 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59)
        return kProductListInvalid;
    const std::optional<double> calendar = CalendarDate(year, month, day);
    if (!calendar) return kExceptionOccurred;
    // The time is added as a fraction of a day: 18:30 is 1110 of 1440 minutes, about 0.77.
    date = *calendar + (hour * 60.0 + minute) / (24.0 * 60.0);

    const std::string_view versionLine = lines[1];
    if (versionLine.size() < 10 || Columns(versionLine, 1, 9) != ":VERSION ") return kProductListInvalid;
    const int32_t version = IntOr(versionLine.substr(9), -1);
    if (version != 1 && version != 2) return kProductListInvalid;

    const std::string_view content = lines[2];
    if (content.size() <= 12 || (content != ":CONTENT FULL" && content != ":CONTENT PARTIAL")) return kProductListInvalid;
    full = content == ":CONTENT FULL";

    if (lines[3].size() < 4 || !IsSectionLine(lines[3])) return kProductListInvalid;
    return kSuccess;
}

}  // namespace

// Edition 0 must pass, since IsCancelled needs it and the callers that count products test IsValid
// first.
bool S63_ProductEntry::IsValid() const
{
    return Trim(dataServerCode).size() == 2 && !cellName.empty() && edition >= 0 && update >= 0;
}

// Both conditions are needed: edition 0 without a replacing cell is not taken as cancelled.
bool S63_ProductEntry::IsCancelled() const { return edition == 0 && !replacements.empty(); }

int32_t S63_ProductEntry::Parse(std::string_view line, const std::string& code, bool foldSecondMedium)
{
    try {
        if (line.size() <= 64) return kProductListInvalid;
        dataServerCode = code;
        LineFields fields(line);
        std::string field;
        // More than four characters are asked for, so a bare ".000" is refused. "AB123456.000"
        // becomes "AB123456", the form in which cells are looked up in a database's contents.
        if (!fields.Next(",", field) || field.size() <= 4) return kProductListInvalid;
        cellName = ReplaceAll(FromMediaText(field), ".000", "");
        if (!fields.Next(",", field) || field.size() != 8) return kProductListInvalid;
        issueDateText = FromMediaText(field);
        if (!fields.Next(",", field)) return kProductListInvalid;
        // The fallback -1 marks a field that is no number and fails the line. -2 gets through, so
        // the product is stored and left to IsValid to exclude.
        const int32_t readEdition = IntOr(field, -1);
        if (readEdition < 0 && readEdition != -2) return kProductListInvalid;
        edition = readEdition;
        if (!fields.Next(",", field)) return kProductListInvalid;
        updateDateText = FromMediaText(field);
        if (!fields.Next(",", field)) return kProductListInvalid;
        // Unlike the edition, an unreadable update does not fail the line but counts as 0. A
        // negative one is kept and makes the product invalid.
        update = IntOr(field, 0);
        // These fields are read only to move on to the location, but each must be present, or the
        // line fails.
        for (size_t i = 0; i < kFieldsNotKept; ++i)
            if (!fields.Next(",", field)) return kProductListInvalid;
        if (!fields.Next(",", field)) return kProductListInvalid;
        location = FromMediaText(field);
        // "M2;B3" becomes "M1;B3", so the product then matches the entry of that set on the first
        // medium.
        if (foldSecondMedium) location = ReplaceAll(location, "M2;", "M1;");
        // Commas and semicolons both separate the replacing cells. Empty pieces are dropped,
        // because a trailing comma would otherwise make an edition 0 product look cancelled.
        while (fields.Next(",;", field))
            if (!field.empty()) replacements.push_back(FromMediaText(field));
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_ProductEntry::Parse", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63_ProductListing::Read(const std::filesystem::path& path, const std::string& code, bool foldSecondMedium)
{
    try {
        if (path.empty()) return kInvalidArgument;
        const std::optional<std::vector<std::string>> lines = ReadTextLines(path, LineEnds::CrLfAny);
        // The four header lines must exist before ReadHeader indexes them. A list with a header
        // and no products is accepted.
        if (!lines || lines->size() <= 3) return kProductListInvalid;
        if (const int32_t header = ReadHeader(*lines, listDate, contentFull); header != kSuccess) return header;
        int32_t result = kSuccess;
        for (size_t i = 4; i < lines->size(); ++i) {
            const std::string& line = (*lines)[i];
            if (line.size() >= 4 && IsSectionLine(line)) continue;
            S63_ProductEntry product;
            // A bad line does not stop the loop, and a good one after it does not reset the code.
            // With good, bad and good lines, two products are stored and the bad line's code is
            // returned.
            if (const int32_t parsed = product.Parse(line, code, foldSecondMedium); parsed != kSuccess) {
                result = parsed;
                continue;
            }
            // GetKey still sees the full product, since std::move is only a cast and the contents
            // move in the assignment, after the key was built.
            products[product.GetKey()] = std::move(product);
        }
        return result;
    } catch (const std::exception& e) {
        win::LogError("S63_ProductListing::Read", e.what());
        return kExceptionOccurred;
    }
}

S63_ProductEntry S63_ProductListing::Get(const std::string& key) const
{
    // A lookup with find leaves the map unchanged for an unknown key, where operator[] would
    // insert an empty product.
    const auto it = products.find(key);
    return it == products.end() ? S63_ProductEntry{} : it->second;
}

}  // namespace korvan::chartimport
