#pragma once
// Every safety contour of one data set. The displayed safety contour runs along the edges that a
// safe depth area (its shallowest depth at least the displayed contour) shares with unsafe
// water (a shallower depth area) or with land or unsurveyed area of the same data set. The
// rings of an S-57 cell's areas are built from shared edges, so two areas meet where their rings
// run through the same vertices.
//
// One reading of a data set's areas serves every contour: each edge of a depth area's rings is
// kept with the shallowest depth beside it (land and unsurveyed area, and depth areas of unknown
// depth, count as shallower than any), and only the edges that carry a contour at some depth
// are kept. The lines at a contour are then the runs of those edges whose area is safe and whose
// shallowest neighbour is not.
//
// An import keeps the index of each data set in the chart store beside it (keepContourIndexes),
// so that a reader of the store loads it in place of reading the areas again.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace korvan::sql {
class BlobReader;
}  // namespace korvan::sql

namespace korvan::threads {
class PartPool;
}

namespace ce {

using ContourLines = std::vector<GeoChain>;

class ContourIndex {
public:
    // The `safeFrom` of an area that is never safe.
    static constexpr double kNeverSafe = -std::numeric_limits<double>::infinity();

    // Adds an area, in the order of reading: `safeFrom` is a depth area's shallowest depth
    // (metres; it is safe water for every contour up to it), kNeverSafe for an area that is never
    // safe (land, unsurveyed area, a depth area of unknown depth).
    void add(const std::vector<GeoFace>& faces, double safeFrom);
    // Adds the areas of `later` after these (before finish()).
    void append(ContourIndex&& later);
    // Ends the adding: the shared edges are found (in shares on the pool's threads, when one is
    // given) and what no contour uses is dropped.
    void finish(korvan::threads::PartPool* pool = nullptr);
    // The lines of the contour at `displayedContour` metres, safe area by safe area in the order
    // of adding, each ring's runs of contour edges in the ring's order.
    ContourLines linesAt(double displayedContour) const;
    size_t bytes() const;

    // A finished index as the store keeps it, and back, read in pieces straight into the index's
    // own storage; null from bytes that are not one. Throws what the reader throws.
    std::vector<uint8_t> packed() const;
    static std::shared_ptr<ContourIndex> unpacked(const korvan::sql::BlobReader& bytes);

    // An undirected edge between two vertices.
    struct Segment {
        uint64_t a, b;
        auto operator<=>(const Segment&) const = default;
    };

private:
    // While finishing: an edge with the depth of its area, and, for the edges of depth areas,
    // where the shallowest depth beside it goes.
    struct Edge {
        Segment segment;
        double depth;
        uint32_t slot;  // into besides_; kNoSlot for an area that is never safe
    };
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    // The edges by their first vertex, in as many buckets.
    static constexpr size_t kBuckets = 4096;
    static size_t bucketOf(uint64_t vertex) { return size_t((vertex * 0x9E3779B97F4A7C15ull) >> 52); }
    struct Ring {
        uint32_t first = 0, count = 0;  // points_ (and besides_) [first, first + count)
        double safeFrom = 0;
    };
    // While adding: the rings of every area; after finish(): the runs of depth areas' edges that
    // carry a contour at some depth.
    std::vector<Ring> rings_;
    std::vector<GeoPoint> points_;
    std::vector<double> besides_;  // the shallowest depth beside the edge that ends at the point
};

// The index of a data set of the store's current layer read from its areas (depth areas and
// dredged areas, then land and unsurveyed areas), read and finished on the pool's threads beside
// the caller when one is given; null on a storage failure.
std::shared_ptr<ContourIndex> readContourIndex(Database& db, const GeoId& set, korvan::threads::PartPool* pool);

// The index kept in the store with a data set; null when none is kept (a store made before they
// were kept, a data set written since, damaged bytes) or on a storage failure.
std::shared_ptr<ContourIndex> keptContourIndex(Database& db, const GeoId& set);

// Reads and keeps the index of every data set of the current layer that has none kept, as an
// import's finalizing does. A failure leaves that data set without one (a reader reads its
// areas); the first failure is returned after the others were tried.
HRESULT keepContourIndexes(Database& db);

}  // namespace ce
