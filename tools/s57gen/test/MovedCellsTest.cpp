#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/S57CellReader.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/MovedCells.h"

namespace korvan::s57gen {
namespace {

using namespace ce;

constexpr const char* kNoaaCell = "enc-noaa/US4MD81M/US4MD81M.000";

import::CellContent readCell(const std::filesystem::path& file)
{
    return import::readS57Cell(file, *Dictionary::standard());
}

// The SCAMIN values of a cell's objects, in order.
std::vector<int32_t> scaminsOf(const import::CellContent& cell)
{
    std::vector<int32_t> out;
    for (const ObjectRecord& o : cell.objects)
        for (const AttributeValue& a : o.attributes)
            if (int32_t v = 0; a.code == kAttrScamin && a.value.ToInt32(v) == korvan::win::S_OK) out.push_back(v);
    std::sort(out.begin(), out.end());
    return out;
}

// A quarter of the NOAA cell moved to 10 E 54 N (and one spread twice as wide) reads as a cell
// of its own: its name, usage and scale, its coverage the moved tile, its objects inside it; the
// spread cell's objects keep their attributes but show down to twice the scale (SCAMIN doubled).
TEST(MovedCells, AQuarterOfTheNoaaCellReadsAsACellOfItsOwnAtItsNewPlace)
{
    const std::filesystem::path source = test::sharedDataFile(kNoaaCell);
    if (source.empty()) GTEST_SKIP() << test::sharedDataMissing(kNoaaCell);
    test::TempProgramFolder home;
    const CellMover mover(source);
    const Tile b = mover.bounds();
    ASSERT_LT(b.west, b.east);
    const Tile quarter{b.west, b.south, (b.west + b.east) / 2, (b.south + b.north) / 2};
    const size_t whole = readCell(source).objects.size();
    EXPECT_EQ(mover.compilationScale(), 80000);
    std::vector<int32_t> unspread;  // the SCAMIN values of the cell not spread
    for (const double spread : {1.0, 2.0}) {
        SCOPED_TRACE(spread);
        const MovedCell moved{"KV612345", 6, 8000, quarter, {10.0, 54.0}, spread};
        const import::CellContent cell = readCell(mover.write(moved, home / "cells"));
        EXPECT_TRUE(cell.errors.empty()) << cell.errors.front();
        EXPECT_EQ(cell.dataSet.cellName, "KV612345");
        EXPECT_EQ(cell.dataSet.intendedUsage, 6);
        EXPECT_EQ(cell.dataSet.info.compilationScale, 8000);
        EXPECT_GT(cell.objects.size(), whole / 20);
        EXPECT_LT(cell.objects.size(), whole);
        // The data set's rectangle is its coverage: the tile at its new place.
        const GeoRect r = cell.dataSet.info.bounds;
        const double width = (quarter.east - quarter.west) * spread, height = (quarter.north - quarter.south) * spread;
        EXPECT_NEAR(geo::nrm2deg(r.west), 10.0, 1e-6);
        EXPECT_NEAR(geo::nrm2deg(r.south), 54.0, 1e-6);
        EXPECT_NEAR(geo::nrm2deg(r.east), 10.0 + width, 1e-6);
        EXPECT_NEAR(geo::nrm2deg(r.north), 54.0 + height, 1e-6);
        EXPECT_FALSE(cell.dataSet.coverage.size() <= 2);
        // Every object's middle lies in the coverage (an object is kept by its middle).
        const size_t outside = size_t(std::count_if(cell.objects.begin(), cell.objects.end(), [&](const ObjectRecord& o) {
            const double lon = (geo::nrm2deg(o.bounds.west) + geo::nrm2deg(o.bounds.east)) / 2;
            const double lat = (geo::nrm2deg(o.bounds.south) + geo::nrm2deg(o.bounds.north)) / 2;
            const bool located = o.bounds.west != 0 || o.bounds.east != 0;
            return located && (lon < 10.0 - 1e-6 || lon > 10.0 + width + 1e-6 || lat < 54.0 - 1e-6 || lat > 54.0 + height + 1e-6);
        }));
        EXPECT_EQ(outside, 0u);
        const std::vector<int32_t> scamins = scaminsOf(cell);
        if (spread == 1.0) {
            unspread = scamins;
            EXPECT_GT(unspread.size(), cell.objects.size() / 10);
            const std::vector<int32_t> all = scaminsOf(readCell(source));
            EXPECT_TRUE(std::includes(all.begin(), all.end(), unspread.begin(), unspread.end()));
        } else {
            std::vector<int32_t> doubled(unspread);
            for (int32_t& v : doubled) v *= 2;
            EXPECT_EQ(scamins, doubled);
        }
    }
}

TEST(MovedCells, ACellNameOfAnotherLengthIsRefused)
{
    const std::filesystem::path source = test::sharedDataFile(kNoaaCell);
    if (source.empty()) GTEST_SKIP() << test::sharedDataMissing(kNoaaCell);
    test::TempProgramFolder home;
    const CellMover mover(source);
    EXPECT_THROW(mover.write({"KV6", 6, 8000, mover.bounds(), {10.0, 54.0}}, home / "cells"), std::runtime_error);
}

}  // namespace
}  // namespace korvan::s57gen
