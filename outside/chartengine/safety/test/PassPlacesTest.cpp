#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/safety/PassPlaces.h"
#include "outside/chartengine/safety/SafetyNavigation.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/MovedCells.h"

namespace ce::safety {
namespace {

using namespace korvan::win;

constexpr const char* kNoaaCell = "enc-noaa/US4MD81M/US4MD81M.000";
constexpr double kCentreLon = 4.0, kCentreLat = 54.0;

// Four usage bands of the NOAA cell's content moved round one centre, so that they all overlap
// there: one cell spread twice as wide at usage 3, the whole cell at 4, its quarters at 5 and its
// ninths at 6, each band as wide as the cell.
class MultiBandStore : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path source = korvan::test::sharedDataFile(kNoaaCell);
        if (source.empty()) return;
        home = new korvan::test::TempProgramFolder;
        const korvan::s57gen::CellMover mover(source);
        const korvan::s57gen::Tile b = mover.bounds();
        width = b.east - b.west;
        height = b.north - b.south;
        struct Band {
            int usage, scale, divisions;
            double spread;
        };
        for (const Band band : {Band{3, 180000, 1, 2.0}, {4, 45000, 1, 1.0}, {5, 22000, 2, 1.0}, {6, 8000, 3, 1.0}}) {
            const double w = width / band.divisions, h = height / band.divisions;
            const double west = kCentreLon - w * band.spread * band.divisions / 2, south = kCentreLat - h * band.spread * band.divisions / 2;
            for (int n = 0; n < band.divisions * band.divisions; ++n) {
                const int x = n % band.divisions, y = n / band.divisions;
                char name[16];
                std::snprintf(name, sizeof name, "KV%d%05d", band.usage, n);
                mover.write({name, band.usage, band.scale, {b.west + x * w, b.south + y * h, b.west + (x + 1) * w, b.south + (y + 1) * h},
                             {west + x * w * band.spread, south + y * h * band.spread}, band.spread},
                            *home / "cells");
            }
        }
        import::CatalogueManager manager;
        ASSERT_EQ(manager.selectDatabase("(S57-bands)"), S_OK);
        ASSERT_GE(manager.importFolder((*home / "cells").string()), 0);
        db = new std::shared_ptr<Database>(manager.database());
    }
    static void TearDownTestSuite()
    {
        delete db;
        delete home;
        db = nullptr;
        home = nullptr;
    }
    void SetUp() override
    {
        if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing(kNoaaCell);
    }

    static GeoRect rect(double west, double south, double east, double north)
    {
        return {geo::deg2nrm(west), geo::latDeg2nrm(south), geo::deg2nrm(east), geo::latDeg2nrm(north)};
    }

    // The pieces of a route zigzagging over the bands' common area, 0.1 NM either side: a
    // corridor along each leg and a square turn area at each inner waypoint.
    static std::vector<geo::TGeoPolygone> zigzag(int legs)
    {
        const double halfNm = 0.1 / 60.0, cosLat = std::cos(kCentreLat * std::numbers::pi / 180);
        std::vector<std::pair<double, double>> wps;
        for (int i = 0; i <= legs; ++i)
            wps.emplace_back(kCentreLon + (i % 2 ? 0.4 : -0.4) * width, kCentreLat + (-0.4 + 0.8 * i / legs) * height);
        std::vector<geo::TGeoPolygone> out;
        for (size_t i = 0; i + 1 < wps.size(); ++i) {
            const auto [x0, y0] = wps[i];
            const auto [x1, y1] = wps[i + 1];
            // A unit normal in metres-like units, back to degrees.
            const double dx = (x1 - x0) * cosLat, dy = y1 - y0, len = std::hypot(dx, dy);
            const double nx = -dy / len * halfNm / cosLat, ny = dx / len * halfNm;
            if (i > 0) {
                geo::TGeoPolygone turn;
                for (auto [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}})
                    turn.add(geo::toGeoPoint(x0 + sx * halfNm / cosLat, y0 + sy * halfNm));
                out.push_back(turn);
            }
            geo::TGeoPolygone leg;
            for (auto [px, py] : {std::pair{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}, {x0 + nx, y0 + ny}})
                leg.add(geo::toGeoPoint(px, py));
            out.push_back(leg);
        }
        return out;
    }

    static korvan::test::TempProgramFolder* home;
    static std::shared_ptr<Database>* db;
    static double width, height;  // of the NOAA cell, degrees
};

