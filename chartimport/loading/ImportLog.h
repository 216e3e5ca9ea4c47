#pragma once
// One line of a chart import log: "dd.mm.yy hh:nn", a blank and the text when stamped; as many
// blanks as the stamp has and a blank before the text when indented (a continuation); the text
// alone otherwise. Lines end in CR LF and are appended to the file (made, with its folder, when
// missing); a log that cannot be written loses the line without a report. An empty path
// writes nothing.

#include <fstream>
#include <mutex>
#include <string>
#include <utility>

namespace korvan::chartimport {

// The line as it stands in the log, CR LF ended.
std::string ImportLogLine(const std::string& text, bool stamp, bool indent);

// One line appended to the log at `logPath`, the file opened and closed for it.
void AppendImportLogLine(const std::string& logPath, const std::string& text, bool stamp, bool indent);

// The log of one job: opened at its first line and kept open for the job's lines, each line
// handed to the system as it is written (a killed job loses none), never held in memory. A log
// that cannot be opened is tried again at the next line. Lines may come from several threads.
class ImportLogFile {
public:
    explicit ImportLogFile(std::string logPath) : path_(std::move(logPath)) {}
    void Append(const std::string& text, bool stamp, bool indent);

private:
    std::string path_;
    std::mutex mutex_;
    std::ofstream out_;
};

}  // namespace korvan::chartimport
