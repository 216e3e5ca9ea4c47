#pragma once
// The overlay's re-entrant lock: one thread may take it again while it holds it.

#include <mutex>

namespace sorna::util {

using CritSection = std::recursive_mutex;
using AutoLockCritSection = std::lock_guard<std::recursive_mutex>;

}  // namespace sorna::util
