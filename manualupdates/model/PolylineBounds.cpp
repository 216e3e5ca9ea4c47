#include <algorithm>
#include <limits>
#include <vector>

#include "manualupdates/model/GeometryEntries.h"

namespace korvan::manualupdates {

namespace {

constexpr int32_t kWest = std::numeric_limits<int32_t>::min();
constexpr int32_t kEast = std::numeric_limits<int32_t>::max();

// The longitudes a polyline spans: each step taken the shorter way round, as intervals cut at
// the 180th meridian and merged.
class LongitudeCover {
public:
    void addStep(int32_t x0, int32_t x1)
    {
        if (x0 == x1) return;
        // The way east from x0 to x1 when it is the shorter one, else from x1 to x0.
        const bool east = int32_t(uint32_t(x1) - uint32_t(x0)) >= 0;
        const int32_t from = east ? x0 : x1, to = east ? x1 : x0;
        if (from <= to) {
            pieces_.push_back({from, to});
        } else {  // over the 180th meridian
            pieces_.push_back({from, kEast});
            pieces_.push_back({kWest, to});
        }
    }
    // West and east: S_OK; S_FALSE (both 0x80000000) when the steps go round the whole circle;
    // `fallback` for both when there was no step.
    korvan::win::HRESULT bounds(int32_t fallback, int32_t& west, int32_t& east)
    {
        west = east = fallback;
        if (pieces_.empty()) return korvan::win::S_OK;
        std::sort(pieces_.begin(), pieces_.end());
        std::vector<std::pair<int32_t, int32_t>> merged{pieces_.front()};
        for (const auto& p : pieces_) {
            if (int64_t(p.first) <= int64_t(merged.back().second) + 1) merged.back().second = std::max(merged.back().second, p.second);
            else merged.push_back(p);
        }
        if (merged.size() == 1 && merged[0].first == kWest && merged[0].second == kEast) {
            west = east = kWest;
            return korvan::win::S_FALSE;
        }
        if (merged.size() == 1) {
            west = merged[0].first;
            east = merged[0].second;
            return korvan::win::S_OK;
        }
        // A connected line meets the meridian: the piece east of it comes first, west of it second.
        west = merged[1].first;
        east = merged[0].second;
        return korvan::win::S_OK;
    }

private:
    std::vector<std::pair<int32_t, int32_t>> pieces_;
};

}  // namespace

HRESULT CalcPolylineBounds(const GeoPoint* points, uint32_t count, GeoRect* out)
{
    if (!points || count == 0 || !out) return korvan::win::E_INVALIDARG;
    GeoRect r{points[0].lon, points[0].lat, points[0].lon, points[0].lat};
    LongitudeCover cover;
    for (uint32_t i = 1; i < count; ++i) {
        r.south = std::min(r.south, points[i].lat);
        r.north = std::max(r.north, points[i].lat);
        cover.addStep(points[i - 1].lon, points[i].lon);
    }
    const HRESULT hr = cover.bounds(points[0].lon, r.west, r.east);
    *out = r;
    return hr;
}

void CRingEntry::CalcBounds()
{
    const CEdgeEntry* last = edges.Last();
    if (!edges.First() || edges.First()->points.empty() || !last || last->points.empty()) return;
    const GeoPoint end = last->points.back();
    GeoRect r{end.lon, end.lat, end.lon, end.lat};
    LongitudeCover cover;
    for (const CEdgeEntry* e = edges.First(); e; e = e->next) {
        for (size_t i = 0; i < e->points.size(); ++i) {
            r.south = std::min(r.south, e->points[i].lat);
            r.north = std::max(r.north, e->points[i].lat);
            if (i > 0) cover.addStep(e->points[i - 1].lon, e->points[i].lon);
        }
    }
    cover.bounds(end.lon, r.west, r.east);
    bounds = r;
}

}  // namespace korvan::manualupdates
