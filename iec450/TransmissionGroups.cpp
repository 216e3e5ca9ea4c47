#include "iec450/TransmissionGroups.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "sentences/validation/SentenceTables.h"

namespace korvan::iec450 {

namespace {

constexpr std::array<std::string_view, 16> kGroupNames = {
    "MISC", "TGTD", "SATD", "NAVD", "VDRD", "RCOM", "TIME", "PROP",
    "USR1", "USR2", "USR3", "USR4", "USR5", "USR6", "USR7", "USR8"};

bool IsGroupPort(int32_t port) { return port >= kFirstGroupPort && port <= kLastGroupPort; }

// Formatter codes of a list of names (the codes are positions in the sentence check's table).
constexpr uint32_t Code(std::string_view name) { return sentences::FormatterCodeOf(name); }

constexpr size_t kCodes = sentences::kFormatterTable.size() + 1;

// A flag per formatter code for a list of names, built once.
using CodeSet = std::array<bool, kCodes>;
CodeSet MakeSet(std::initializer_list<std::string_view> names) {
    CodeSet set{};
    for (std::string_view n : names) set[Code(n)] = true;
    return set;
}

bool InSet(const CodeSet& set, uint32_t code) { return code != 0 && code < kCodes && set[code]; }

}  // namespace

std::string GroupNameOfPort(int32_t port) {
    if (!IsGroupPort(port)) return {};
    return std::string(kGroupNames[static_cast<size_t>(port - kFirstGroupPort)]);
}

std::string GroupAddressOfPort(int32_t port) {
    if (!IsGroupPort(port)) return {};
    return "239.192.0." + std::to_string(port - kFirstGroupPort + 1);
}

std::string GroupPortText(int32_t port) {
    if (IsGroupPort(port)) return std::to_string(port);
    if (port == kNoPort) return "99999";
    return "00000";
}

bool IsDataSentence(uint32_t code) {
    static const CodeSet kData = MakeSet({"DBT", "DPT", "DTM", "GBS", "GFA", "GGA", "GLL", "GNS", "GRS", "GSA", "GST",
                         "HBT", "HDG", "HDT", "MTW", "MWD", "MWV", "OSD", "RMA", "RMB", "RMC", "ROR",
                         "ROT", "RSA", "RSD", "THS", "VBW", "VDR", "VHW", "VLW", "VTG", "WAT", "ZDA"});
    return InSet(kData, code);
}

bool IsDataSentence(const nmea_message& message) { return IsDataSentence(message.info.formatterCode); }

bool IsMsmFormatter(uint32_t code) {
    static const CodeSet kMsm = MakeSet({"ABM", "ACA", "ACS", "BBM", "CBR", "DOR", "FIR", "LR1", "LR2", "LR3", "LRF",
                         "LRI", "MEB", "NRX", "TTD", "TUT", "TXT", "VDM", "VER", "ALC", "ALF"});
    return InSet(kMsm, code);
}

int SentenceDataClassOf(uint32_t code) {
    if (code == sentences::kProprietaryFormatterCode) return 8;
    if (code == 0 || code >= kCodes) return 0;
    struct ClassRow {
        int dataClass;
        std::initializer_list<std::string_view> names;
    };
    static const std::array<int, kCodes> kClassOfCode = [] {
        const ClassRow rows[] = {
        {1, {"DTM", "GBS", "GFA", "GGA", "GLL", "GNS", "GRS", "GSA", "GST", "GSV", "RMC", "VTG", "ZDA"}},
        {2, {"HDG", "HDT", "ROT", "THS"}},
        {3, {"VBW", "VDR", "VHW"}},
        {4, {"ABK", "ABM", "ACA", "ACS", "AIR", "BBM", "CBR", "LR1", "LR2", "LR3", "LRF", "LRI", "MEB",
             "SSD", "VDM", "VDO", "VSD"}},
        {5, {"OSD", "RSD", "TLB", "TLL", "TTD", "TTM"}},
        {6, {"CUR", "DBT", "DPT", "MTW", "MWD", "MWV", "VLW", "VPW"}},
        {7, {"ETL", "GEN", "PRC", "ROR", "RPM", "RSA", "TRC", "TRD", "XDR"}},
        {9, {"NRM", "NRX", "RMA", "RMB", "RTE", "WPL", "NSR", "RRT"}},
        };
        std::array<int, kCodes> classes{};
        for (const ClassRow& row : rows)
            for (std::string_view n : row.names) classes[Code(n)] = row.dataClass;
        return classes;
    }();
    return kClassOfCode[code];
}

int SentenceDataClassOf(const nmea_message& message) { return SentenceDataClassOf(message.info.formatterCode); }

}  // namespace korvan::iec450
