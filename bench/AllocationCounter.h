#pragma once
// Heap allocations of a benchmark program: a benchmark that links AllocationCounter.cpp has the
// global operator new replaced by one that counts every allocation.

#include <cstdint>

namespace korvan::bench {

// Allocations made so far by the whole program.
uint64_t Allocations();

}  // namespace korvan::bench
