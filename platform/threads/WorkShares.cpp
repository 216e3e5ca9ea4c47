/*
 * Cuts a run of items into parts by walking it once and closing each part when the summed work
 * reaches that part's cumulative target. Both overloads share one template, which sums in double
 * whichever type comes in.
 */
#include "platform/threads/WorkShares.h"

#include <algorithm>

namespace korvan::threads {

namespace {

template <class Work>
std::vector<size_t> edgesOf(std::span<const Work> work, std::span<const double> shares, size_t least, ItemCut cut)
{
    const size_t items = work.size();
    least = std::max<size_t>(1, least);
    // Ten items with a `least` of 4 make at most 10 / 4 = 2 parts. No items or no shares still
    // make one part, for which the loop that divides by `whole` does not run.
    const size_t count = std::clamp<size_t>(shares.size(), 1, std::max<size_t>(1, items / least));
    double total = 0;
    for (const Work w : work) total += double(w);
    double whole = 0;
    for (size_t part = 0; part < count && part < shares.size(); ++part) whole += shares[part];
    // Work 1, 4, 1 with two equal shares aims at 3: Whole gives edges 0, 1, 3, as 1 + 4 passes 3;
    // Middle gives 0, 2, 3, as 1 + 2 does not.
    const double counted = cut == ItemCut::Middle ? 0.5 : 1.0;  // of an item's work, against the share
    std::vector<size_t> edges{0};
    double done = 0, reached = 0;
    size_t item = 0;
    for (size_t part = 1; part < count; ++part) {
        // The part ends where the work reaches the shares so far, at least `least` on, leaving
        // the further parts `least` each.
        reached += shares[part - 1];
        const double share = total * reached / whole;
        const size_t fewest = edges.back() + least, most = items - (count - part) * least;
        while (item < most && (item < fewest || done + double(work[item]) * counted <= share)) done += double(work[item++]);
        edges.push_back(item);
    }
    edges.push_back(items);
    return edges;
}

}  // namespace

std::vector<size_t> shareEdges(std::span<const float> work, std::span<const double> shares, size_t least, ItemCut cut)
{
    return edgesOf(work, shares, least, cut);
}

std::vector<size_t> shareEdges(std::span<const double> work, std::span<const double> shares, size_t least, ItemCut cut)
{
    return edgesOf(work, shares, least, cut);
}

}  // namespace korvan::threads
