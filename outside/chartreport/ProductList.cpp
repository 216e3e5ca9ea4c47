/*
 * Parses an exchange set's product list into a map of cells. ReadProductList checks the four
 * header lines first and gives up on the whole file if one is wrong; after that it hands the lines
 * one by one to Product, where a failure costs just that line. Number, Degrees and
 * ParseCompactDate report bad text as an empty optional, so callers test the results instead of
 * catching exceptions.
 */
#include "outside/chartreport/ProductList.h"

#include <charconv>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextLines.h"

namespace korvan::chartreport {
namespace {

// The whole text must be a number: "12a", " 12" and "+12" give none, while "-5" is read, so
// callers check the sign where it matters.
std::optional<int> Number(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> Degrees(const std::string& text, double limit)
{
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The range is written as a negated test so that "nan", which std::stod accepts, fails as
    // well. The used count rejects trailing text such as "12.5N".
    if (used != text.size() || !(value >= -limit && value <= limit)) return std::nullopt;
    return value;
}

// Empty fields are kept so that positions stay fixed: "a,,b" gives three fields, and an empty line
// gives one empty field.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

bool IsSection(const std::string& line) { return line == ":ENC" || line == ":ECS"; }

// ":DATE yyyymmdd hh:mm"
std::optional<win::DateTimeParts> ListDate(const std::string& line)
{
    // The length test comes first because the fixed columns below reach index 19: date at 6 to 13,
    // hour at 15 and 16, colon at 17, minute at 18 and 19.
    if (line.size() < 20 || line.compare(0, 6, ":DATE ") != 0) return std::nullopt;
    auto date = ParseCompactDate(std::string_view(line).substr(6, 8));
    const auto hour = Number(std::string_view(line).substr(15, 2)), minute = Number(std::string_view(line).substr(18, 2));
    if (!date || !hour || !minute || *hour > 23 || *minute > 59 || line[17] != ':') return std::nullopt;
    date->hour = *hour;
    date->minute = *minute;
    return date;
}

std::optional<ProductEntry> Product(const std::string& line)
{
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 10 || f[0].size() <= 4) return std::nullopt;
    ProductEntry entry;
    entry.cellName = f[0];
    for (size_t at; (at = entry.cellName.find(".000")) != std::string::npos;) entry.cellName.erase(at, 4);
    entry.editionDate = ParseCompactDate(f[1]);
    const auto edition = Number(f[2]);
    // An empty update number means 0, whereas an empty edition makes the line fail.
    const auto update = f[4].empty() ? std::optional<int>(0) : Number(f[4]);
    if (entry.cellName.empty() || !entry.editionDate || !edition || *edition < 0 || !update || *update < 0) return std::nullopt;
    entry.edition = *edition;
    entry.update = *update;
    if (!f[3].empty()) {
        entry.updateDate = ParseCompactDate(f[3]);
        if (!entry.updateDate) return std::nullopt;
    }
    // Limits are optional: a bad value or south above north leaves them unset but keeps the
    // product. West may exceed east, as it does for a cell across the 180 degree meridian.
    const auto south = Degrees(f[6], 90), west = Degrees(f[7], 180), north = Degrees(f[8], 90), east = Degrees(f[9], 180);
    if (south && west && north && east && *south <= *north)
        entry.limits = ce::GeoRect{ce::geo::deg2nrm(*west), ce::geo::latDeg2nrm(*south), ce::geo::deg2nrm(*east), ce::geo::latDeg2nrm(*north)};
    return entry;
}

}  // namespace

std::optional<win::DateTimeParts> ParseCompactDate(std::string_view text)
{
    if (text.size() != 8) return std::nullopt;
    const auto year = Number(text.substr(0, 4)), month = Number(text.substr(4, 2)), day = Number(text.substr(6, 2));
    if (!year || !month || !day) return std::nullopt;
    win::DateTimeParts parts;
    parts.year = *year;
    parts.month = *month;
    parts.day = *day;
    // The encoding serves as the calendar check here; its value is not used.
    if (*year < 100 || !win::EncodeOleDate(parts)) return std::nullopt;
    return parts;
}

std::string ExchangeSetFolder(std::string_view encRoot)
{
    std::string folder(encRoot);
    // Both pieces are 9 characters long, the count that is erased. "D:/SET/ENC_ROOT" becomes
    // "D:/SET".
    for (const char* piece : {"/ENC_ROOT", "\\ENC_ROOT"})
        for (size_t at; (at = folder.find(piece)) != std::string::npos;) folder.erase(at, 9);
    return folder;
}

std::optional<ProductList> ReadProductList(const std::filesystem::path& file)
{
    const auto lines = win::ReadTextLines(file);
    if (!lines || lines->size() < 4) return std::nullopt;
    const std::vector<std::string>& l = *lines;
    const auto date = ListDate(l[0]);
    const bool version = l[1].size() >= 10 && l[1].compare(0, 9, ":VERSION ") == 0 && (l[1].substr(9) == "1" || l[1].substr(9) == "2");
    if (!date || !version || (l[2] != ":CONTENT FULL" && l[2] != ":CONTENT PARTIAL") || !IsSection(l[3])) return std::nullopt;
    ProductList list;
    list.listDate = *date;
    list.contentFull = l[2] == ":CONTENT FULL";
    for (size_t n = 4; n < l.size(); ++n) {
        if (IsSection(l[n])) continue;
        // The map copies the name as its key before the entry is moved in, so reading the name
        // from the same entry is well defined.
        if (auto entry = Product(l[n])) list.products[entry->cellName] = std::move(*entry);
    }
    return list;
}

}  // namespace korvan::chartreport
