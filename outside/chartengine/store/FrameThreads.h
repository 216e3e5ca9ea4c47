#pragma once
// The threads of a chart frame beside its caller: a store's objects are read in runs on them
// (Database::forEachObjectInRuns) and the frame's rows are cleared and its bands painted on them
// (draw/bands). Made once for the process and kept to its end (never destroyed), so that a frame
// starts no threads of its own; one job uses them at a time, and another job meanwhile runs on
// its caller. Between the phases of a frame and between frames they sleep, costing no processor
// time.

#include <cstddef>
#include <functional>

#include "platform/threads/PartPool.h"

namespace ce::store {

// Up to `Database::kReadThreads` threads in all, the caller's included, and no more than the
// machine's cores (on one core every part runs on the caller).
korvan::threads::PartPool& frameThreads();

// Has `work` done over the units [0, count) in spans of about equal size at once on the frame
// threads, each span [begin, end) once; one span (on the caller) where spans would be smaller
// than `leastPerSpan` units. For plain work on distinct memory, such as copying a picture's rows.
void inSpansOnFrameThreads(size_t count, size_t leastPerSpan, const std::function<void(size_t begin, size_t end)>& work);

}  // namespace ce::store
