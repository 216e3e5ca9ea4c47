#pragma once
// Transvik's self-tests: typed IEC 61162-450 lines run through the reception as a datagram of
// the MISC group, and JSON test scripts whose cases are checked with the same tag-block,
// sentence and content checks as received input. "*hh" in a test text stands for the checksum
// that belongs there and is filled in first.

#include <string>
#include <vector>

#include "apps/translators/transvik/Nmeamanager.h"

namespace korvan::transvik {

// The tag-block text `block` (without backslashes), 6-78 characters ending in "*hh", with its
// checksum filled in; false (and the text unchanged) otherwise.
bool FillTagBlockChecksum(const std::string& block, std::string& out);
// The tag-block prefix of `line`, each block between backslashes with its placeholder filled;
// false for a line that does not start with a backslash, has an empty block or an odd number
// of backslashes.
bool FillTagBlockChecksums(const std::string& line, std::string& out);
// The line with the placeholders of its tag blocks and of its sentence filled.
std::string FillLineChecksums(const std::string& line);

// Runs the typed text as one datagram of input group slot 0 (MISC) and appends the results:
// what output queue 0 then holds and what was rejected.
void ProcessManualInput(const std::string& text, nmea_manager& manager, std::vector<std::string>& output);

struct ScriptRunResult {
    int passed = 0;
    int failed = 0;
};
// Runs a test script (JSON text) and appends its report. Throws Json::Exception for a script
// whose values have the wrong types.
ScriptRunResult RunTestScript(const std::string& fileName, const std::string& json, nmea_manager& manager,
                              std::vector<std::string>& output);

}  // namespace korvan::transvik
