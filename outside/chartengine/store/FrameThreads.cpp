#include "outside/chartengine/store/FrameThreads.h"

#include <chrono>

#include "outside/chartengine/store/Database.h"

namespace ce::store {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
// About the caller's own work between a frame's phases and between frames drawn one after the
// other (the texts, the next frame's query: some 0.5 ms at 1:200 000). Longer costs more than
// the processor time: with 2 ms a pan of the chart view took 6.7-7.0 ms against 5.5-5.7, the
// frames no faster.
constexpr std::chrono::microseconds kKeepAwake{500};
}  // namespace

korvan::threads::PartPool& frameThreads()
{
    static korvan::threads::PartPool pool(
        korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, Database::kReadThreads - 1), 0, kKeepAwake);
    return pool;
}

}  // namespace ce::store
