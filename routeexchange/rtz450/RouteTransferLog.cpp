/*
 * Formats, appends, reads back and shortens a plain text log file. No file stays open between
 * calls: a caller builds a line with RouteTransferLogLine and hands it to AppendRouteTransferLog,
 * while TruncateRouteTransferLog reads the whole file through ReadRouteTransferLog before it
 * replaces it.
 */
#include "routeexchange/rtz450/RouteTransferLog.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/win/AtomicWrite.h"
#include "platform/win/LogStamp.h"

namespace korvan::routeexchange {

std::string RouteTransferLogLine(std::string_view text, std::time_t now) {
    return win::LogStamp(now) + " " + std::string(text);
}

bool AppendRouteTransferLog(const std::filesystem::path& file, std::string_view line) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << line << "\r\n";
    // Flushing before the result is taken makes a failed write give false too, not just a failed
    // open.
    return static_cast<bool>(out.flush());
}

bool ReadRouteTransferLog(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error) {
    lines.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Cannot open " + file.string();
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        // Binary mode leaves the CR of a CR LF end in the line; kept, it would be written back by
        // the shortening as CR CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (in.bad()) {
        error = "Cannot read " + file.string();
        return false;
    }
    return true;
}

bool TruncateRouteTransferLog(const std::filesystem::path& file, int maxLines, int& kept, std::string& error) {
    kept = -1;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::vector<std::string> lines;
    std::string why;
    if (!ReadRouteTransferLog(file, lines, why)) {
        error = "Error MCE-504: " + why;
        return false;
    }
    if (static_cast<int>(lines.size()) < maxLines) return true;
    const int n = maxLines / 2;
    std::string text;
    // The list has at least maxLines entries here, so the start index cannot fall below zero: 1200
    // lines with maxLines 1000 keep 500, from index 700 on.
    for (size_t i = lines.size() - static_cast<size_t>(n); i < lines.size(); ++i) text += lines[i] + "\r\n";
    if (const win::WriteResult written = win::AtomicWriteFile(file, text); !written) {
        error = "Error MCE-505: " + written.error;
        return false;
    }
    kept = n;
    return true;
}

}  // namespace korvan::routeexchange
