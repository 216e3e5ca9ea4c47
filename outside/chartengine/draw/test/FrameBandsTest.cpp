#include <gtest/gtest.h>

#include <vector>

#include "outside/chartengine/draw/bands/FrameBands.h"

namespace ce {
namespace {

TEST(FrameBands, BandsOfAboutEqualHeightNoneLowerThanAsked)
{
    struct Row {
        const char* legend;
        int height, count, least;
        std::vector<int> edges;
    } rows[] = {
        {"four bands", 1024, 4, 64, {0, 256, 512, 768, 1024}},
        {"uneven rows", 10, 3, 1, {0, 3, 6, 10}},
        {"too low for all", 200, 8, 64, {0, 66, 133, 200}},
        {"lower than one band", 30, 4, 64, {0, 30}},
        {"no rows", 0, 4, 64, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(bandEdges(row.height, row.count, row.least), row.edges);
    }
}

}  // namespace
}  // namespace ce
