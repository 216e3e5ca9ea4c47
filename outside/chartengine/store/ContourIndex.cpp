#include "outside/chartengine/store/ContourIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/ObjectNumbers.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/sqlite/BlobReader.h"
#include "platform/threads/PartPool.h"

namespace ce {

namespace {

using Segment = ContourIndex::Segment;

uint64_t keyOf(const GeoPoint& p) { return (uint64_t(uint32_t(p.lon)) << 32) | uint32_t(p.lat); }

Segment segmentOf(const GeoPoint& p, const GeoPoint& q)
{
    const uint64_t a = keyOf(p), b = keyOf(q);
    return a < b ? Segment{a, b} : Segment{b, a};
}

// The kept form: a header (kPackedMagic, then the counts of runs and of points as u32), the runs
// (first point, count, safeFrom), the points (lon, lat) and the depths beside them, each as the
// machine's little-endian words in the index's own layout.
constexpr uint32_t kPackedMagic = 0x31494B43;  // "CKI1"
static_assert(std::endian::native == std::endian::little, "the kept index is little-endian words");

template <typename T>
void appendWords(std::vector<uint8_t>& out, const std::vector<T>& values)
{
    const size_t at = out.size();
    out.resize(at + values.size() * sizeof(T));
    if (!values.empty()) std::memcpy(out.data() + at, values.data(), values.size() * sizeof(T));
}

// Reads `count` words from `at` on into `out` (sized to them), `at` moved past them; false when
// fewer are left.
template <typename T>
bool takeWords(const korvan::sql::BlobReader& in, size_t& at, size_t count, std::vector<T>& out)
{
    if (count > (in.Size() - at) / sizeof(T)) return false;
    out.resize(count);
    in.Read(at, std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), count * sizeof(T)));
    at += count * sizeof(T);
    return true;
}

}  // namespace

void ContourIndex::add(const std::vector<GeoFace>& faces, double safeFrom)
{
    for (const GeoFace& face : faces)
        for (const GeoChain& ring : face) {
            if (ring.size() < 2) continue;
            rings_.push_back({uint32_t(points_.size()), uint32_t(ring.size()), safeFrom});
            points_.insert(points_.end(), ring.begin(), ring.end());
        }
}

void ContourIndex::append(ContourIndex&& later)
{
    const uint32_t shift = uint32_t(points_.size());
    for (Ring ring : later.rings_) {
        ring.first += shift;
        rings_.push_back(ring);
    }
    points_.insert(points_.end(), later.points_.begin(), later.points_.end());
    later = ContourIndex{};
}

