#pragma once
// Where a frame is cut into bands of rows that are painted apart, each on a thread of its own.

#include <vector>

namespace korvan::threads {
class PartPool;
}

namespace ce {

// The process's painters of a frame's bands: one for each core, the calling thread's included,
// at most four.
korvan::threads::PartPool& framePainters();

// The edges of `count` bands of about equal height over rows 0 .. height - 1: 0, the rows where
// the further bands begin, then `height`. Fewer bands when a band would be lower than `leastRows`.
std::vector<int> bandEdges(int height, int count, int leastRows);

}  // namespace ce
