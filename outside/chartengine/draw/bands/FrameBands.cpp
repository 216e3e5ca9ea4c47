#include "outside/chartengine/draw/bands/FrameBands.h"

#include <algorithm>
#include <cstdint>

#include "platform/threads/PartPool.h"

namespace ce {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
constexpr size_t kMostHelpers = 3;
}  // namespace

korvan::threads::PartPool& framePainters()
{
    static korvan::threads::PartPool pool(korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, kMostHelpers), 0);
    return pool;
}

std::vector<int> bandEdges(int height, int count, int leastRows)
{
    count = std::clamp(count, 1, std::max(1, height / std::max(1, leastRows)));
    std::vector<int> edges;
    for (int i = 0; i <= count; ++i) edges.push_back(int(int64_t(std::max(height, 0)) * i / count));
    return edges;
}

}  // namespace ce
