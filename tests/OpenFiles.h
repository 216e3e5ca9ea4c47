#pragma once
// Whether a process has a file open, looked at in /proc: a look that opened or locked the file
// itself could take it from under the program being watched (a serial device it opens
// exclusively, for example). Header only, for tests and benchmarks.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace korvan::test {

inline bool HasOpen(pid_t pid, const std::string& file)
{
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(fd.path(), linkError).string() == file) return true;
    }
    return false;
}

}  // namespace korvan::test