korvan::test::TempProgramFolder* MultiBandStore::home = nullptr;
std::shared_ptr<Database>* MultiBandStore::db = nullptr;
double MultiBandStore::width = 0, MultiBandStore::height = 0;

void expectSamePlaces(const std::vector<Database::ObjectPlace>& got, const std::vector<Database::ObjectPlace>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].row, want[i].row) << "at " << i;
        EXPECT_EQ(got[i].bounds, want[i].bounds) << "at " << i;
    }
}

// Covers of one rectangle and of several, inside one tile and across many, overlapping and
// apart, one too wide to be tiled, and one where nothing lies: the pass's places are the store's,
// in its order, with its result.
TEST_F(MultiBandStore, ThePassesPlacesAreTheStoresInItsOrder)
{
    const double c = kCentreLon, l = kCentreLat, w = width, h = height;
    // A square of `reach` units either side of the corner of the grid of 2^shift units nearest
    // the bands' centre.
    const auto corner = [&](int shift, int32_t reach) {
        const int64_t size = int64_t(1) << shift, offset = int64_t(1) << 31;
        const auto snap = [&](int32_t u) { return int32_t((int64_t(u) + offset + size / 2) / size * size - offset); };
        const int32_t x = snap(geo::deg2nrm(c)), y = snap(geo::latDeg2nrm(l));
        return GeoRect{x - reach, y - reach, x + reach, y + reach};
    };
    struct Case {
        const char* what;
        std::vector<GeoRect> rects;
    };
    const Case cases[] = {
        {"a small rectangle in the middle", {rect(c - 0.01, l - 0.01, c + 0.01, l + 0.01)}},
        {"the bands' whole area", {rect(c - w, l - h, c + w, l + h)}},
        {"eight strips of a diagonal corridor", [&] {
             std::vector<GeoRect> strips;
             for (int k = 0; k < 8; ++k)
                 strips.push_back(rect(c - 0.4 * w + k * 0.1 * w, l - 0.4 * h + k * 0.1 * h, c - 0.3 * w + k * 0.1 * w, l - 0.3 * h + k * 0.1 * h));
             return strips;
         }()},
        {"strips overlapping each other", {rect(c - 0.2, l - 0.05, c + 0.1, l), rect(c - 0.1, l - 0.01, c + 0.2, l + 0.05)}},
        {"a thin line of latitude", {rect(c - w, l, c + w, l)}},
        {"a point where four tiles meet", {corner(PassPlaces::kTileShift, 0)}},
        {"a point where four cells of a tile meet", {corner(PassPlaces::kCellShift, 0)}},
        {"a cell's width across a corner of tiles", {corner(PassPlaces::kTileShift, int32_t(1) << PassPlaces::kCellShift)}},
        {"thirty small rectangles scattered over the bands", [&] {
             std::vector<GeoRect> scattered;
             for (int k = 0; k < 30; ++k) {
                 const double x = c + w * (std::fmod(k * 0.618034, 1.0) - 0.5), y = l + h * (std::fmod(k * 0.414214, 1.0) - 0.5);
                 const double size = 0.0005 * (1 + k % 7);
                 scattered.push_back(rect(x, y, x + size, y + size / 2));
             }
             return scattered;
         }()},
        {"far from every cell", {rect(c + 20, l + 10, c + 20.1, l + 10.1)}},
        {"wider than the tiles serve", {rect(c - 40, l - 20, c + 40, l + 20)}},
    };
    PassPlaces pass;
    for (int round = 0; round < 2; ++round) {  // the second round from the tiles already read
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            geo::GeoCover cover;
            for (const GeoRect& r : k.rects) cover.add(r);
            std::vector<Database::ObjectPlace> want;
            const HRESULT wanted = (*db)->placesIn(cover, want);
            std::shared_ptr<const PassPlaces::Places> got;
            EXPECT_EQ(pass.placesIn(*db, cover, got), wanted);
            ASSERT_TRUE(got);
            expectSamePlaces(*got, want);
        }
    }
}

