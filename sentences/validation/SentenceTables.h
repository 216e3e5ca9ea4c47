#pragma once
// The IEC 61162-1 talker and sentence formatter tables of the sentence check.
//
// A talker's code is its 1-based position in the talker table (65 entries), a formatter's
// code its 1-based position in the formatter table (117 entries). The codes are stored and
// compared outside the check (the 450 receiver's queues and sentence groups are keyed by
// them), so the order of both tables is fixed and not alphabetical.

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

namespace korvan::sentences {

inline constexpr std::uint32_t kQueryFormatterCode = 777;
inline constexpr std::uint32_t kProprietaryFormatterCode = 888;
inline constexpr std::int32_t kProprietaryTalkerCode = 888;

inline constexpr std::array<std::string_view, 65> kTalkerTable = {
    "AG", "AP", "AI", "BI", "BN", "CD", "CR", "CS", "CT", "CV", "CX", "DF", "DU",
    "EC", "EI", "EP", "ER", "FD", "FE", "FR", "FS", "GA", "GP", "GL", "GN", "HC",
    "HE", "HF", "HN", "HD", "HS", "II", "IN", "LC", "NL", "RA", "RC", "SD", "SG",
    "SN", "SS", "TI", "UP", "U0", "U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8",
    "U9", "VD", "VM", "VW", "VR", "WD", "WL", "YX", "ZA", "ZC", "ZQ", "ZV", "WI"};

struct FormatterEntry {
    char start;             // '$' parametric, '!' encapsulation
    std::string_view name;  // three characters
};

inline constexpr std::array<FormatterEntry, 117> kFormatterTable = {{
    {'$', "AAM"}, {'$', "ABK"}, {'!', "ABM"}, {'$', "ACA"}, {'$', "ACK"}, {'$', "ACS"},
    {'$', "AIR"}, {'$', "AKD"}, {'$', "ALA"}, {'$', "ALR"}, {'$', "APB"}, {'!', "BBM"},
    {'$', "BEC"}, {'$', "BOD"}, {'$', "BWC"}, {'$', "BWR"}, {'$', "BWW"}, {'$', "CBR"},
    {'$', "CUR"}, {'$', "DBT"}, {'$', "DDC"}, {'$', "DOR"}, {'$', "DPT"}, {'$', "DSC"},
    {'$', "DSE"}, {'$', "DTM"}, {'$', "ETL"}, {'$', "EVE"}, {'$', "FIR"}, {'$', "FSI"},
    {'$', "GBS"}, {'$', "GEN"}, {'$', "GFA"}, {'$', "GGA"}, {'$', "GLL"}, {'$', "GNS"},
    {'$', "GRS"}, {'$', "GSA"}, {'$', "GST"}, {'$', "GSV"}, {'$', "HBT"}, {'$', "HDG"},
    {'$', "HDT"}, {'$', "HMR"}, {'$', "HMS"}, {'$', "HSC"}, {'$', "HSS"}, {'$', "HTC"},
    {'$', "HTD"}, {'$', "LR1"}, {'$', "LR2"}, {'$', "LR3"}, {'$', "LRF"}, {'$', "LRI"},
    {'!', "MEB"}, {'$', "MSK"}, {'$', "MSS"}, {'$', "MTW"}, {'$', "MWD"}, {'$', "MWV"},
    {'$', "NAK"}, {'$', "NRM"}, {'$', "NRX"}, {'$', "OSD"}, {'$', "POS"}, {'$', "PRC"},
    {'$', "RMA"}, {'$', "RMB"}, {'$', "RMC"}, {'$', "ROR"}, {'$', "ROT"}, {'$', "RPM"},
    {'$', "RSA"}, {'$', "RSD"}, {'$', "RTE"}, {'$', "SFI"}, {'$', "SSD"}, {'$', "STN"},
    {'$', "THS"}, {'$', "TLB"}, {'$', "TLL"}, {'$', "TRC"}, {'$', "TRD"}, {'!', "TTD"},
    {'$', "TTM"}, {'$', "TUT"}, {'$', "TXT"}, {'$', "UID"}, {'$', "VBW"}, {'!', "VDM"},
    {'!', "VDO"}, {'$', "VDR"}, {'$', "VER"}, {'$', "VHW"}, {'$', "VLW"}, {'$', "VPW"},
    {'$', "VSD"}, {'$', "VTG"}, {'$', "WAT"}, {'$', "WCV"}, {'$', "WNC"}, {'$', "WPL"},
    {'$', "XDR"}, {'$', "XTE"}, {'$', "XTR"}, {'$', "ZDA"}, {'$', "ZDL"}, {'$', "ZFO"},
    {'$', "ZTG"}, {'$', "ACN"}, {'$', "ALC"}, {'$', "ALF"}, {'$', "ARC"}, {'$', "NSR"},
    {'$', "RRT"}, {'!', "ABB"}, {'!', "ASM"},
}};

namespace detail {
// Every entry filled, of its width, and no entry twice: a dropped or doubled name would shift
// every code after it.
template <typename Table, typename NameOf>
constexpr bool EntriesWellFormed(const Table& table, std::size_t width, NameOf name)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (name(table[i]).size() != width) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (name(table[i]) == name(table[j])) return false;
        }
    }
    return true;
}
// A name of up to four characters as one number, so that the lookups below compare numbers
// (every received sentence is looked up in both tables).
constexpr std::uint32_t PackName(std::string_view name)
{
    std::uint32_t key = 0;
    for (const char c : name) key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

template <typename Table, typename NameOf>
constexpr auto PackedNames(const Table& table, NameOf name)
{
    std::array<std::uint32_t, std::tuple_size_v<Table>> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = PackName(name(table[i]));
    return keys;
}

inline constexpr auto kTalkerKeys = PackedNames(kTalkerTable, [](std::string_view t) { return t; });
inline constexpr auto kFormatterKeys = PackedNames(kFormatterTable, [](const FormatterEntry& f) { return f.name; });

// Names of capital letters only are found by their place in the alphabet: the position of such
// a name among all names of its length (AA.. or AAA..), or -1 for a name with another character.
constexpr int LetterIndex(std::string_view name)
{
    int index = 0;
    for (const char c : name) {
        if (c < 'A' || c > 'Z') return -1;
        index = index * 26 + (c - 'A');
    }
    return index;
}
template <std::size_t Size, typename Table, typename NameOf>
constexpr auto LetterCodes(const Table& table, NameOf name)
{
    static_assert(std::tuple_size_v<Table> < 256);
    std::array<std::uint8_t, Size> codes{};
    for (std::size_t i = 0; i < std::tuple_size_v<Table>; ++i) {
        const int at = LetterIndex(name(table[i]));
        if (at >= 0) codes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(i + 1);
    }
    return codes;
}
inline constexpr auto kTalkerCodes = LetterCodes<26 * 26>(kTalkerTable, [](std::string_view t) { return t; });
inline constexpr auto kFormatterCodes =
    LetterCodes<26 * 26 * 26>(kFormatterTable, [](const FormatterEntry& f) { return f.name; });
}  // namespace detail

