#pragma once
// The bus's directory of windows: one entry file "wnd-<handle as 8 hex digits>" per window in
// the runtime folder, and one socket "proc-<pid>.sock" per program. An entry names its
// program by pid and the program's start time, so an entry left by a program that has ended
// is recognised even when its pid has been given to a new process.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvan::win {

struct BusEntry {
    std::uint32_t hwnd = 0;
    pid_t pid = 0;
    std::uint64_t startTime = 0;  // /proc/<pid>/stat start time, in clock ticks after boot
    std::string className;
    std::string title;
    bool visible = true;
};

class BusDirectory {
public:
    explicit BusDirectory(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path SocketPath(pid_t pid) const;

    // Writes (or rewrites) the entry atomically; false when that fails (logged).
    bool Write(const BusEntry& entry) const;
    void Remove(std::uint32_t hwnd) const;
    // The entries of running programs, in handle order. Entries of programs that have ended
    // are removed on the way, with the socket of a program whose pid is gone.
    std::vector<BusEntry> List() const;
    std::optional<BusEntry> Find(std::uint32_t hwnd) const;
    // Removes every entry and the socket left under `pid` by an earlier process.
    void RemoveLeftoversOf(pid_t pid) const;

private:
    std::filesystem::path EntryPath(std::uint32_t hwnd) const;
    std::filesystem::path folder_;
};

// The start time of a process (field 22 of /proc/<pid>/stat), nullopt when it does not run.
std::optional<std::uint64_t> ProcessStartTime(pid_t pid);

}  // namespace korvan::win
