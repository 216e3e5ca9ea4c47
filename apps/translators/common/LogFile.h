#pragma once
// The log file of a translator (Transvik.log, Verdalix.log in the program folder): one line
// per logged status text, "dd.mm.yy hh:nn" in local time, a blank and the text, ending in
// CR LF; cut to its last half when it reaches its line limit.

#include <filesystem>
#include <string>
#include <vector>

#include "apps/translators/common/TranslatorStatus.h"

namespace korvan::translators {

// Appends one line; a file that cannot be opened loses the line without a report.
void AppendLogLine(const std::filesystem::path& file, const std::string& text);

// When the file holds `maxLines` lines or more, keeps its last maxLines / 2 and logs "Log file
// shortened to %d lines" through `status`. A missing file is fine. Failures are logged through
// `status` ("Error QVE-504: %s" reading, "Error QVE-505: %s" writing) and give false.
bool TrimLogFile(const std::filesystem::path& file, int maxLines, TranslatorStatus& status);

// The file's lines without their line ends.
bool ReadLogLines(const std::filesystem::path& file, std::vector<std::string>& lines);

}  // namespace korvan::translators
