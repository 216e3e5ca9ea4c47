#pragma once
// The GNSS interference monitor's event log: one event a line, "yyyy-mm-dd hh:nn:ss text",
// oldest first, at most kSecureSyncLogMax events, in Log/MSecureSync.log of the program folder
// (read and written by MSecureSyncManager::LoadLog and MSecureSyncManager::SaveLog).

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::navtools {

inline constexpr std::size_t kSecureSyncLogMax = 100;
inline constexpr const char* kSecureSyncLogName = "MSecureSync.log";

struct MSecureSyncLogLine {
    double time = 0.0;  // day number in the program's UTC time
    std::string text;

    std::string ToText() const;
    // Nothing when the time fields do not read as a real date and time of day.
    static std::optional<MSecureSyncLogLine> Parse(std::string_view line);
};

using SecureSyncEvents = std::deque<MSecureSyncLogLine>;

// Drops the oldest events beyond the cap.
void TrimSecureSyncEvents(SecureSyncEvents& events);

}  // namespace korvan::navtools
