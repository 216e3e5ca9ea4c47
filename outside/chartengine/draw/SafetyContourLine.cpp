#include "outside/chartengine/draw/SafetyContourLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Notifier.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "platform/threads/PartPool.h"
#include "platform/win/Trace.h"

namespace ce {

namespace {

using Segment = ContourIndex::Segment;

constexpr double kNeverSafe = -std::numeric_limits<double>::infinity();

uint64_t keyOf(const GeoPoint& p) { return (uint64_t(uint32_t(p.lon)) << 32) | uint32_t(p.lat); }

Segment segmentOf(const GeoPoint& p, const GeoPoint& q)
{
    const uint64_t a = keyOf(p), b = keyOf(q);
    return a < b ? Segment{a, b} : Segment{b, a};
}

// How many contours of one data set the cache keeps the lines of.
constexpr size_t kMaxContoursPerDataSet = 64;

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
    const auto findShare = [&](size_t share) {
        // The share's buckets laid out one after the other: counted, then filled.
        const size_t lo = kBuckets * share / shares, count = kBuckets * (share + 1) / shares - lo;
        std::vector<uint32_t> starts(count + 1);
        const auto forEachEdge = [&](auto take) {
            for (const Ring& ring : rings_)
                for (uint32_t i = ring.first + 1; i < ring.first + ring.count; ++i) {
                    const Segment segment = segmentOf(points_[i - 1], points_[i]);
                    if (const size_t bucket = bucketOf(segment.a) - lo; bucket < count) take(bucket, segment, ring, i);
                }
        };
        forEachEdge([&](size_t bucket, const Segment&, const Ring&, uint32_t) { ++starts[bucket + 1]; });
        for (size_t i = 1; i <= count; ++i) starts[i] += starts[i - 1];
        std::vector<Edge> all(starts.back());
        std::vector<uint32_t> at(starts.begin(), starts.end() - 1);
        forEachEdge([&](size_t bucket, const Segment& segment, const Ring& ring, uint32_t i) {
            all[at[bucket]++] = {segment, ring.safeFrom, ring.safeFrom != kNeverSafe ? i : kNoSlot};
        });
        for (size_t bucket = 0; bucket < count; ++bucket) {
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
    if (pool) {
        pool->run(shares, findShare);
    } else {
        findShare(0);
    }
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

ContourLines safetyContourLines(const std::vector<ContourArea>& areas)
{
    ContourIndex index;
    for (const ContourArea& area : areas) index.add(area.faces, area.safe ? 0.0 : kNeverSafe);
    index.finish();
    return index.linesAt(0.0);
}

SafetyContourCache& SafetyContourCache::instance()
{
    static SafetyContourCache cache;
    return cache;
}

// The notifier is made first, so that it outlives the cache's subscriptions. The helpers go
// beside the frame's threads and its caller, where the machine has the cores.
SafetyContourCache::SafetyContourCache()
    : helpers_(std::make_unique<korvan::threads::PartPool>(
          korvan::threads::PartPool::helpersForThisMachine(Database::kReadThreads, 5), 0))
{
    Notifier::instance();
}

SafetyContourCache::~SafetyContourCache()
{
    {
        std::lock_guard g(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (const auto& [database, token] : subscriptions_) Notifier::instance().unsubscribe(token);
}

void SafetyContourCache::subscribe(Database& db)
{
    // lock_ held by the caller
    const std::string identity = db.identity();
    opened_[identity] = db.weak_from_this();
    if (subscriptions_.count(identity)) return;
    subscriptions_[identity] = Notifier::instance().subscribe(updatingNotificationName(identity),
                                                              [this, identity](int32_t code) { changed(identity, code); });
}

void SafetyContourCache::changed(const std::string& database, int32_t code)
{
    std::lock_guard g(lock_);
    Job job;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.first != database) {
            ++it;
            continue;
        }
        job.first.push_back(it->first.second);
        it = entries_.erase(it);
    }
    // Once a load or a change is stored, what was drawn is built again at once.
    if (code != kNotifyLoaded && !(code & kNotifyChanged)) return;
    const auto opened = opened_.find(database);
    if (opened == opened_.end()) return;
    job.db = opened->second;
    queue(std::move(job));
}

void SafetyContourCache::prepare(const std::shared_ptr<Database>& db)
{
    if (!db) return;
    std::lock_guard g(lock_);
    subscribe(*db);
    Job job{db, {}};
    for (const auto& [key, entry] : entries_)
        if (key.first == db->identity()) job.first.push_back(key.second);
    queue(std::move(job));
}

void SafetyContourCache::queue(Job job)
{
    jobs_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void SafetyContourCache::work()
{
    std::unique_lock g(lock_);
    for (;;) {
        wake_.wait(g, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
        g.unlock();
        if (const std::shared_ptr<Database> db = job.db.lock()) {
            std::vector<GeoId> sets = std::move(job.first);
            std::vector<Database::DataSetSummary> all;
            if (db->dataSetSummaries(all) >= 0)
                for (const Database::DataSetSummary& s : all)
                    if (std::find(sets.begin(), sets.end(), s.id) == sets.end()) sets.push_back(s.id);
            // The data sets not drawn before go only as far as the cache keeps them without
            // dropping the others.
            size_t kept = 0;
            for (const GeoId& set : sets) {
                if (const IndexPtr index = indexOf(*db, set).ready) kept += index->bytes();
                std::lock_guard s(lock_);
                if (stop_ || kept > kMaxIndexBytes / 2) break;
            }
        }
        g.lock();
        working_ = false;
        done_.notify_all();
    }
}

void SafetyContourCache::waitUntilIdle()
{
    std::unique_lock g(lock_);
    done_.wait(g, [this] { return stop_ || (jobs_.empty() && !working_); });
}

SafetyContourCache::IndexPtr SafetyContourCache::build(Database& db, const GeoId& set)
{
    static const int32_t depare = classCodeOf("DEPARE"), dredged = classCodeOf("DRGARE"), land = classCodeOf("LNDARE"),
                         unsurveyed = classCodeOf("UNSARE");
    // The depth areas and the other classes are read at once, into parts joined in class order.
    const std::vector<int32_t> classes[] = {{depare}, {dredged, land, unsurveyed}};
    ContourIndex parts[std::size(classes)];
    HRESULT results[std::size(classes)] = {};
    helpers_->run(std::size(classes), [&](size_t part) {
        results[part] = db.forEachObjectOfClasses(set, classes[part], [&](std::shared_ptr<ChartObject> o) {
            ObjectGeometry g;
            if (o->primitive() != kGeomArea || !readGeometry(o->record().metrics, g) || g.kind != kGeomArea) return true;
            const bool depthArea = o->classCode() == depare || o->classCode() == dredged;
            const double drval1 = depthArea ? numberAttribute(*o, kAttrDrval1) : std::nan("");
            parts[part].add(g.faces, std::isnan(drval1) ? kNeverSafe : drval1);
            return true;
        });
    });
    for (const HRESULT hr : results)
        if (hr < 0) return nullptr;
    auto index = std::make_shared<ContourIndex>(std::move(parts[0]));
    for (size_t part = 1; part < std::size(parts); ++part) index->append(std::move(parts[part]));
    index->finish(helpers_.get());
    return index;
}

SafetyContourCache::Found SafetyContourCache::indexOf(Database& db, const GeoId& set)
{
    const Key key{db.identity(), set};
    std::promise<IndexPtr> building;
    Found found;
    bool mine = false;
    {
        std::lock_guard g(lock_);
        subscribe(db);
        const auto [it, made] = entries_.try_emplace(key);
        it->second.used = ++uses_;
        if (made) {
            it->second.index = building.get_future().share();
            it->second.made = uses_;
            mine = true;
        }
        found.made = it->second.made;
        found.index = it->second.index;
    }
    if (!mine) {
        found.ready = found.index.get();  // built by the thread that began it, earlier than this one
        return found;
    }
    const auto settle = [&](bool keep) {
        std::lock_guard g(lock_);
        const auto it = entries_.find(key);
        if (it == entries_.end() || it->second.made != found.made) return;  // forgotten meanwhile
        if (!keep) {
            entries_.erase(it);
            return;
        }
        it->second.bytes = found.ready->bytes();
        keepWithinBudget();
    };
    try {
        found.ready = build(db, set);
    } catch (...) {
        building.set_exception(std::current_exception());
        settle(false);
        throw;
    }
    building.set_value(found.ready);
    settle(found.ready != nullptr);  // a storage failure is not kept
    return found;
}

void SafetyContourCache::keepWithinBudget()
{
    size_t total = 0;
    for (const auto& [key, entry] : entries_) total += entry.bytes;
    while (total > kMaxIndexBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.bytes > 0 && (oldest == entries_.end() || it->second.used < oldest->second.used)) oldest = it;
        if (oldest == entries_.end() || oldest->second.used == uses_) return;  // the newest stays
        total -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

bool SafetyContourCache::holds(Database& db, const GeoId& set)
{
    std::lock_guard g(lock_);
    const auto it = entries_.find(Key{db.identity(), set});
    return it != entries_.end() && it->second.bytes > 0;
}

std::shared_ptr<const ContourLines> SafetyContourCache::lines(Database& db, const DataSetRecord& set, double displayedContour)
{
    const Key key{db.identity(), set.id};
    {
        std::lock_guard g(lock_);
        if (const auto it = entries_.find(key); it != entries_.end()) {
            const auto kept = it->second.lines.find(displayedContour);
            if (kept != it->second.lines.end()) {
                it->second.used = ++uses_;
                return kept->second;
            }
        }
    }
    const Found found = indexOf(db, set.id);
    if (!found.ready) return std::make_shared<const ContourLines>();
    auto lines = std::make_shared<const ContourLines>(found.ready->linesAt(displayedContour));
    std::lock_guard g(lock_);
    const auto it = entries_.find(key);
    if (it != entries_.end() && it->second.made == found.made && it->second.bytes > 0 &&
        it->second.lines.size() < kMaxContoursPerDataSet) {
        it->second.lines[displayedContour] = lines;
        for (const GeoChain& line : *lines) it->second.bytes += line.size() * sizeof(GeoPoint);
        keepWithinBudget();
    }
    return lines;
}

}  // namespace ce
