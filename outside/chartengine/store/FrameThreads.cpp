#include "outside/chartengine/store/FrameThreads.h"

#include <chrono>

#include "outside/chartengine/store/Database.h"

namespace ce::store {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
// Longer than the caller's own work between a frame's phases and between frames drawn one after
// the other (the texts, the next frame's query: under a millisecond at 1:200 000).
constexpr std::chrono::microseconds kKeepAwake{2000};
}  // namespace

korvan::threads::PartPool& frameThreads()
{
    static korvan::threads::PartPool pool(
        korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, Database::kReadThreads - 1), 0, kKeepAwake);
    return pool;
}

}  // namespace ce::store
