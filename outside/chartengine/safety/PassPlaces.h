#pragma once
// The places (storage rows and rectangles) of the objects a check pass may meet, read from the
// store once for the pass and searched in memory from then on. A route check asks for the
// places under each of its many areas; reading them from the store for every area costs more
// than all the geometry tests together on a store of thousands of cells.
//
// The store is read in tiles of a fixed grid (2^20 units, about 0.09 degrees, a side), each the
// first time an area reaches it. Each tile lists its places by the cells of a finer grid (2^16
// units a side) that their boxes reach, so that a narrow area looks only at the places near it:
// a tile of a portfolio where six bands overlap holds some fourteen thousand.
//
// placesIn hands exactly what Database::placesIn hands for the same cover on the same store: the
// objects whose stored boxes meet a rectangle of the cover, rectangle by rectangle in order of
// row, each row once. An object across the 180th meridian is stored as the two pieces of its
// rectangle's cover and is tested as those pieces.
//
// Objects written to the store after their tile was read are not seen until clear(); a pass
// clears the places when it ends (SafetyNavigation::reset). Shared by the checkers of one pass
// on several threads: every call may come from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/store/Database.h"

namespace ce::safety {

class PassPlaces {
public:
    PassPlaces() = default;
    PassPlaces(const PassPlaces&) = delete;
    PassPlaces& operator=(const PassPlaces&) = delete;

    using Places = std::vector<Database::ObjectPlace>;
    // As Database::placesIn(cover, out): S_FALSE when none, a negative result when a tile
    // cannot be read. The places of the last few covers asked for are kept, so that the
    // checkers sharing one search find them once.
    HRESULT placesIn(const std::shared_ptr<Database>& database, const geo::GeoCover& cover, std::shared_ptr<const Places>& out);
    // Forgets every tile read.
    void clear();

    static constexpr int kTileShift = 20;
    static constexpr int kCellShift = 16;
    static constexpr int64_t kCellsASide = int64_t(1) << (kTileShift - kCellShift);

private:
    struct Tile {
        std::vector<Database::ObjectPlace> places;
        // The indexes into `places` of those whose boxes reach each cell, cell by cell (row of
        // cells by row, from the south-west): cell c's are members[starts[c]] up to
        // members[starts[c + 1]]. The places that reach more cells than a few, or lie across
        // the 180th meridian, are in `wide`, which every search looks at.
        std::vector<uint32_t> starts, members, wide;
    };
    // Lists the places of the tile at grid column x and row y by the cells they reach.
    static void index(int64_t x, int64_t y, Tile& tile);
    using TileKey = std::tuple<const Database*, int64_t, int64_t>;
    HRESULT find(const std::shared_ptr<Database>& database, const geo::GeoCover& cover, Places& out);
    // The tile of the database at grid column x and row y, read on its first request.
    HRESULT tile(const std::shared_ptr<Database>& database, int64_t x, int64_t y, std::shared_ptr<const Tile>& out);

    std::mutex lock_;  // held while a cover's places are found
    std::map<TileKey, std::shared_ptr<const Tile>> tiles_;
    struct Found {
        const Database* database;
        std::vector<GeoRect> cover;
        std::shared_ptr<const Places> places;
        HRESULT result;
    };
    std::vector<Found> recent_;  // newest last
    std::map<const Database*, std::shared_ptr<Database>> databases_;  // keeps the keys' addresses unique
};

}  // namespace ce::safety
