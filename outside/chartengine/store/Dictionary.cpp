/*
 * Turns comma-separated tables into an in-memory dictionary and answers lookups on it. Loading
 * takes the attributes first, because class rows name their attributes by acronym and need those
 * codes, and adds the overlay entries last, so that entries from the tables win. After that the
 * lookups only read, and give null or an empty result for something unknown. The pointers they
 * return lead into the dictionary's own vectors, so a caller must keep the dictionary alive while
 * using them.
 */
#include "outside/chartengine/store/Dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <map>
#include <string_view>
#include <stdexcept>

#include "platform/win/Trace.h"

namespace ce {

namespace {

// Rows of a table after its header line; throws when the file cannot be read.
std::vector<std::vector<std::string>> readTable(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a Windows line end in place; it would stay in the last field
        // and make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header || line.empty()) {
            header = false;
            continue;
        }
        rows.push_back(splitCsvLine(line));
    }
    return rows;
}

// Text without a leading number gives 0 and whatever follows the digits is ignored, so a malformed
// code raises no error.
int32_t toInt(const std::string& s) { return int32_t(std::strtol(s.c_str(), nullptr, 10)); }

template <class T>
const T* findBy(const std::vector<T>& items, auto pred)
{
    const auto it = std::find_if(items.begin(), items.end(), pred);
    return it == items.end() ? nullptr : &*it;
}

}  // namespace