struct Item {
    GeoId id;
    std::vector<uint32_t> indexes;
    friend bool operator==(const Item&, const Item&) = default;
};

struct Searched {
    HRESULT area = S_OK, run = S_OK;
    std::vector<Item> items;
    std::vector<GeoId> dataSets;
};

std::vector<Item> itemsOf(SafetyResults& results)
{
    std::vector<Item> out;
    for (std::shared_ptr<SafetyResultItem> item; results.next(item) == S_OK;) out.push_back({item->object()->id(), item->pointIndexes()});
    return out;
}

std::vector<GeoId> dataSetsOf(SafetyNavigation& nav)
{
    std::shared_ptr<DataSetIterator> used;
    std::vector<GeoId> out;
    if (nav.dataSetsUsed(used) != S_OK) return out;
    GeoId id;
    for (uint32_t got = 0; used->nextIds(1, &id, &got) == S_OK && got == 1;) out.push_back(id);
    return out;
}

// A route over the four bands checked as before (one checker, each area's places from the
// store) and by three checkers on three threads, each taking its share of the objects, all
// taking the places from the pass's tiles: every piece gives the same objects, with the same
// sounding points, in the same order, and the same data sets.
TEST_F(MultiBandStore, ARouteCheckedInSharesFindsWhatOneCheckerFinds)
{
    auto contour = std::make_shared<SafetyContour>();
    contour->setSafetyContour(10);
    contour->setShipHeight(20);
    ASSERT_EQ(contour->setProperty(2, Variant(10.0)), S_OK);
    const std::vector<geo::TGeoPolygone> pieces = zigzag(12);

    SafetyNavigation alone;
    ASSERT_EQ(alone.setQueryFilter(contour), S_OK);
    std::vector<Searched> before;
    for (const geo::TGeoPolygone& piece : pieces) {
        Searched& s = before.emplace_back();
        s.area = alone.setArea(piece);
        if (s.area != S_OK) continue;
        ASSERT_EQ(alone.setDatabase(*db), S_OK);
        std::shared_ptr<SafetyResults> results;
        s.run = alone.run(results);
        if (s.run != S_OK) continue;
        s.items = itemsOf(*results);
        s.dataSets = dataSetsOf(alone);
    }
    alone.reset();

    constexpr uint32_t kShares = 3;
    std::vector<std::unique_ptr<SafetyNavigation>> shares;
    const auto places = std::make_shared<PassPlaces>();
    for (uint32_t i = 0; i < kShares; ++i) {
        shares.push_back(std::make_unique<SafetyNavigation>());
        ASSERT_EQ(shares.back()->setQueryFilter(contour), S_OK);
        shares.back()->usePlaces(places);
    }
    size_t found = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
        SCOPED_TRACE(p);
        HRESULT areas[kShares], runs[kShares];
        std::vector<std::shared_ptr<SafetyResults>> results(kShares);
        std::vector<GeoId> dataSets;
        {
            std::vector<std::jthread> threads;
            for (uint32_t i = 0; i < kShares; ++i)
                threads.emplace_back([&, i] {
                    SafetyNavigation& nav = *shares[i];
                    areas[i] = nav.setArea(pieces[p]);
                    runs[i] = E_UNEXPECTED;
                    if (areas[i] != S_OK || nav.setDatabase(*db) != S_OK) return;
                    runs[i] = nav.run(results[i], {i, kShares});
                    if (i == 0 && runs[i] == S_OK) dataSets = dataSetsOf(nav);
                });
        }
        const Searched& want = before[p];
        for (uint32_t i = 0; i < kShares; ++i) EXPECT_EQ(areas[i], want.area);
        if (want.area != S_OK) continue;
        EXPECT_EQ(runs[0], want.run);
        if (want.run != S_OK) continue;
        const std::shared_ptr<SafetyResults> merged = SafetyResults::merged(results);
        EXPECT_EQ(itemsOf(*merged), want.items);
        EXPECT_EQ(dataSets, want.dataSets);
        found += want.items.size();
    }
    for (const auto& nav : shares) nav->reset();
    // The route meets objects of every band: a check that finds little proves little.
    EXPECT_GT(found, 200u);
}

}  // namespace
}  // namespace ce::safety
