#pragma once
// The places (storage rows and rectangles) of the objects a check pass may meet, read from the
// store once for the pass and searched in memory from then on. A route check asks for the
// places under each of its many areas; reading them from the store for every area costs more
// than all the geometry tests together on a store of thousands of cells.
//
// The store is read in tiles of a fixed grid (2^20 units, about 0.09 degrees, a side), each the
// first time an area reaches it. placesIn hands exactly what Database::placesIn hands for the
// same cover on the same store: the objects whose stored boxes meet a rectangle of the cover,
// rectangle by rectangle in order of row, each row once. An object across the 180th meridian is
// stored as the two pieces of its rectangle's cover and is tested as those pieces.
//
// Objects written to the store after their tile was read are not seen until clear(); a pass
// clears the places when it ends (SafetyNavigation::reset). Shared by the checkers of one pass
// on several threads: every call may come from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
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
    // As database.objectsAtRows(rows, visit), one checker of the pass at a time: the checkers'
    // reads of the store's one connection wait for each other in turn rather than contend.
    HRESULT objectsAtRows(Database& database, std::span<const int64_t> rows, const Database::RowVisitor& visit);
    // Forgets every tile read.
    void clear();

    static constexpr int kTileShift = 20;

private:
    struct Tile {
        std::vector<Database::ObjectPlace> places;
    };
    using TileKey = std::tuple<const Database*, int64_t, int64_t>;
    HRESULT find(const std::shared_ptr<Database>& database, const geo::GeoCover& cover, Places& out);
    // The tile of the database at grid column x and row y, read on its first request.
    HRESULT tile(const std::shared_ptr<Database>& database, int64_t x, int64_t y, std::shared_ptr<const Tile>& out);

    std::mutex lock_;  // held while a cover's places are found
    std::mutex reads_;  // held while objects are read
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
