#include "outside/chartengine/store/FrameThreads.h"

#include <algorithm>

#include "outside/chartengine/store/Database.h"

namespace ce::store {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
}  // namespace

korvan::threads::PartPool& frameThreads()
{
    static korvan::threads::PartPool pool(
        korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, Database::kReadThreads - 1), 0);
    return pool;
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
