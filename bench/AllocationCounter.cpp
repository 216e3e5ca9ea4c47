/*
 * Replaces the C allocation functions and the global operator new, bumping relaxed atomic counters
 * before forwarding to glibc. Every counted call lands in the heap total, and operator new adds to
 * its own total too. Requests are tallied, not live blocks: frees change neither total, so a
 * stretch of code is measured by subtracting two readings.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// The C library's own allocator, which the replacements below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Constant-initialized, so allocations made by static constructors before main already count.
std::atomic<uint64_t> newCalls{0};
std::atomic<uint64_t> heapCalls{0};

void* Counted(std::size_t size)
{
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) { return Counted(size); }
void* calloc(std::size_t count, std::size_t size)
{
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
    // One per call, even when the block is resized in place.
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size)
{
    heapCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    // Rejected uncounted, with *out unwritten: 24 fails because 24 & 23 is 16.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}

void* operator new(std::size_t size)
{
    newCalls.fetch_add(1, std::memory_order_relaxed);
    // Zero bytes are requested as one, so null here can only mean failure.
    if (void* p = Counted(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding counts an array allocation once in each total.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }

namespace korvan::bench {

uint64_t Allocations() { return newCalls.load(std::memory_order_relaxed); }
uint64_t HeapAllocations() { return heapCalls.load(std::memory_order_relaxed); }

}  // namespace korvan::bench
