/*
 * Makes, locks and clears away the hidden folders a build works in. A folder's name says what it
 * is for, and an flock on its open descriptor says whether it is in use; the sweep goes by the
 * lock, not by the process number in the name. Creation and sweep may run at the same time in
 * different processes, so both check after locking that the descriptor still is the folder of that
 * name before they go on.
 */
#include "outside/charttoolkit/builder/WorkFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/win/Trace.h"

namespace sdk::gdb::senc {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 5> kKinds = {"build", "cells", "enc", "copy", "old"};
constexpr int kAttempts = 16;

bool IsNumber(std::string_view text)
{
    // An empty field is no number, so ".AIO.build--1" is not taken for a work folder.
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

struct WorkName {
    std::string target;  // the name of the folder the work is for
    std::string_view kind;
};

// ".<target>.<kind>-<pid>-<n>", else none.
std::optional<WorkName> ParseWorkName(const std::string& name)
{
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    // The last dot ends the target, which may hold dots itself: ".A.B.old-51-2" gives target
    // "A.B", kind "old" and the numbers 51 and 2. A dot at 0 or 1 would leave no target.
    const std::size_t dot = name.rfind('.');
    if (dot == 0 || dot == 1) return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(dot + 1);
    const std::size_t dash = rest.find('-');
    const std::size_t second = dash == std::string_view::npos ? dash : rest.find('-', dash + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view kind = rest.substr(0, dash);
    if (!IsNumber(rest.substr(dash + 1, second - dash - 1)) || !IsNumber(rest.substr(second + 1))) return std::nullopt;
    // The result views the entry of kKinds, not the text of `name`, which may be a temporary gone
    // before the result is used.
    for (const std::string_view known : kKinds)
        if (kind == known) return WorkName{name.substr(1, dot - 1), known};
    return std::nullopt;
}

// An open, locked descriptor of the folder; -1 when it is not a folder or someone holds it.
int LockFolder(const fs::path& folder)
{
    // The lock belongs to this opening of the folder and ends when it is closed, also when the
    // process dies. O_CLOEXEC keeps a program started meanwhile from holding it on; LOCK_NB makes
    // a held folder fail at once instead of waiting.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the descriptor still is the folder of that name (a sweep may have taken it meanwhile).
bool StillNamed(int fd, const fs::path& folder)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(folder.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

WorkFolder::WorkFolder(const fs::path& target, const char* kind)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path path = target.parent_path() / ("." + target.filename().string() + "." + kind + "-" +
                                                      std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code ec;
        fs::remove_all(path, ec);  // of an earlier process of this number
        if (::mkdir(path.c_str(), 0777) != 0) continue;
        const int fd = LockFolder(path);
        if (fd < 0) continue;
        // Between mkdir and the lock a sweep can lock the new folder and remove it. The descriptor
        // then holds a folder without a name, so the next attempt takes a new number.
        if (!StillNamed(fd, path)) {
            ::close(fd);
            continue;
        }
        path_ = path;
        lock_ = fd;
        return;
    }
    throw std::runtime_error("cannot make a work folder beside " + target.string());
}

WorkFolder::~WorkFolder()
{
    std::error_code ec;
    // The content goes before the lock is given up, so a sweep does not find the folder unlocked
    // while it is being removed.
    if (!path_.empty()) fs::remove_all(path_, ec);
    if (lock_ >= 0) ::close(lock_);
}

void WorkFolder::release()
{
    // With path_ empty and lock_ at -1 the destructor has nothing left to do.
    path_.clear();
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
}

int RemoveLeftoverWorkFolders(const fs::path& folder)
{
    // Collected first and handled afterwards, since renaming and removing entries would change the
    // directory under the iterator.
    std::vector<std::pair<fs::path, WorkName>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
        if (auto work = ParseWorkName(it->path().filename().string())) found.emplace_back(it->path(), std::move(*work));
    }
    int removed = 0;
    for (const auto& [path, work] : found) {
        const int fd = LockFolder(path);
        if (fd < 0) continue;  // a running build's
        if (StillNamed(fd, path)) {
            const fs::path target = folder / work.target;
            std::error_code e;
            // symlink_status does not follow links, so even a dangling link under the target's
            // name counts as present and is not replaced. An empty "old" folder holds no database
            // to bring back and is removed.
            if (work.kind == "old" && !fs::exists(fs::symlink_status(target, e)) && !fs::is_empty(path, e) &&
                ::rename(path.c_str(), target.c_str()) == 0) {
                korvan::win::LogError("SENCBuilder", "the database " + target.string() + " put back from an interrupted swap");
            } else {
                fs::remove_all(path, e);
                if (e) korvan::win::LogError("SENCBuilder", "cannot remove the left work folder " + path.string() + ": " + e.message());
            }
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

}  // namespace sdk::gdb::senc
