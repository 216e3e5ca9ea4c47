#pragma once
// Rule files (.nrl): forwarding rules carried from one installation to another, one
// "$PZRVNRL" record a line, CR LF after each written line; a line may end at CR, LF or CR LF
// when read.

#include <filesystem>
#include <string>

#include "apps/translators/transvik/Nmeamanager.h"

namespace korvan::transvik {

struct RuleFileResult {
    bool failed = false;      // the file could not be written or read
    std::string statusText;   // for the status line (logged when failed)
    int accepted = 0;
    int refused = 0;
};

// Writes rules first..last (list indexes, inclusive) to `file`, replacing it.
RuleFileResult ExportRules(const std::filesystem::path& file, const nmea_manager& manager, int first, int last);
// Appends every valid record of `file` to the rule list; the others are counted.
RuleFileResult ImportRules(const std::filesystem::path& file, nmea_manager& manager);

}  // namespace korvan::transvik
