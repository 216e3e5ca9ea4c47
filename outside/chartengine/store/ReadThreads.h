#pragma once
// The threads that read a store's objects in runs beside the calling thread (Database::
// forEachObjectInRuns): made once for the process and kept, so that a frame does not start
// threads of its own. One read uses them at a time; another read meanwhile runs on its caller.

#include "platform/threads/PartPool.h"

namespace ce::store {

// Up to `Database::kReadThreads` threads in all, the caller's included, and no more than the
// machine's cores (on one core every run is read by the caller).
korvan::threads::PartPool& readThreads();

}  // namespace ce::store