static_assert(detail::EntriesWellFormed(kTalkerTable, 2, [](std::string_view t) { return t; }));
static_assert(detail::EntriesWellFormed(kFormatterTable, 3, [](const FormatterEntry& f) { return f.name; }));
static_assert(kTalkerTable[29] == "HD" && kTalkerTable[64] == "WI");
static_assert(kFormatterTable[89].name == "VDM" && kFormatterTable[116].name == "ASM");

// 888 for "P"; for two characters their code in the talker table, or 0; 0 for any other
// length.
constexpr std::int32_t TalkerCodeOf(std::string_view talker)
{
    if (talker == "P") return kProprietaryTalkerCode;
    if (talker.size() != 2) return 0;
    if (const int at = detail::LetterIndex(talker); at >= 0) return detail::kTalkerCodes[static_cast<std::size_t>(at)];
    const std::uint32_t key = detail::PackName(talker);
    for (std::size_t i = 0; i < detail::kTalkerKeys.size(); ++i) {
        if (detail::kTalkerKeys[i] == key) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

// For three characters their code in the formatter table whatever the entry's start
// character, or 0; 0 for any other length.
constexpr std::uint32_t FormatterCodeOf(std::string_view formatter)
{
    if (formatter.size() != 3) return 0;
    if (const int at = detail::LetterIndex(formatter); at >= 0)
        return detail::kFormatterCodes[static_cast<std::size_t>(at)];
    const std::uint32_t key = detail::PackName(formatter);
    for (std::size_t i = 0; i < detail::kFormatterKeys.size(); ++i) {
        if (detail::kFormatterKeys[i] == key) return static_cast<std::uint32_t>(i + 1);
    }
    return 0;
}

// The code of the entry with this start character and formatter, or 0: a formatter that the
// table lists with the other start character is not found ("$AIVDM" has code 0).
constexpr std::uint32_t FormatterCodeOf(char start, std::string_view formatter)
{
    const std::uint32_t code = FormatterCodeOf(formatter);
    if (code == 0 || kFormatterTable[code - 1].start != start) return 0;
    return code;
}

// The three formatter characters of a table code, or empty.
constexpr std::string_view FormatterNameOf(std::uint32_t code)
{
    if (code == 0 || code > kFormatterTable.size()) return {};
    return kFormatterTable[code - 1].name;
}

// Null-safe forms for callers holding C texts: a null text gives 0.
std::int32_t TalkerCodeOf(const char* talker);
std::uint32_t FormatterCodeOf(const char* formatter);

}  // namespace korvan::sentences
