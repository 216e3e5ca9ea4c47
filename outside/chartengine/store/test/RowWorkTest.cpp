#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "outside/chartengine/store/RowWork.h"

namespace ce::store {
namespace {

std::vector<int64_t> rowsFrom(int64_t first, size_t count)
{
    std::vector<int64_t> rows(count);
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

// The work of each run by the rows' sizes as recorded.
std::vector<double> runWork(const std::vector<size_t>& edges, const std::vector<uint32_t>& bytes)
{
    std::vector<double> work;
    for (size_t r = 0; r + 1 < edges.size(); ++r) {
        double w = 0;
        for (size_t i = edges[r]; i < edges[r + 1]; ++i) w += RowWork::kRowBytes + bytes[i];
        work.push_back(w);
    }
    return work;
}

TEST(RowWork, RowsNotReadBeforeMakeRunsOfEqualCounts)
{
    const RowWork work;
    const std::vector<int64_t> rows = rowsFrom(1, 100);
    EXPECT_EQ(work.cut(rows, 4).edges, (std::vector<size_t>{0, 25, 50, 75, 100}));
    EXPECT_EQ(work.cut(rows, 3).edges, (std::vector<size_t>{0, 33, 66, 100}));
    EXPECT_EQ(work.cut(rows, 1).edges, (std::vector<size_t>{0, 100}));
    EXPECT_EQ(work.cut(rowsFrom(1, 2), 5).edges, (std::vector<size_t>{0, 1, 2}));  // no more runs than rows
    EXPECT_EQ(work.cut(rows, 4).order, (std::vector<size_t>{0, 1, 2, 3}));
}

// Once read, the rows' sizes cut the runs: the large rows go into short runs, every run about a
// fourth of the work, none empty even where one row outweighs all the others.
TEST(RowWork, RecordedSizesCutTheRunsToEqualWork)
{
    RowWork work;
    const std::vector<int64_t> rows = rowsFrom(10, 400);
    std::vector<uint32_t> bytes(rows.size(), 300);
    for (size_t i = 200; i < 210; ++i) bytes[i] = 30'000;  // a cluster of large areas
    work.record(rows, bytes);
    const RowWork::Runs runs = work.cut(rows, 4);
    const std::vector<size_t>& edges = runs.edges;
    ASSERT_EQ(edges.size(), 5u);
    const std::vector<double> perRun = runWork(edges, bytes);
    const double total = std::accumulate(perRun.begin(), perRun.end(), 0.0);
    for (size_t r = 0; r < perRun.size(); ++r) {
        EXPECT_GT(edges[r + 1], edges[r]) << r;
        EXPECT_NEAR(perRun[r], total / 4, 30'000 / 2 + RowWork::kRowBytes) << r;
    }
    // The runs holding the large rows are begun first, the others in their order.
    ASSERT_EQ(runs.order.size(), 4u);
    for (const size_t r : {runs.order[0], runs.order[1]}) EXPECT_TRUE(edges[r] < 210 && edges[r + 1] > 200) << r;
    EXPECT_LT(runs.order[2], runs.order[3]);

    std::vector<uint32_t> one(rows.size(), 10);
    one[0] = 4'000'000;
    work.record(rows, one);
    const std::vector<size_t> alone = work.cut(rows, 4).edges;
    EXPECT_EQ(alone[1], 1u);  // the large row is a run of its own
    for (size_t r = 0; r + 1 < alone.size(); ++r) EXPECT_GT(alone[r + 1], alone[r]) << r;
}

// A row not read this time keeps its size; a row never read counts as the mean of those known;
// rows past the largest recorded and negative rows are not recorded.
TEST(RowWork, RowsNotReadKeepTheirSizeOrCountAsTheMean)
{
    RowWork work;
    const std::vector<int64_t> rows = rowsFrom(1, 8);
    work.record(rows, std::vector<uint32_t>{1000, 1000, 1000, 1000, RowWork::kNotRead, RowWork::kNotRead,
                                            RowWork::kNotRead, RowWork::kNotRead});
    // Rows 5 .. 8 count as 1000 each: equal runs.
    EXPECT_EQ(work.cut(rows, 2).edges, (std::vector<size_t>{0, 4, 8}));
    work.record(std::vector<int64_t>{1, 2, 3, 4}, std::vector<uint32_t>(4, RowWork::kNotRead));
    EXPECT_EQ(work.cut(rows, 2).edges, (std::vector<size_t>{0, 4, 8}));  // nothing forgotten
    work.record(std::vector<int64_t>{-3, RowWork::kMostRows}, std::vector<uint32_t>{5'000'000, 5'000'000});
    EXPECT_EQ(work.cut(std::vector<int64_t>{-3, 1, 2, RowWork::kMostRows}, 2).edges, (std::vector<size_t>{0, 2, 4}));
}

// Foretold sizes cut the runs as recorded ones do, and give way to what reads meet: a row a read
// passed over (nothing) or met (its size) keeps that when foretold, and a later read's record
// replaces a foretold size.
TEST(RowWork, ForetoldSizesCutTheRunsAndGiveWayToWhatReadsMeet)
{
    const std::vector<int64_t> rows = rowsFrom(1, 8);
    const std::vector<uint32_t> large{8000, 0, 0, 0, 0, 0, 0, 0};
    RowWork foretold, recorded;
    foretold.foretell(rows, large);
    recorded.record(rows, large);
    EXPECT_EQ(foretold.cut(rows, 2).edges, recorded.cut(rows, 2).edges);
    EXPECT_EQ(foretold.cut(rows, 2).edges, (std::vector<size_t>{0, 1, 8}));

    RowWork work;
    work.record(rows, std::vector<uint32_t>(8, 0));  // passed over, all
    work.foretell(rows, large);
    EXPECT_EQ(work.cut(rows, 2).edges, (std::vector<size_t>{0, 4, 8}));
    work.record(rows, large);
    EXPECT_EQ(work.cut(rows, 2).edges, (std::vector<size_t>{0, 1, 8}));
    work.foretell(rows, std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 8000});
    EXPECT_EQ(work.cut(rows, 2).edges, (std::vector<size_t>{0, 1, 8}));
}

// A read takes one thread for each 160 rows, but no more than its foretold work is worth: many
// small rows (a detail level's) take fewer threads than their count would; while no row is
// known, the count alone decides.
TEST(RowWork, ThreadsAReadIsWorthNeedRowsAndWorkEnough)
{
    const double small = RowWork::kWorkPerThread / 1000;  // a row's work when 1,000 make a thread's
    struct Case {
        const char* what;
        size_t rows;
        double workPerRow;  // 0: not known
        size_t threads;
    } cases[] = {
        {"none known: by the rows", 1000, 0, 6},
        {"none known, few rows: one", 100, 0, 1},
        {"many small rows: by the work", 6000, small, 6},
        {"small rows, little work: one", 400, small, 1},
        {"large rows: by the rows", 640, 40 * small, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowWork work;
        const std::vector<int64_t> rows = rowsFrom(1, c.rows);
        if (c.workPerRow > 0) work.record(rows, std::vector<uint32_t>(rows.size(), uint32_t(c.workPerRow - RowWork::kRowBytes)));
        EXPECT_EQ(work.threadsWorth(rows, 160), c.threads);
    }
    // A row not known counts as the mean of those known: half the rows known, the same threads.
    RowWork half;
    const std::vector<int64_t> rows = rowsFrom(1, 6000);
    std::vector<uint32_t> bytes(rows.size(), RowWork::kNotRead);
    std::fill(bytes.begin(), bytes.begin() + 3000, uint32_t(small - RowWork::kRowBytes));
    half.record(rows, bytes);
    EXPECT_EQ(half.threadsWorth(rows, 160), 6u);
}

}  // namespace
}  // namespace ce::store
