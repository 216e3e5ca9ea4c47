#include "outside/chartengine/draw/bands/FrameBands.h"

#include <algorithm>
#include <cstdint>

namespace ce {

std::vector<int> bandEdges(int height, int count, int leastRows)
{
    count = std::clamp(count, 1, std::max(1, height / std::max(1, leastRows)));
    std::vector<int> edges;
    for (int i = 0; i <= count; ++i) edges.push_back(int(int64_t(std::max(height, 0)) * i / count));
    return edges;
}

}  // namespace ce
