#pragma once
// The kernel's wait on a 32-bit word: a thread sleeps while the word holds the value it last
// saw, and another wakes a given number of the sleepers once it has changed the word. No
// processor time is spent while sleeping.

#include <atomic>
#include <cstdint>

namespace korvan::threads {

// Sleeps while `word` holds `seen`; returns at once when it holds something else. May return
// without a change (a signal, a spurious wake): the caller looks at the word again.
void futexWait(const std::atomic<uint32_t>& word, uint32_t seen);

// Wakes up to `sleepers` threads sleeping on `word` (0: none).
void futexWake(const std::atomic<uint32_t>& word, uint32_t sleepers);

}  // namespace korvan::threads
