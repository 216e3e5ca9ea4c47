/*
 * Reads colour lists from palette ini files and writes such lists as text. ReadPaletteFile checks
 * the scheme and section, cuts the list at the semicolons and hands each entry to
 * ParsePaletteEntry. One malformed flag collects over the whole list, so a bad list is logged once
 * and its entries still keep their places. FormatColourList produces entries the parser reads
 * back.
 */
#include "chartmanager/PaletteFile.h"

#include <cctype>
#include <charconv>

#include "platform/win/IniFile.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

namespace {

// A whole decimal number after leading blanks; -1 when there is none or text follows.
int32_t wholeOrMinusOne(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Text after the number, even a blank, makes the part invalid, as does a number too large for
    // 64 bits.
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return -1;
    // Reduced while still 64 bits wide: 256 becomes 0 and 300 becomes 44.
    return int32_t(v % 256);
}

}  // namespace

uint32_t ParsePaletteEntry(std::string_view entry, bool* malformed)
{
    std::string head(entry.substr(0, 4));
    for (char& c : head) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (head == "RGB(") {
        std::string_view body = entry.substr(4);
        if (!body.empty()) body.remove_suffix(1);  // the closing bracket
        int32_t parts[3] = {-1, -1, -1};
        for (int i = 0; i < 3; ++i) {
            // The third part also ends at a comma, so "RGB(1,2,3,4)" gives 1, 2 and 3 without
            // being malformed.
            const size_t cut = i < 2 ? body.find(',') : body.find_first_of(",)\r");
            parts[i] = wholeOrMinusOne(body.substr(0, cut));
            if (cut == std::string_view::npos) {
                body = {};
                // A part not reached keeps its -1: "RGB(1,2)" ends here with no third part and
                // comes out black and malformed.
                if (i < 2) break;
            } else {
                body.remove_prefix(cut + 1);
            }
        }
        if (parts[0] < 0 || parts[1] < 0 || parts[2] < 0) {
            if (malformed) *malformed = true;
            return 0;
        }
        // Red is the low byte: "RGB(1,2,3)" gives 0x030201.
        return uint32_t(parts[0]) | uint32_t(parts[1]) << 8 | uint32_t(parts[2]) << 16;
    }
    while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.front()))) entry.remove_prefix(1);
    // from_chars does not accept a "0x" prefix and would stop after the zero.
    if (entry.size() >= 2 && entry[0] == '0' && (entry[1] == 'x' || entry[1] == 'X')) entry.remove_prefix(2);
    uint32_t v = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), v, 16);
    // Set but never reset, so the caller must start it at false. "12G" sets it and still returns
    // 0x12.
    if (malformed && (ec != std::errc() || end != entry.data() + entry.size())) *malformed = true;
    return v;
}

int32_t ReadPaletteFile(int32_t scheme, std::string_view section, std::vector<tagCMColorEntry>& colours,
                        int32_t& startIndex, const std::filesystem::path& file)
{
    if (scheme < 0 || scheme >= kPaletteSchemes || file.empty()) return 0;
    const korvan::win::IniFile ini(file);
    // The number serves only as a switch: zero or a missing key means no list, and it is not
    // compared with the entries found.
    if (ini.ReadInteger(section, "Colors", 0) == 0) return 0;
    startIndex = ini.ReadInteger(section, "StartIndex", 0);
    // The whole list is read: a fixed read buffer would cut a long list in the middle of an entry.
    const std::string value = ini.ReadString(section, kSchemeKeys[size_t(scheme)], "");
    if (value.empty()) return 0;
    std::string_view rest = value;
    bool malformed = false;
    while (!rest.empty()) {
        const size_t cut = rest.find(';');
        const std::string_view entry = rest.substr(0, cut);
        // Skipping empty pieces makes ";;" act as one separator and allows a semicolon at the end.
        if (!entry.empty()) colours.emplace_back(ParsePaletteEntry(entry, &malformed), 0);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    if (malformed)
        korvan::win::LogError("ReadPaletteFile", file.string() + " [" + std::string(section) + "] " +
                                                     kSchemeKeys[size_t(scheme)] + ": malformed colours read as given");
    return int32_t(colours.size());
}

std::string FormatColourList(const std::vector<uint32_t>& colours)
{
    std::string out;
    // The highest byte is dropped; 0x030201 gives "RGB(1,2,3);".
    for (uint32_t c : colours)
        out += "RGB(" + std::to_string(c & 0xFF) + "," + std::to_string(c >> 8 & 0xFF) + "," + std::to_string(c >> 16 & 0xFF) + ");";
    return out;
}

}  // namespace korvan::chartmanager
