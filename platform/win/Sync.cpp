/*
 * Builds events from a mutex, a condition variable and one flag, and a cross-process mutex from
 * flock on a file. Set stores the signal in the flag before it notifies, so a signal sent while
 * nobody waits is kept for the next Wait. The TryAcquire that takes a folder opens and locks the
 * file, and the object it returns owns the descriptor until the destructor closes it.
 */
#include "platform/win/Sync.h"

#include "platform/win/RuntimeFolder.h"
#include "platform/win/Trace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace korvan::win {

Event::Event(std::string name, bool manualReset, bool initiallySet)
    : name_(std::move(name)), manualReset_(manualReset), set_(initiallySet) {}

void Event::Set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    if (manualReset_) {
        cv_.notify_all();
    } else {
        cv_.notify_one();
    }
}

void Event::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool Event::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

WaitResult Event::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate absorbs spurious wake-ups and lets a flag that is already set succeed even
    // with a zero timeout.
    if (!cv_.wait_for(lock, timeout, [this] { return set_; })) return WaitResult::Timeout;
    // Cleared while the lock is still held, so two waiters cannot both take one signal.
    if (!manualReset_) set_ = false;
    return WaitResult::Signalled;
}

void Event::Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return set_; });
    if (!manualReset_) set_ = false;
}

std::unique_ptr<NamedMutex> NamedMutex::TryAcquire(std::string_view name) {
    try {
        return TryAcquire(name, RuntimeFolder());
    } catch (const std::exception& e) {
        LogError("NamedMutex::TryAcquire", e.what());
        return nullptr;
    }
}

std::unique_ptr<NamedMutex> NamedMutex::TryAcquire(std::string_view name,
                                                   const std::filesystem::path& folder) {
    // The name becomes part of a path, so a separator in it could place the lock file in another
    // folder.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string_view::npos) {
        LogError("NamedMutex::TryAcquire", "not a bare name: " + std::string(name));
        return nullptr;
    }
    const std::filesystem::path file = folder / (std::string(name) + ".lock");
    // The flock counts, not the file's existence: a file left from an earlier run is simply opened
    // again. O_CLOEXEC keeps an executed program from inheriting the descriptor and holding the
    // lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        LogError("NamedMutex::TryAcquire", file.string() + ": " + std::strerror(errno));
        return nullptr;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // EWOULDBLOCK is the ordinary answer when another holder has the lock, so it is not
        // logged.
        if (errno != EWOULDBLOCK) {
            LogError("NamedMutex::TryAcquire", file.string() + ": " + std::strerror(errno));
        }
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<NamedMutex>(new NamedMutex(std::string(name), fd));
}

NamedMutex::~NamedMutex() {
    ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace korvan::win