void ContourIndex::finish(korvan::threads::PartPool* pool)
{
    // Each edge of a depth area gets the shallowest depth over every area it belongs to (an
    // area's own depth never makes its edge a contour: that needs a depth below the contour, the
    // area's at or above it). The edges go into buckets by their first vertex, each share of the
    // buckets on a thread of its own; the few edges of a bucket are put in order by it, and the
    // edges from one vertex are then matched by their other one.
    besides_.assign(points_.size(), std::numeric_limits<double>::infinity());
    const size_t shares = pool ? pool->threads() : 1;
    const auto eachShare = [&](const std::function<void(size_t)>& part) {
        if (pool) pool->run(shares, part);
        else part(0);
    };
    // The edges laid out bucket after bucket: each share of the rings (about as many points in
    // each) counts its edges by bucket, then puts them in their places (its run of each bucket
    // after the runs of the shares before it), so that every edge is taken twice, whatever the
    // threads.
    std::vector<size_t> ringsFrom(shares + 1, rings_.size());  // the first ring of each share (the rings in order of their points)
    for (size_t share = 0; share < shares; ++share) {
        const size_t point = points_.size() * share / shares;
        ringsFrom[share] = size_t(std::lower_bound(rings_.begin(), rings_.end(), point,
                                                   [](const Ring& r, size_t p) { return r.first < p; }) -
                                  rings_.begin());
    }
    const auto forEachEdge = [&](size_t share, auto take) {
        for (size_t r = ringsFrom[share]; r < ringsFrom[share + 1]; ++r) {
            const Ring& ring = rings_[r];
            for (uint32_t i = ring.first + 1; i < ring.first + ring.count; ++i) {
                const Segment segment = segmentOf(points_[i - 1], points_[i]);
                take(bucketOf(segment.a), segment, ring, i);
            }
        }
    };
    std::vector<uint32_t> at(shares * kBuckets);  // a share's count of a bucket, then its next place
    eachShare([&](size_t share) {
        uint32_t* counts = at.data() + share * kBuckets;
        forEachEdge(share, [&](size_t bucket, const Segment&, const Ring&, uint32_t) { ++counts[bucket]; });
    });
    std::vector<uint32_t> starts(kBuckets + 1);
    uint32_t placed = 0;
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        starts[bucket] = placed;
        for (size_t share = 0; share < shares; ++share) {
            const uint32_t count = at[share * kBuckets + bucket];
            at[share * kBuckets + bucket] = placed;
            placed += count;
        }
    }
    starts[kBuckets] = placed;
    std::vector<Edge> all(placed);
    eachShare([&](size_t share) {
        uint32_t* next = at.data() + share * kBuckets;
        forEachEdge(share, [&](size_t bucket, const Segment& segment, const Ring& ring, uint32_t i) {
            all[next[bucket]++] = {segment, ring.safeFrom, ring.safeFrom != kNeverSafe ? i : kNoSlot};
        });
    });
    const auto findShare = [&](size_t share) {
        for (size_t bucket = kBuckets * share / shares; bucket < kBuckets * (share + 1) / shares; ++bucket) {
            const std::span<Edge> edges(all.data() + starts[bucket], starts[bucket + 1] - starts[bucket]);
            std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.segment.a < y.segment.a; });
            for (size_t i = 0; i < edges.size();) {
                size_t end = i + 1;
                while (end < edges.size() && edges[end].segment.a == edges[i].segment.a) ++end;
                for (size_t x = i; x < end; ++x) {
                    const Edge& e = edges[x];
                    if (e.slot == kNoSlot) continue;
                    double shallowest = e.depth;
                    for (size_t y = i; y < end; ++y)
                        if (edges[y].segment.b == e.segment.b) shallowest = std::min(shallowest, edges[y].depth);
                    besides_[e.slot] = shallowest;  // each slot is one edge's, found in one share
                }
                i = end;
            }
        }
    };
    eachShare(findShare);
    // Only the runs of edges beside something shallower than their area stay: no contour at which
    // the area is safe runs along the others.
    std::vector<Ring> runs;
    std::vector<GeoPoint> points;
    std::vector<double> besides;
    for (const Ring& ring : rings_) {
        if (ring.safeFrom == kNeverSafe) continue;
        const uint32_t end = ring.first + ring.count;
        for (uint32_t i = ring.first + 1; i < end; ++i) {
            if (besides_[i] >= ring.safeFrom) continue;
            const uint32_t from = uint32_t(points.size());
            points.push_back(points_[i - 1]);
            besides.push_back(std::numeric_limits<double>::infinity());
            for (; i < end && besides_[i] < ring.safeFrom; ++i) {
                points.push_back(points_[i]);
                besides.push_back(besides_[i]);
            }
            runs.push_back({from, uint32_t(points.size()) - from, ring.safeFrom});
        }
    }
    rings_ = std::move(runs);
    points_ = std::move(points);
    besides_ = std::move(besides);
    rings_.shrink_to_fit();
    points_.shrink_to_fit();
    besides_.shrink_to_fit();
}

ContourLines ContourIndex::linesAt(double displayedContour) const
{
    ContourLines lines;
    for (const Ring& run : rings_) {
        if (!(run.safeFrom >= displayedContour)) continue;  // not safe water at this contour
        GeoChain line;
        const auto finishLine = [&] {
            if (line.size() >= 2) lines.push_back(std::move(line));
            line.clear();
        };
        const uint32_t end = run.first + run.count;
        for (uint32_t i = run.first + 1; i < end; ++i) {
            if (!(besides_[i] < displayedContour)) {
                finishLine();
                continue;
            }
            if (line.empty()) line.push_back(points_[i - 1]);
            line.push_back(points_[i]);
        }
        finishLine();
    }
    return lines;
}

size_t ContourIndex::bytes() const
{
    return sizeof(*this) + rings_.capacity() * sizeof(Ring) + points_.capacity() * sizeof(GeoPoint) +
           besides_.capacity() * sizeof(double);
}

