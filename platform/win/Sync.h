#pragma once
// Events, critical sections and a cross-process named mutex, as the programs' threads use them.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace korvan::win {

enum class WaitResult { Signalled, Timeout };

// An event in the manner of the Windows one. A manual-reset event stays set, waking every
// waiter, until Reset. An auto-reset event wakes one waiter and resets as that waiter leaves;
// Sets while nobody waits collapse into one, so two Sets before a Wait give one wake. The
// name only labels the event in traces.
class Event {
public:
    Event(std::string name, bool manualReset, bool initiallySet);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    WaitResult Wait(std::chrono::milliseconds timeout);
    void Wait();  // without limit
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    const bool manualReset_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool set_;
};

class AutoResetEvent : public Event {
public:
    explicit AutoResetEvent(std::string name = {}, bool initiallySet = false)
        : Event(std::move(name), false, initiallySet) {}
};

class ManualResetEvent : public Event {
public:
    explicit ManualResetEvent(std::string name = {}, bool initiallySet = false)
        : Event(std::move(name), true, initiallySet) {}
};

// A critical section: re-entrant on the owning thread, like the Windows one, so a path that
// enters twice does not deadlock. Meets BasicLockable, so std::scoped_lock works too.
class CriticalSection {
public:
    void Enter() { mutex_.lock(); }
    bool TryEnter() { return mutex_.try_lock(); }
    void Leave() { mutex_.unlock(); }

    void lock() { Enter(); }
    bool try_lock() { return TryEnter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex mutex_;
};

// Holds a critical section for its lifetime.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
    ~CriticalSectionLock() { cs_.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& cs_;
};

// A mutex shared by the user's processes under a name ("com_sorna_apps_vidorra"), held on a
// lock file "<name>.lock" in the private runtime folder. The kernel frees it when the holder
// ends, however it ends, so a crashed holder never blocks the next start.
class NamedMutex {
public:
    // The held mutex, or nullptr when another holder has it (or the lock file cannot be made;
    // that is logged). Names are bare names: "/" and "\\" are refused.
    static std::unique_ptr<NamedMutex> TryAcquire(std::string_view name);
    // As above, in an explicit folder (tests).
    static std::unique_ptr<NamedMutex> TryAcquire(std::string_view name,
                                                  const std::filesystem::path& folder);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    const std::string& Name() const { return name_; }

private:
    NamedMutex(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
    std::string name_;
    int fd_;
};

}  // namespace korvan::win
