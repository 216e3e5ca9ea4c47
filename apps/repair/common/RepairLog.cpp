/*
 * Keeps the log's lines in memory and mirrors them to disk. The first AddLine replaces the whole
 * file through Write, and later ones append only their own line. Reload must therefore come before
 * the first AddLine if the lines already on disk are to survive.
 */
#include "apps/repair/common/RepairLog.h"

#include <QDateTime>
#include <QLocale>

#include <fstream>
#include <stdexcept>

#include "platform/win/AtomicWrite.h"

namespace korvan::repair {

namespace fs = std::filesystem;

std::string TimeStamp() {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    return (locale.toString(now.date(), QLocale::ShortFormat) + " " + locale.toString(now.time(), QLocale::ShortFormat))
        .toStdString();
}

RepairLog::RepairLog(fs::path programFolder, std::string timedMark)
    : folder_(std::move(programFolder)), mark_(std::move(timedMark)) {}

fs::path RepairLog::File() const { return folder_ / kRepairLogName; }

void RepairLog::AddLine(const std::string& text, bool timed) {
    lines_.push_back(timed ? TimeStamp() + mark_ + text : text);
    // If Write throws, the flag stays false and the line stays in memory, so the next AddLine
    // tries the whole file again.
    if (!rewritten_) {
        Write();
        rewritten_ = true;
        return;
    }
    std::ofstream out(File(), std::ios::binary | std::ios::app);
    out << lines_.back() << "\r\n";
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + File().string());
}

void RepairLog::Write() const {
    std::string bytes;
    for (const std::string& line : lines_) bytes += line + "\r\n";
    if (const win::WriteResult written = win::AtomicWriteFile(File(), bytes); !written) {
        throw std::runtime_error(written.error);
    }
}

void RepairLog::Reload() {
    lines_.clear();
    rewritten_ = false;
    std::ifstream in(File(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Write adds CR LF itself, so a CR kept here would be doubled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
}

}  // namespace korvan::repair
