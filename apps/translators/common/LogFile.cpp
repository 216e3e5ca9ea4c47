#include "apps/translators/common/LogFile.h"

#include <QDateTime>

#include <cstdio>
#include <fstream>

#include "platform/win/AtomicWrite.h"
#include "platform/win/ExceptionClass.h"

namespace korvan::translators {

void AppendLogLine(const std::filesystem::path& file, const std::string& text) {
    const std::string stamp = QDateTime::currentDateTime().toString("dd.MM.yy hh:mm").toStdString();
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return;
    out << stamp << ' ' << text << "\r\n";
}

bool ReadLogLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return true;
}

bool TrimLogFile(const std::filesystem::path& file, int maxLines, TranslatorStatus& status) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::vector<std::string> lines;
    try {
        if (!ReadLogLines(file, lines)) throw std::ios_base::failure("cannot open");
    } catch (const std::exception& e) {
        status.SetStatus(std::string("Error QVE-504: ") + win::ExceptionClassName(e), true);
        return false;
    }
    if (static_cast<long>(lines.size()) < maxLines) return true;
    const int keep = maxLines / 2;
    std::string kept;
    for (size_t i = lines.size() - static_cast<size_t>(std::max(keep, 0)); i < lines.size(); ++i)
        kept += lines[i] + "\r\n";
    if (!win::AtomicWriteFile(file, kept)) {
        status.SetStatus("Error QVE-505: write failed", true);
        return false;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Log file shortened to %d lines", keep);
    status.SetStatus(text, true);
    return true;
}

}  // namespace korvan::translators