std::vector<uint8_t> ContourIndex::packed() const
{
    static_assert(sizeof(Ring) == 16 && sizeof(GeoPoint) == 8);
    std::vector<uint8_t> out;
    out.reserve(12 + rings_.size() * sizeof(Ring) + points_.size() * (sizeof(GeoPoint) + sizeof(double)));
    const uint32_t header[3] = {kPackedMagic, uint32_t(rings_.size()), uint32_t(points_.size())};
    out.resize(sizeof header);
    std::memcpy(out.data(), header, sizeof header);
    appendWords(out, rings_);
    appendWords(out, points_);
    appendWords(out, besides_);
    return out;
}

std::shared_ptr<ContourIndex> ContourIndex::unpacked(const korvan::sql::BlobReader& bytes)
{
    uint32_t header[3] = {};
    if (bytes.Size() < sizeof header) return nullptr;
    bytes.Read(0, std::span<uint8_t>(reinterpret_cast<uint8_t*>(header), sizeof header));
    if (header[0] != kPackedMagic) return nullptr;
    size_t at = sizeof header;
    auto index = std::make_shared<ContourIndex>();
    if (!takeWords(bytes, at, header[1], index->rings_) || !takeWords(bytes, at, header[2], index->points_) ||
        !takeWords(bytes, at, header[2], index->besides_) || at != bytes.Size())
        return nullptr;
    for (const Ring& run : index->rings_)
        if (run.first > index->points_.size() || run.count > index->points_.size() - run.first) return nullptr;
    return index;
}

std::shared_ptr<ContourIndex> readContourIndex(Database& db, const GeoId& set, korvan::threads::PartPool* pool)
{
    static const int32_t depare = classCodeOf("DEPARE"), dredged = classCodeOf("DRGARE"), land = classCodeOf("LNDARE"),
                         unsurveyed = classCodeOf("UNSARE");
    // The depth areas and the other classes are read at once, into parts joined in class order.
    const std::vector<int32_t> classes[] = {{depare}, {dredged, land, unsurveyed}};
    ContourIndex parts[std::size(classes)];
    HRESULT results[std::size(classes)] = {};
    const auto readPart = [&](size_t part) {
        results[part] = db.forEachObjectOfClasses(set, classes[part], [&](std::shared_ptr<ChartObject> o) {
            ObjectGeometry g;
            if (o->primitive() != kGeomArea || !readGeometry(o->record().metrics, g) || g.kind != kGeomArea) return true;
            const bool depthArea = o->classCode() == depare || o->classCode() == dredged;
            const double drval1 = depthArea ? numberAttribute(*o, kAttrDrval1) : std::nan("");
            parts[part].add(g.faces, std::isnan(drval1) ? ContourIndex::kNeverSafe : drval1);
            return true;
        });
    };
    if (pool) {
        pool->run(std::size(classes), readPart);
    } else {
        for (size_t part = 0; part < std::size(classes); ++part) readPart(part);
    }
    for (const HRESULT hr : results)
        if (hr < 0) return nullptr;
    auto index = std::make_shared<ContourIndex>(std::move(parts[0]));
    for (size_t part = 1; part < std::size(parts); ++part) index->append(std::move(parts[part]));
    index->finish(pool);
    return index;
}

std::shared_ptr<ContourIndex> keptContourIndex(Database& db, const GeoId& set)
{
    std::shared_ptr<ContourIndex> index;
    if (db.keptContourIndex(set, [&](const korvan::sql::BlobReader& bytes) { index = ContourIndex::unpacked(bytes); }) != korvan::win::S_OK)
        return nullptr;
    return index;
}

HRESULT keepContourIndexes(Database& db)
{
    std::vector<Database::DataSetSummary> sets;
    HRESULT result = db.dataSetSummaries(sets);
    if (result < 0) return result;
    result = korvan::win::S_OK;
    korvan::threads::PartPool helpers(korvan::threads::PartPool::helpersForThisMachine(Database::kReadThreads, 5), 0);
    for (const Database::DataSetSummary& set : sets) {
        if (db.keptContourIndex(set.id, nullptr) == korvan::win::S_OK) continue;
        const HRESULT hr = db.keepContourIndex(set.id, [&] {
            const std::shared_ptr<ContourIndex> index = readContourIndex(db, set.id, &helpers);
            return index ? index->packed() : std::vector<uint8_t>{};
        });
        if (hr < 0 && result >= 0) result = hr;
    }
    return result;
}

}  // namespace ce
