#pragma once
// The dictionary of S-57 object classes and attributes (codes, acronyms, names, value types
// and the texts of enumerated values), read from GDAL's S-57 tables: s57objectclasses.csv,
// s57attributes.csv and s57expectedinput.csv, and the producing agencies of s57agencies.csv.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ce {

struct ObjectClassInfo {
    int32_t code;
    std::string acronym;     // e.g. "DEPARE"
    std::string name;        // e.g. "Depth area"
    std::string primitives;  // e.g. "Line;Area;"
    // The codes of the class's attributes (its attribute sets A, B and C in order), each once,
    // of those the attribute table holds.
    std::vector<int32_t> attributes;
};

struct AttributeInfo {
    int32_t code;
    std::string acronym;  // e.g. "DRVAL1"
    std::string name;
    char type;            // 'E' enumerated, 'L' list, 'F' float, 'I' integer, 'A' coded text, 'S' free text
};

class Dictionary {
public:
    // Reads the three tables from `folder`; throws std::runtime_error when the class or
    // attribute table cannot be read (the enumeration texts are optional).
    static std::unique_ptr<Dictionary> load(const std::filesystem::path& folder);
    // The folder of the tables: S57_CSV or GDAL_DATA from the environment, else /usr/share/gdal.
    static std::filesystem::path defaultFolder();
    // The dictionary of the default folder, read once; null (and logged) when it cannot be read.
    static std::shared_ptr<const Dictionary> standard();

    const std::vector<ObjectClassInfo>& classes() const { return classes_; }
    const ObjectClassInfo* objectClass(int32_t code) const;
    const ObjectClassInfo* objectClassByAcronym(std::string_view acronym) const;
    const std::vector<AttributeInfo>& attributes() const { return attributes_; }
    const AttributeInfo* attribute(int32_t code) const;
    const AttributeInfo* attributeByAcronym(std::string_view acronym) const;
    // The text of an enumerated value; empty when unknown.
    std::string enumText(int32_t attributeCode, int32_t value) const;
    // The values of an enumerated or list attribute that have texts, ascending.
    std::vector<int32_t> enumValues(int32_t attributeCode) const;
    // The name of a producing agency by its code (s57agencies.csv); empty when unknown.
    std::string agencyName(int32_t code) const;
    // Its two-letter token (e.g. "US" for 550); empty when unknown.
    std::string agencyToken(int32_t code) const;

private:
    std::vector<ObjectClassInfo> classes_;
    std::vector<AttributeInfo> attributes_;
    std::map<std::pair<int32_t, int32_t>, std::string> enumTexts_;
    struct Agency {
        std::string token;
        std::string name;
    };
    std::map<int32_t, Agency> agencies_;
};

// Splits one line of a comma-separated table; fields may be quoted ("a, b"), with "" for a quote.
std::vector<std::string> splitCsvLine(std::string_view line);

}  // namespace ce
