#include "outside/chartengine/draw/bands/FrameBands.h"

#include <algorithm>
#include <cstdint>

#include "platform/threads/PartPool.h"

namespace ce {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
constexpr size_t kMostHelpers = 7;
}  // namespace

korvan::threads::PartPool& framePainters()
{
    static korvan::threads::PartPool pool(korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, kMostHelpers), 0);
    return pool;
}

std::vector<int> bandEdges(std::span<const float> rowWork, int count, int leastRows)
{
    const int height = int(rowWork.size());
    leastRows = std::max(1, leastRows);
    count = std::clamp(count, 1, std::max(1, height / leastRows));
    double total = 0;
    for (float w : rowWork) total += double(w);
    std::vector<int> edges{0};
    double done = 0;
    int row = 0;
    for (int band = 1; band < count; ++band) {
        // The band ends where the work reaches its share, at least `leastRows` on, leaving the
        // further bands `leastRows` each.
        const double share = total * band / count;
        const int least = edges.back() + leastRows, most = height - (count - band) * leastRows;
        while (row < most && (row < least || done + double(rowWork[size_t(row)]) <= share)) done += double(rowWork[size_t(row++)]);
        edges.push_back(row);
    }
    edges.push_back(height);
    return edges;
}

}  // namespace ce
