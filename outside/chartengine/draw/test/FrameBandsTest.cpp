#include <gtest/gtest.h>

#include <vector>

#include "outside/chartengine/draw/bands/FrameBands.h"

namespace ce {
namespace {

// Rows of `work`, the first `heavy` of them `heavyWork` each.
std::vector<float> work(int rows, int heavy = 0, float heavyWork = 1)
{
    std::vector<float> out(size_t(rows), 1.0f);
    for (int i = 0; i < heavy && i < rows; ++i) out[size_t(i)] = heavyWork;
    return out;
}

TEST(FrameBands, BandsOfAboutEqualWorkNoneLowerThanAsked)
{
    std::vector<float> allInTheFirstRow(256, 0.0f);
    allInTheFirstRow[0] = 1000;
    struct Row {
        const char* legend;
        std::vector<float> work;
        int count, least;
        std::vector<int> edges;
    } rows[] = {
        {"four bands", work(1024), 4, 64, {0, 256, 512, 768, 1024}},
        {"uneven rows", work(10), 3, 1, {0, 3, 6, 10}},
        {"too low for all", work(200), 8, 64, {0, 66, 133, 200}},
        {"lower than one band", work(30), 4, 64, {0, 30}},
        {"no rows", work(0), 4, 64, {0, 0}},
        {"the work in the top quarter", work(1024, 256, 7), 4, 64, {0, 91, 182, 384, 1024}},
        {"all the work in one row", allInTheFirstRow, 4, 64, {0, 64, 128, 192, 256}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(bandEdges(row.work, row.count, row.least), row.edges);
    }
}

}  // namespace
}  // namespace ce
