/*
 * Remembers how many geometry bytes each row of a store took and uses that to cut a read into runs
 * of similar work and to judge how many threads it deserves. record and foretell feed the sizes in
 * through keep; cut and threadsWorth read them under the same lock_ and do their arithmetic after
 * letting it go. Both fall back to plain row counts while none of the rows asked for is known.
 */
#include "outside/chartengine/store/RowWork.h"

#include <algorithm>
#include <numeric>

#include "platform/threads/WorkShares.h"

namespace ce::store {

RowWork::Runs RowWork::cut(std::span<const int64_t> rows, size_t runs) const
{
    const size_t n = rows.size();
    // An empty `rows` still gives one run, with edges 0 and 0.
    runs = std::clamp<size_t>(runs, 1, std::max<size_t>(n, 1));
    // Each row's geometry bytes, as far as known (-1 not known); a row not known counts as the
    // mean of those known.
    std::vector<double> work(n, -1.0);
    double known = 0;
    size_t knownRows = 0;
    {
        std::lock_guard g(lock_);
        for (size_t i = 0; i < n; ++i) {
            const int64_t row = rows[i];
            if (row < 0 || size_t(row) >= bytes_.size() || bytes_[size_t(row)] == 0) continue;
            work[i] = double(bytes_[size_t(row)] - 1);
            known += work[i];
            ++knownRows;
        }
    }
    Runs out{std::vector<size_t>(runs + 1, n), std::vector<size_t>(runs)};
    std::vector<size_t>& edges = out.edges;
    edges[0] = 0;
    std::iota(out.order.begin(), out.order.end(), size_t(0));
    if (knownRows == 0) {
        // 10 rows in 3 runs give the edges 0, 3, 6, 10.
        for (size_t r = 1; r < runs; ++r) edges[r] = n * r / runs;
        return out;
    }
    const double unknown = known / double(knownRows);
    // With known rows of 1000 and 3000 bytes, an unknown one counts as 2000 + 256 = 2256.
    for (double& w : work) w = kRowBytes + (w >= 0 ? w : unknown);
    // A large row goes to the run holding more of it: a run cut before it would end short.
    edges = korvan::threads::shareEdges(work, std::vector<double>(runs, 1.0), 1, korvan::threads::ItemCut::Middle);
    std::vector<double> largest(runs, 0.0);
    for (size_t r = 0; r < runs; ++r)
        for (size_t j = edges[r]; j < edges[r + 1]; ++j) largest[r] = std::max(largest[r], work[j]);
    // Stable, so runs whose largest rows are equal keep their row order.
    std::stable_sort(out.order.begin(), out.order.end(), [&](size_t a, size_t b) { return largest[a] > largest[b]; });
    return out;
}

size_t RowWork::threadsWorth(std::span<const int64_t> rows, size_t rowsPerThread) const
{
    double known = 0;
    size_t knownRows = 0;
    {
        std::lock_guard g(lock_);
        for (const int64_t row : rows) {
            if (row < 0 || size_t(row) >= bytes_.size() || bytes_[size_t(row)] == 0) continue;
            known += double(bytes_[size_t(row)] - 1);
            ++knownRows;
        }
    }
    const size_t byRows = std::max<size_t>(1, rows.size() / std::max<size_t>(rowsPerThread, 1));
    if (knownRows == 0) return byRows;
    // 1000 rows averaging 1744 bytes make 2,000,000 of work, worth 5 threads even where byRows
    // allows 10.
    const double work = double(rows.size()) * (kRowBytes + known / double(knownRows));
    return std::clamp<size_t>(size_t(work / kWorkPerThread), 1, byRows);
}

void RowWork::record(std::span<const int64_t> rows, std::span<const uint32_t> geometryBytes)
{
    keep(rows, geometryBytes, true);
}

void RowWork::foretell(std::span<const int64_t> rows, std::span<const uint32_t> geometryBytes)
{
    keep(rows, geometryBytes, false);
}

void RowWork::keep(std::span<const int64_t> rows, std::span<const uint32_t> geometryBytes, bool overKnown)
{
    std::lock_guard g(lock_);
    for (size_t i = 0; i < rows.size() && i < geometryBytes.size(); ++i) {
        const int64_t row = rows[i];
        // Skipping kNotRead also keeps the + 1 below from wrapping round to 0, which means not
        // known.
        if (geometryBytes[i] == kNotRead || row < 0 || row >= kMostRows) continue;
        // Doubling keeps rows that arrive in ascending order from resizing at each step.
        if (size_t(row) >= bytes_.size()) bytes_.resize(std::min(std::max(size_t(row) + 1, bytes_.size() * 2), size_t(kMostRows)), 0);
        if (overKnown || bytes_[size_t(row)] == 0) bytes_[size_t(row)] = geometryBytes[i] + 1;
    }
}

}  // namespace ce::store
