/*
 * Turns events into log lines and back, and moves the manager's event list between memory and the
 * log file. Loading replaces the list with the lines that parse, and saving rewrites the whole
 * file from the list. Both first or last cut the list to its cap from the front, so the oldest
 * events go.
 */
#include "navtools/secsync/SecureSyncLog.h"

#include "navtools/secsync/MSecureSyncManager.h"

#include <charconv>
#include <fstream>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Com.h"
#include "platform/win/IniValues.h"

namespace korvan::navtools {
namespace {

// Characters [from, from + count) of `line` as a whole number, else `fallback`.
int NumberAt(std::string_view line, std::size_t from, std::size_t count, int fallback)
{
    // Also keeps substr from throwing when the line ends before `from`.
    if (line.size() < from + count) return fallback;
    const std::string_view digits = line.substr(from, count);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars succeeds on a leading number, so "1x" would read as 1 without the test that it
    // consumed the whole field.
    return ec == std::errc() && end == digits.data() + digits.size() ? value : fallback;
}

}  // namespace

std::string MSecureSyncLogLine::ToText() const { return win::FormatIniDateTime(time) + " " + text; }

std::optional<MSecureSyncLogLine> MSecureSyncLogLine::Parse(std::string_view line)
{
    win::DateTimeParts p;
    p.year = NumberAt(line, 0, 4, 0);
    p.month = NumberAt(line, 5, 2, 0);
    p.day = NumberAt(line, 8, 2, 0);
    // Hour, minute and second can really be 0, so their fallbacks lie outside the clock's range
    // and cannot pass for midnight.
    p.hour = NumberAt(line, 11, 2, 25);
    p.minute = NumberAt(line, 14, 2, 60);
    p.second = NumberAt(line, 17, 2, 60);
    p.millisecond = 0;
    if (p.year == 0 || p.month == 0 || p.day == 0 || p.hour == 25 || p.minute == 60 || p.second == 60)
        return std::nullopt;
    // Hour 24 or 30 February gets past the test above and is refused here.
    const std::optional<double> time = win::EncodeOleDate(p);
    if (!time) return std::nullopt;
    // The stamp takes 19 characters and one separator, so the text starts at 20; a bare stamp
    // gives an empty text.
    return MSecureSyncLogLine{*time, std::string(line.size() > 20 ? line.substr(20) : std::string_view())};
}

void TrimSecureSyncEvents(SecureSyncEvents& events)
{
    while (events.size() > kSecureSyncLogMax) events.pop_front();
}

void MSecureSyncManager::LoadLog()
{
    events_.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(logFolder_, ec)) return;
    std::ifstream in(logFolder_ / kSecureSyncLogName, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The binary stream keeps the '\r' of the "\r\n" that SaveLog writes.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (std::optional<MSecureSyncLogLine> event = MSecureSyncLogLine::Parse(line)) events_.push_back(*event);
    }
    TrimSecureSyncEvents(events_);
}

bool MSecureSyncManager::SaveLog()
{
    std::error_code ec;
    // A missing log folder counts as success: nothing is written and the folder is not created.
    if (!std::filesystem::is_directory(logFolder_, ec)) return true;
    TrimSecureSyncEvents(events_);
    std::string bytes;
    for (const MSecureSyncLogLine& event : events_) bytes += event.ToText() + "\r\n";
    return win::AtomicWriteFile(logFolder_ / kSecureSyncLogName, bytes).ok;
}

}  // namespace korvan::navtools
