/*
 * Turns refusals into log lines: Refused logs or counts a single refusal, Due collects the counts
 * that have waited long enough, and Waiting tells the caller whether Due is still needed.
 */
#include "platform/net/FtpRefusalLog.h"

#include <algorithm>

namespace korvan::net {

std::string FtpRefusalLog::Line(const Entry& entry)
{
    if (entry.counted == 1) return "client " + entry.address + " refused: " + entry.cause;
    return "client " + entry.address + " refused " + std::to_string(entry.counted) + " times within a minute, the last: " +
           entry.cause;
}

std::optional<std::string> FtpRefusalLog::Refused(const std::string& address, const std::string& cause,
                                                  Clock::time_point now)
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.address == address; });
    if (it == entries_.end()) {
        if (entries_.size() >= kAddresses)
            entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                            [](const Entry& a, const Entry& b) { return a.heard < b.heard; }));
        // Counted as 1 so that Line gives the plain form, then set to 0, as this refusal is now
        // logged.
        Entry& entry = entries_.emplace_back(Entry{address, cause, 1, now, now});
        std::string line = Line(entry);
        entry.counted = 0;
        return line;
    }
    it->cause = cause;
    it->heard = now;
    ++it->counted;
    // After a line at 0 s, refusals at 10 and 20 s are only counted; one at 60 s gives a line
    // saying 3 times.
    if (now - it->logged < kInterval) return std::nullopt;
    std::string line = Line(*it);
    it->counted = 0;
    it->logged = now;
    return line;
}

std::vector<std::string> FtpRefusalLog::Due(Clock::time_point now)
{
    std::vector<std::string> lines;
    for (Entry& entry : entries_) {
        if (entry.counted == 0 || now - entry.logged < kInterval) continue;
        lines.push_back(Line(entry));
        entry.counted = 0;
        // An entry logged just now carries this time, so the clean-up below keeps it for another
        // minute.
        entry.logged = now;
    }
    // An address quiet for a minute after its last line starts afresh.
    std::erase_if(entries_, [&](const Entry& e) { return e.counted == 0 && now - e.logged >= kInterval; });
    return lines;
}

bool FtpRefusalLog::Waiting() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.counted > 0; });
}

}  // namespace korvan::net
