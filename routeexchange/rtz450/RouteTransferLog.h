#pragma once
// The route transfer log, "Log/rtz_transfer.log" in the program folder: one line per event worth
// keeping, the local time "dd.mm.yy hh:nn", a blank and the text, each line ended by CR LF. Lines
// are only appended, except by the daily shortening, which keeps the newest half of the
// configured number of lines and replaces the file in one step.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::routeexchange {

// "dd.mm.yy hh:nn text" of the local time `now`, without the line end.
std::string RouteTransferLogLine(std::string_view text, std::time_t now);

// Appends one line and its CR LF, creating the file; false when it cannot be opened.
bool AppendRouteTransferLog(const std::filesystem::path& file, std::string_view line);

// The file's lines without their line ends; false with the reason when it cannot be read.
bool ReadRouteTransferLog(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error);

// Shortens a log of `maxLines` lines or more to its newest maxLines / 2 lines. `kept` is that
// number after a shortening and -1 when the log was left as it was (missing or short). False
// with "Error MCE-504: ..." when the log cannot be read or "Error MCE-505: ..." when the
// shortened log cannot be written (the old one then stays whole).
bool TruncateRouteTransferLog(const std::filesystem::path& file, int maxLines, int& kept, std::string& error);

}  // namespace korvan::routeexchange
