/*
 * Turns semicolon-separated text files into tables of Variant rows held in memory. Both readers
 * pass ReadRecords a field count and a lambda; it trims and splits each line, and the lambda
 * checks every field before it fills the row. A refused line therefore adds no row and reading
 * goes on with the next. A file that does not open gives a table without rows but with its field
 * count set, so field numbers can still be checked against it.
 */
#include "outside/croutes/EngineData.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"

namespace korvan::croutes {
namespace {

std::vector<std::string> Split(const std::string& line, char by)
{
    // std::getline yields no last field when the line ends in the separator, so that one is added
    // by hand: "a;b;" gives "a", "b" and an empty third field. An empty line gives no fields.
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, by)) out.push_back(field);
    if (!line.empty() && line.back() == by) out.emplace_back();
    return out;
}

std::string Trim(std::string s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool Number(const std::string& text, double& out)
{
    // std::from_chars skips no leading blanks, hence the trim. It also stops quietly at the first
    // character it cannot use, so `end` must reach the end of the text: "12m" is refused, not read
    // as 12.
    const std::string t = Trim(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty();
}

bool Whole(const std::string& text, int32_t& out)
{
    const std::string t = Trim(text);
    // A decimal point is refused too, as "3.0" stops after the 3, and a value beyond 32 bits comes
    // back as an error in `ec`.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty();
}

// Written as comparisons that must hold, so a NaN, which std::from_chars can read from text, is
// refused as well.
bool Position(double lat, double lon) { return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180; }

// Reads the file's records with `parse`; logs the lines it refused once.
template <typename Parse>
TableRecords ReadRecords(const std::filesystem::path& file, int32_t fields, Parse parse)
{
    TableRecords records;
    records.fieldCount = fields;
    std::ifstream in(file);
    if (!in) return records;
    std::string line;
    int number = 0, refused = 0, first = 0;
    while (std::getline(in, line)) {
        // Comment and blank lines count too, so the number logged is the line's place in the file.
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t.front() == '#') continue;
        // The row has its full width before parsing, which lets the lambdas assign by field
        // number.
        std::vector<Variant> row(static_cast<std::size_t>(fields));
        if (parse(Split(t, ';'), row)) {
            records.rows.push_back(std::move(row));
        } else if (refused++ == 0) {
            first = number;
        }
    }
    if (refused > 0)
        korvan::win::LogError("route engine data", file.filename().string() + ": " + std::to_string(refused) +
                                                        " line(s) left out that do not read, the first line " +
                                                        std::to_string(first));
    return records;
}

}  // namespace

TableRecords ReadPorts(const std::filesystem::path& file)
{
    return ReadRecords(file, kPortFields, [](const std::vector<std::string>& f, std::vector<Variant>& row) {
        double lat = 0, lon = 0, depth = 0;
        int32_t size = 0, flags = 0;
        // The count is tested first because the later tests index up to f[6]. Only the web and
        // email fields may be missing; they then become empty text.
        if (f.size() < 7 || f.size() > 9 || Trim(f[0]).empty() || !Number(f[2], lat) || !Number(f[3], lon) ||
            !Position(lat, lon) || !Number(f[4], depth) || depth < 0 || !Whole(f[5], size) || !Whole(f[6], flags))
            return false;
        row[kPortName] = Trim(f[0]);
        row[kPortCountry] = Trim(f[1]);
        row[kPortLatitude] = lat;
        row[kPortLongitude] = lon;
        row[kPortMaxDepth] = depth;
        row[kPortSize] = size;
        row[kPortFlags] = flags;
        row[kPortWeb] = f.size() > 7 ? Trim(f[7]) : std::string();
        row[kPortEmail] = f.size() > 8 ? Trim(f[8]) : std::string();
        return true;
    });
}

TableRecords ReadPassages(const std::filesystem::path& file)
{
    return ReadRecords(file, kPassageFields, [](const std::vector<std::string>& f, std::vector<Variant>& row) {
        int32_t closed = 0;
        if (f.size() != 3 || Trim(f[0]).empty() || !Whole(f[1], closed)) return false;
        std::istringstream in(f[2]);
        std::vector<int32_t> outline;
        std::string a, b;
        while (in >> a) {
            double lat = 0, lon = 0;
            // Tokens are taken in pairs, so an odd count or one bad coordinate refuses the whole
            // passage, not just the point.
            if (!(in >> b) || !Number(a, lat) || !Number(b, lon) || !Position(lat, lon)) return false;
            // The file has latitude first, the stored outline longitude first.
            outline.push_back(ce::geo::deg2nrm(lon));
            outline.push_back(ce::geo::deg2nrm(lat));
        }
        // Six integers are three points, the fewest that can enclose an area.
        if (outline.size() < 6) return false;
        row[kPassageName] = Trim(f[0]);
        row[kPassageClosed] = closed;
        row[kPassageOutline] = std::move(outline);
        return true;
    });
}

}  // namespace korvan::croutes
