/*
 * Turns a numeric sentence kind code into its display name through a constant table indexed by
 * that code.
 */
#include "core/settings/SentenceKindNames.h"

#include <array>
#include <cstddef>

namespace korvan::core {

namespace {

// Position is the code, so inserting or reordering entries renames later codes. Names repeat (RMC
// is both 3 and 11), so a name cannot identify its code.
constexpr std::array<std::string_view, kSentenceKindCodes> kKindNames = {
    "GNS",   "GGA",   "GLL",   "RMC",   "VDO",    "2000",  "",      "DNCNx", "WPL",   "TTM",
    "VTG",   "RMC",   "OSD",   "VDO",   "2000",   "ALF",   "PRTNS", "Digi",  "ALR",   "RSD",
    "HDT",   "OSD",   "VHW",   "VDO",   "THS",    "2000",  "AP80",  "PRHO",  "POxxx", "AIxxx",
    "DPT",   "DBT",   "2000",  "",      "Curr",   "Flir",  "PZRVP", "NRX",   "2025",  "MWV",
    "VHW",   "OSD",   "VBW",   "2000",  "",       "SEM200", "5500", "Rcu18", "Hatte", "- - -",
    "TTD",   "PRRxx", "PNAX",  "PKME",  "PGIST",  "PBRVxx", "3000", "PFEC",
};

}  // namespace

std::string_view SentenceKindName(int code) {
    // The range test comes before the cast, which would turn -1 into a huge index.
    return code >= 0 && code < kSentenceKindCodes ? kKindNames[static_cast<std::size_t>(code)] : std::string_view{};
}

}  // namespace korvan::core
