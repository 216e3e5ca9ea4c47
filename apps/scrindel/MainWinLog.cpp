// The log file Scrindel.log: one "dd.mm.yy hh:nn text" line per logged report, copied into
// the log window while it is visible, and cut back to its last half once a day.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "apps/scrindel/TLogViewWin.h"
#include "apps/scrindel/TMainWin.h"
#include "platform/win/AtomicWrite.h"

namespace korvan::scrindel {

void TMainWin::WriteLogLine(const std::string& text) {
    try {
        const DateTimeParts now = DecodeDateTime(LocalNow());
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%02d.%02d.%02d %02d:%02d", now.day, now.month, now.year % 100, now.hour,
                      now.minute);
        const std::string line = std::string(stamp) + " " + text;
        if (logView_ != nullptr && logView_->isVisible()) {
            std::string shown;
            for (char c : line)
                if (c != '\n') shown += c;
            logView_->AddLine(shown);
        }
        std::string fileLine;
        for (char c : line) {
            if (c == '\n') fileLine += '\r';
            fileLine += c;
        }
        std::ofstream file(LogFileName, std::ios::binary | std::ios::app);
        file << fileLine << "\r\n";
    } catch (const std::exception& e) {
        SetStatus("Error MCE-500: " + ExceptionText(e), false);
    }
}

bool TMainWin::ShortenLogFile() {
    if (!g_multicast) {
        SetStatus("Error MCE-502", true);
        return false;
    }
    try {
        if (!std::filesystem::exists(LogFileName)) return true;
        std::vector<std::string> lines;
        {
            std::ifstream file(LogFileName, std::ios::binary);
            if (!file) {
                SetStatus("Error MCE-504: Cannot open " + LogFileName, true);
                return false;
            }
            std::stringstream all;
            all << file.rdbuf();
            const std::string bytes = all.str();
            std::string current;
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                const char c = bytes[i];
                if (c == '\r' || c == '\n') {
                    lines.push_back(current);
                    current.clear();
                    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
                } else {
                    current += c;
                }
            }
            if (!current.empty()) lines.push_back(current);
        }
        const int maxLines = g_multicast->GetMaxLogLines();
        if (static_cast<int>(lines.size()) < maxLines) return true;
        const int keep = maxLines / 2;
        std::string kept;
        for (std::size_t i = lines.size() - static_cast<std::size_t>(keep); i < lines.size(); ++i)
            kept += lines[i] + "\r\n";
        const win::WriteResult written = win::AtomicWriteFile(LogFileName, kept);
        if (!written) {
            SetStatus("Error MCE-505: " + written.error, true);
            return false;
        }
        SetStatus("Log file shortened to " + std::to_string(keep) + " lines", true);
        return true;
    } catch (const std::exception& e) {
        SetStatus("Error MCE-501: " + ExceptionText(e), true);
        return false;
    }
}

}  // namespace korvan::scrindel
