#include "outside/chartengine/safety/PassPlaces.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace ce::safety {

using korvan::win::E_POINTER;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

namespace {

// A rectangle that reaches more tiles than this is read from the store as it stands: a few
// areas of a pass as wide as an ocean are cheaper read once than tiled.
constexpr int64_t kMostTilesPerRectangle = 256;

// A place whose box reaches more cells of its tile than this (a sixteenth of them) is looked at
// by every search of the tile.
constexpr int64_t kMostCellsPerPlace = 16;

// Covers whose places are kept: the checkers of one search ask for the same cover at about the
// same time.
constexpr size_t kRecentCovers = 4;

constexpr int64_t kOffset = -int64_t(std::numeric_limits<int32_t>::min());

// The column (or row) of the grid of 2^shift units a side that a position lies in.
int64_t gridIndex(int32_t units, int shift) { return (int64_t(units) + kOffset) >> shift; }

int64_t column(int32_t units) { return gridIndex(units, PassPlaces::kTileShift); }

// The cell of the tile at column (or row) `tile` that a position reaches, clamped to the tile.
int64_t cellOf(int32_t units, int64_t tile)
{
    constexpr int64_t cells = PassPlaces::kCellsASide;
    return std::clamp(gridIndex(units, PassPlaces::kCellShift) - tile * cells, int64_t(0), cells - 1);
}

GeoRect tileRectangle(int64_t x, int64_t y)
{
    const int64_t size = int64_t(1) << PassPlaces::kTileShift;
    const auto at = [&](int64_t i) { return int32_t(i * size - kOffset); };
    return {at(x), at(y), int32_t(at(x) + (size - 1)), int32_t(at(y) + (size - 1))};
}

// The store's test of one stored box against a rectangle of the cover.
bool boxMeets(const GeoRect& box, const GeoRect& r)
{
    return box.east >= r.west && box.west <= r.east && box.north >= r.south && box.south <= r.north;
}

// Whether the boxes the store keeps for an object of these bounds meet the rectangle: the
// bounds themselves, or the pieces of their cover for an object across the 180th meridian.
bool placeMeets(const GeoRect& bounds, const GeoRect& r)
{
    if (bounds.west <= bounds.east) return boxMeets(bounds, r);
    const geo::GeoCover pieces(bounds);
    for (const GeoRect& piece : pieces.rects())
        if (boxMeets(piece, r)) return true;
    return false;
}

}  // namespace

HRESULT PassPlaces::placesIn(const std::shared_ptr<Database>& database, const geo::GeoCover& cover, std::shared_ptr<const Places>& out)
{
    out.reset();
    if (!database) return E_POINTER;
    std::lock_guard g(lock_);
    for (const Found& f : recent_)
        if (f.database == database.get() && f.cover == cover.rects()) {
            out = f.places;
            return f.result;
        }
    auto places = std::make_shared<Places>();
    const HRESULT hr = find(database, cover, *places);
    if (recent_.size() >= kRecentCovers) recent_.erase(recent_.begin());
    recent_.push_back({database.get(), cover.rects(), places, hr});
    databases_.try_emplace(database.get(), database);
    out = std::move(places);
    return hr;
}

HRESULT PassPlaces::find(const std::shared_ptr<Database>& database, const geo::GeoCover& cover, Places& out)
{
    out.clear();
    for (const GeoRect& r : cover.rects()) {
        const int64_t tiles = (column(r.east) - column(r.west) + 1) * (column(r.north) - column(r.south) + 1);
        if (r.west > r.east || r.south > r.north || tiles > kMostTilesPerRectangle) return database->placesIn(cover, out);
    }
    const bool pieces = cover.rects().size() > 1;
    std::unordered_set<int64_t> handed;
    std::vector<Database::ObjectPlace> found;
    for (const GeoRect& r : cover.rects()) {
        found.clear();
        for (int64_t x = column(r.west); x <= column(r.east); ++x)
            for (int64_t y = column(r.south); y <= column(r.north); ++y) {
                std::shared_ptr<const Tile> t;
                const HRESULT hr = tile(database, x, y, t);
                if (hr < 0) {
                    out.clear();
                    return hr;
                }
                const auto look = [&](uint32_t i) {
                    if (placeMeets(t->places[i].bounds, r)) found.push_back(t->places[i]);
                };
                for (uint32_t i : t->wide) look(i);
                const int64_t west = cellOf(r.west, x), east = cellOf(r.east, x);
                for (int64_t cy = cellOf(r.south, y); cy <= cellOf(r.north, y); ++cy)
                    for (int64_t cx = west; cx <= east; ++cx) {
                        const size_t cell = size_t(cy * kCellsASide + cx);
                        for (uint32_t k = t->starts[cell]; k < t->starts[cell + 1]; ++k) look(t->members[k]);
                    }
            }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
        found.erase(std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.row == b.row; }),
                    found.end());
        for (const Database::ObjectPlace& place : found)
            if (!pieces || handed.insert(place.row).second) out.push_back(place);
    }
    return out.empty() ? S_FALSE : S_OK;
}

HRESULT PassPlaces::tile(const std::shared_ptr<Database>& database, int64_t x, int64_t y, std::shared_ptr<const Tile>& out)
{
    const TileKey key{database.get(), x, y};
    if (const auto kept = tiles_.find(key); kept != tiles_.end()) {
        out = kept->second;
        return S_OK;
    }
    auto read = std::make_shared<Tile>();
    const HRESULT hr = database->placesIn(geo::GeoCover(tileRectangle(x, y)), read->places);
    if (hr < 0) return hr;
    index(x, y, *read);
    databases_.try_emplace(database.get(), database);
    tiles_.emplace(key, read);
    out = std::move(read);
    return S_OK;
}

void PassPlaces::index(int64_t x, int64_t y, Tile& tile)
{
    // The cells each place reaches, counted first, then filled in.
    struct Reach {
        int64_t west, south, east, north;
    };
    std::vector<Reach> reach(tile.places.size());
    std::vector<uint32_t> counts(size_t(kCellsASide * kCellsASide) + 1, 0);
    for (size_t i = 0; i < tile.places.size(); ++i) {
        const GeoRect& b = tile.places[i].bounds;
        Reach& at = reach[i];
        at = {cellOf(b.west, x), cellOf(b.south, y), cellOf(b.east, x), cellOf(b.north, y)};
        if (b.west > b.east || b.south > b.north || (at.east - at.west + 1) * (at.north - at.south + 1) > kMostCellsPerPlace) {
            tile.wide.push_back(uint32_t(i));
            at.west = 1, at.east = 0;  // in no cell
            continue;
        }
        for (int64_t cy = at.south; cy <= at.north; ++cy)
            for (int64_t cx = at.west; cx <= at.east; ++cx) ++counts[size_t(cy * kCellsASide + cx) + 1];
    }
    for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    tile.starts = counts;
    tile.members.resize(counts.back());
    for (size_t i = 0; i < tile.places.size(); ++i)
        for (int64_t cy = reach[i].south; cy <= reach[i].north; ++cy)
            for (int64_t cx = reach[i].west; cx <= reach[i].east; ++cx) tile.members[counts[size_t(cy * kCellsASide + cx)]++] = uint32_t(i);
}

void PassPlaces::clear()
{
    std::lock_guard g(lock_);
    tiles_.clear();
    recent_.clear();
    databases_.clear();
}

}  // namespace ce::safety
