#pragma once
// Heap allocations of a benchmark program: a benchmark that links AllocationCounter.cpp has the
// global operator new and the C library's malloc, calloc, realloc and aligned allocations replaced
// by ones that count every allocation.

#include <cstdint>

namespace korvan::bench {

// Allocations made with operator new so far by the whole program.
uint64_t Allocations();
// Every heap allocation made so far by the whole program: operator new and the C heap calls, which
// is where the Qt and system libraries allocate (container buffers, painter internals).
uint64_t HeapAllocations();

}  // namespace korvan::bench