std::vector<std::string> splitCsvLine(std::string_view line)
{
    // One field exists from the start, so back() is valid at once: an empty line gives one empty
    // field, and "a,," gives three.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Tested before the closing quote, or a doubled quote would end the field early: "a
            // ""b"", c" in quotes becomes the single field a "b", c.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

namespace {

// The Admiralty Information Overlay's notice classes and its attribute of the cells a notice
// affects, which GDAL's tables lack: kept so that an import keeps the notices whole.
const AttributeInfo kOverlayAttribute{22284, "ENCAFF", "ENC cells affected", 'S'};
const struct {
    int32_t code;
    const char* acronym;
    const char* name;
} kOverlayClasses[] = {
    {21384, "AIOINF", "AIO no information"},
    {21385, "AIOTMP", "AIO temporary notice"},
    {21386, "AIOPRE", "AIO preliminary notice"},
};
constexpr const char* kOverlayClassAttributes[] = {"OBJNAM", "NOBJNM", "INFORM", "NINFOM", "PICREP", "TXTDSC", "NTXTDS",
                                                   "DATSTA", "DATEND", "RECDAT", "SORDAT", "SCAMIN", "ENCAFF"};

}  // namespace

// The tables are GDAL's s57objectclasses.csv, s57attributes.csv and s57expectedinput.csv, and
// beside them the overlay's notice classes 21384-21386 with their attribute ENCAFF (22284).
std::unique_ptr<Dictionary> Dictionary::load(const std::filesystem::path& folder)
{
    auto d = std::make_unique<Dictionary>();
    for (const auto& row : readTable(folder / "s57attributes.csv")) {
        if (row.size() < 4) continue;
        d->attributes_.push_back({toInt(row[0]), row[2], row[1], row[3].empty() ? '?' : row[3][0]});
    }
    // For a repeated acronym the first row wins, as emplace does not overwrite.
    std::map<std::string, int32_t, std::less<>> attributeCodes;
    for (const AttributeInfo& a : d->attributes_) attributeCodes.emplace(a.acronym, a.code);
    for (const auto& row : readTable(folder / "s57objectclasses.csv")) {
        if (row.size() < 8) continue;
        ObjectClassInfo c{toInt(row[0]), row[2], row[1], row[7], {}};
        for (size_t set = 3; set <= 5; ++set) {
            const std::string_view list = row[set];
            for (size_t from = 0; from < list.size();) {
                // The last entry may lack its semicolon: find then gives npos and min cuts it to
                // the list's size. For "DRVAL1;DRVAL2;" the entries are [0, 6) and [7, 13), and
                // from = 14 ends the loop.
                const size_t end = std::min(list.find(';', from), list.size());
                const auto a = attributeCodes.find(list.substr(from, end - from));
                // Acronyms the attribute table lacks are dropped, and one named in several sets
                // keeps its first place.
                if (a != attributeCodes.end() && std::find(c.attributes.begin(), c.attributes.end(), a->second) == c.attributes.end())
                    c.attributes.push_back(a->second);
                from = end + 1;
            }
        }
        d->classes_.push_back(std::move(c));
    }
    // Checked before the overlay entries are added, since they would make empty tables look
    // filled.
    if (d->classes_.empty() || d->attributes_.empty())
        throw std::runtime_error("no S-57 classes or attributes in " + folder.string());
    const auto expected = folder / "s57expectedinput.csv";
    if (std::filesystem::exists(expected)) {
        for (const auto& row : readTable(expected))
            if (row.size() >= 3) d->enumTexts_[{toInt(row[0]), toInt(row[1])}] = row[2];
    }
    // Agency names hold commas and are not quoted: the name is everything after the third field.
    std::ifstream agencies(folder / "s57agencies.csv");
    for (std::string line; std::getline(agencies, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The first field is unused: "x,US,550,Survey, Coast" has commas at 1, 4 and 8, giving
        // token "US", code 550 and name "Survey, Coast". All three positions need testing below,
        // because npos + 1 wraps to 0: with a single comma b is npos, yet c finds that comma
        // again.
        const size_t a = line.find(','), b = line.find(',', a + 1), c = line.find(',', b + 1);
        if (a == std::string::npos || b == std::string::npos || c == std::string::npos) continue;
        d->agencies_[toInt(line.substr(b + 1, c - b - 1))] = {line.substr(a + 1, b - a - 1), line.substr(c + 1)};
    }
    // The overlay's classes and attribute, where the tables lack them.
    if (!d->attribute(kOverlayAttribute.code)) d->attributes_.push_back(kOverlayAttribute);
    // Collected after ENCAFF is sure to be in the attribute list, so that the overlay classes get
    // it too; acronyms not found are left out.
    std::vector<int32_t> overlayAttributes;
    for (const char* acronym : kOverlayClassAttributes)
        if (const AttributeInfo* a = d->attributeByAcronym(acronym)) overlayAttributes.push_back(a->code);
    for (const auto& c : kOverlayClasses)
        if (!d->objectClass(c.code)) d->classes_.push_back({c.code, c.acronym, c.name, "Point;Line;Area;", overlayAttributes});
    return d;
}

std::filesystem::path Dictionary::defaultFolder()
{
    for (const char* var : {"S57_CSV", "GDAL_DATA"}) {
        const char* value = std::getenv(var);
        // A variable counts only when its folder holds the class table, so one pointing elsewhere
        // falls through to the next. The final fallback is not checked here; load throws if it has
        // no tables.
        if (value && *value && std::filesystem::exists(std::filesystem::path(value) / "s57objectclasses.csv"))
            return value;
    }
    return "/usr/share/gdal";
}

std::shared_ptr<const Dictionary> Dictionary::standard()
{
    static std::once_flag once;
    static std::shared_ptr<const Dictionary> dictionary;
    // The exception is caught inside the call, so a failed load also counts as done: the result
    // stays null for the life of the process and later calls do not try again.
    std::call_once(once, [] {
        try {
            dictionary = load(defaultFolder());
        } catch (const std::exception& e) {
            korvan::win::LogError("Dictionary::standard", e.what());
        }
    });
    return dictionary;
}

const ObjectClassInfo* Dictionary::objectClass(int32_t code) const
{
    return findBy(classes_, [&](const ObjectClassInfo& c) { return c.code == code; });
}

const ObjectClassInfo* Dictionary::objectClassByAcronym(std::string_view acronym) const
{
    return findBy(classes_, [&](const ObjectClassInfo& c) { return c.acronym == acronym; });
}

const AttributeInfo* Dictionary::attribute(int32_t code) const
{
    return findBy(attributes_, [&](const AttributeInfo& a) { return a.code == code; });
}

const AttributeInfo* Dictionary::attributeByAcronym(std::string_view acronym) const
{
    return findBy(attributes_, [&](const AttributeInfo& a) { return a.acronym == acronym; });
}

std::string Dictionary::enumText(int32_t attributeCode, int32_t value) const
{
    const auto it = enumTexts_.find({attributeCode, value});
    return it == enumTexts_.end() ? std::string() : it->second;
}

std::vector<int32_t> Dictionary::enumValues(int32_t attributeCode) const
{
    std::vector<int32_t> out;
    // Keys sort by attribute and then value, so the smallest possible value finds the attribute's
    // first entry. With keys {1,2}, {1,5} and {2,1}, attribute 1 yields 2 and 5 and stops at
    // {2,1}.
    for (auto it = enumTexts_.lower_bound({attributeCode, INT32_MIN}); it != enumTexts_.end() && it->first.first == attributeCode; ++it)
        out.push_back(it->first.second);
    return out;
}

std::string Dictionary::agencyName(int32_t code) const
{
    const auto it = agencies_.find(code);
    return it == agencies_.end() ? std::string() : it->second.name;
}

std::string Dictionary::agencyToken(int32_t code) const
{
    const auto it = agencies_.find(code);
    return it == agencies_.end() ? std::string() : it->second.token;
}

}  // namespace ce
