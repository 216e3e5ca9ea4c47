#pragma once
// The threads of a chart frame beside its caller: a store's objects are read in runs on them
// (Database::forEachObjectInRuns) and the frame's rows are cleared and its bands painted on them
// (draw/bands). Made once for the process and kept, so that a frame starts no threads of its
// own; one job uses them at a time, and another job meanwhile runs on its caller. Between the
// phases of a frame and between frames they sleep, costing no processor time.

#include "platform/threads/PartPool.h"

namespace ce::store {

// Up to `Database::kReadThreads` threads in all, the caller's included, and no more than the
// machine's cores (on one core every part runs on the caller).
korvan::threads::PartPool& frameThreads();

}  // namespace ce::store
