#include "platform/threads/Futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

namespace korvan::threads {

namespace {

// The word's address as the kernel takes it: a lock-free 32-bit atomic is the word itself.
uint32_t* address(const std::atomic<uint32_t>& word)
{
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);
    return reinterpret_cast<uint32_t*>(const_cast<std::atomic<uint32_t>*>(&word));
}

}  // namespace

void futexWait(const std::atomic<uint32_t>& word, uint32_t seen)
{
    // The kernel compares the word with `seen` as it queues the thread: a change made before
    // then returns at once (EAGAIN), so no wake is lost between the caller's look and the sleep.
    ::syscall(SYS_futex, address(word), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

void futexWake(const std::atomic<uint32_t>& word, uint32_t sleepers)
{
    if (sleepers == 0) return;
    ::syscall(SYS_futex, address(word), FUTEX_WAKE_PRIVATE, int(sleepers > uint32_t(INT_MAX) ? INT_MAX : sleepers), nullptr, nullptr, 0);
}

}  // namespace korvan::threads
