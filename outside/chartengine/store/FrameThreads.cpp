#include "outside/chartengine/store/FrameThreads.h"

#include <algorithm>

#include "outside/chartengine/store/Database.h"

namespace ce::store {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
}  // namespace

korvan::threads::PartPool& frameThreads()
{
    // Never destroyed: the threads end with the process, not in its static destruction. A
    // thread that has laid a label out holds Qt's font caches of its own, which Qt releases when
    // the thread ends; ended after Qt's own statics are gone (the pool is made before them, so
    // destroyed after them), that release crashed the program on its way out.
    static korvan::threads::PartPool* const pool =
        new korvan::threads::PartPool(korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, Database::kReadThreads - 1), 0);
    return *pool;
}

void inSpansOnFrameThreads(size_t count, size_t leastPerSpan, const std::function<void(size_t begin, size_t end)>& work)
{
    korvan::threads::PartPool& pool = frameThreads();
    const size_t spans = std::min(pool.threads(), count / std::max<size_t>(leastPerSpan, 1));
    if (spans < 2) {
        work(0, count);
        return;
    }
    pool.run(spans, [&](size_t span) { work(count * span / spans, count * (span + 1) / spans); });
}

}  // namespace ce::store
