/*
 * Appends one line to a log by opening the file, writing and closing it again within the call,
 * with no state kept between calls.
 */
#include "chartimport/loading/ImportLogLine.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/win/LogStamp.h"

namespace korvan::chartimport {

void AppendImportLogLine(const std::string& logPath, const std::string& text, bool stamp, bool indent)
{
    if (logPath.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(logPath).parent_path(), ec);
    std::ofstream out(logPath, std::ios::binary | std::ios::app);
    if (!out) return;
    // A stamp wins over an indent when both are asked for.
    if (stamp)
        out << win::LogStampNow() << ' ';
    else if (indent)
        out << std::string(win::LogStampNow().size(), ' ') << ' ';
    out << text << "\r\n";
}

}  // namespace korvan::chartimport
