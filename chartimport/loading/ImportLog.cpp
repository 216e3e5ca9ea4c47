/*
 * Builds log lines and appends them either through a file opened for one line or through a stream
 * kept open between calls. Both ways take the text from ImportLogLine and open through
 * OpenForAppending, so the format and the creation of the folder stay the same.
 */
#include "chartimport/loading/ImportLog.h"

#include <filesystem>
#include <system_error>

#include "platform/win/LogStamp.h"

namespace korvan::chartimport {

namespace {

bool OpenForAppending(const std::string& logPath, std::ofstream& out)
{
    std::error_code ec;
    // The error code form keeps a failed folder creation from throwing; the open below then
    // decides the result.
    std::filesystem::create_directories(std::filesystem::path(logPath).parent_path(), ec);
    out.open(logPath, std::ios::binary | std::ios::app);
    return out.is_open();
}

}  // namespace

std::string ImportLogLine(const std::string& text, bool stamp, bool indent)
{
    std::string line;
    if (stamp)
        line = win::LogStampNow() + ' ';
    else if (indent)
        line = std::string(win::LogStampNow().size(), ' ') + ' ';
    return line + text + "\r\n";
}

void AppendImportLogLine(const std::string& logPath, const std::string& text, bool stamp, bool indent)
{
    if (logPath.empty()) return;
    std::ofstream out;
    if (OpenForAppending(logPath, out)) out << ImportLogLine(text, stamp, indent);
}

void ImportLogFile::Append(const std::string& text, bool stamp, bool indent)
{
    if (path_.empty()) return;
    const std::string line = ImportLogLine(text, stamp, indent);
    const std::lock_guard lock(mutex_);
    if (!out_.is_open() && !OpenForAppending(path_, out_)) return;
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
    // The flush above makes a failed write show at this line, not at a later one.
    if (!out_) {
        out_.close();  // reopened at the next line
        out_.clear();
    }
}

}  // namespace korvan::chartimport
