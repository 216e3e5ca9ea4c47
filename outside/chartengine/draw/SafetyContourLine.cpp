#include "outside/chartengine/draw/SafetyContourLine.h"

#include <cmath>
#include <unordered_set>

#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Notifier.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

namespace {

// An undirected edge between two vertices, as one 128-bit key.
struct Segment {
    uint64_t a, b;
    bool operator==(const Segment&) const = default;
};

uint64_t keyOf(const GeoPoint& p) { return (uint64_t(uint32_t(p.lon)) << 32) | uint32_t(p.lat); }

Segment segmentOf(const GeoPoint& p, const GeoPoint& q)
{
    const uint64_t a = keyOf(p), b = keyOf(q);
    return a < b ? Segment{a, b} : Segment{b, a};
}

struct SegmentHash {
    size_t operator()(const Segment& s) const { return std::hash<uint64_t>()(s.a * 0x9E3779B97F4A7C15ull ^ s.b); }
};

template <typename Visit>
void forEachRing(const ContourArea& area, Visit visit)
{
    for (const GeoFace& face : area.faces)
        for (const GeoChain& ring : face)
            if (ring.size() >= 2) visit(ring);
}

// How many data sets and contours the cache keeps lines of.
constexpr size_t kMaxEntries = 512;

}  // namespace

ContourLines safetyContourLines(const std::vector<ContourArea>& areas)
{
    std::unordered_set<Segment, SegmentHash> unsafe;
    for (const ContourArea& area : areas)
        if (!area.safe)
            forEachRing(area, [&](const GeoChain& ring) {
                for (size_t i = 1; i < ring.size(); ++i) unsafe.insert(segmentOf(ring[i - 1], ring[i]));
            });
    ContourLines lines;
    if (unsafe.empty()) return lines;
    for (const ContourArea& area : areas) {
        if (!area.safe) continue;
        forEachRing(area, [&](const GeoChain& ring) {
            GeoChain run;
            auto finish = [&] {
                if (run.size() >= 2) lines.push_back(std::move(run));
                run.clear();
            };
            for (size_t i = 1; i < ring.size(); ++i) {
                if (!unsafe.count(segmentOf(ring[i - 1], ring[i]))) {
                    finish();
                    continue;
                }
                if (run.empty()) run.push_back(ring[i - 1]);
                run.push_back(ring[i]);
            }
            finish();
        });
    }
    return lines;
}

SafetyContourCache& SafetyContourCache::instance()
{
    static SafetyContourCache cache;
    return cache;
}

// The notifier is made first, so that it outlives the cache's subscriptions.
SafetyContourCache::SafetyContourCache() { Notifier::instance(); }

SafetyContourCache::~SafetyContourCache()
{
    for (const auto& [database, token] : subscriptions_) Notifier::instance().unsubscribe(token);
}

void SafetyContourCache::forget(const std::string& database)
{
    std::lock_guard g(lock_);
    std::erase_if(lines_, [&](const auto& entry) { return std::get<0>(entry.first) == database; });
}

std::shared_ptr<const ContourLines> SafetyContourCache::lines(Database& db, const DataSetRecord& set, double displayedContour)
{
    const Key key{db.identity(), set.id, displayedContour};
    {
        std::lock_guard g(lock_);
        if (const auto it = lines_.find(key); it != lines_.end()) return it->second;
        if (!subscriptions_.count(db.identity())) {
            const std::string identity = db.identity();
            subscriptions_[identity] = Notifier::instance().subscribe(
                updatingNotificationName(identity), [this, identity](int32_t) { forget(identity); });
        }
    }
    static const int32_t depare = classCodeOf("DEPARE"), dredged = classCodeOf("DRGARE"), land = classCodeOf("LNDARE"),
                         unsurveyed = classCodeOf("UNSARE");
    std::vector<std::shared_ptr<ChartObject>> objects;
    if (db.objectsOfClasses(set.id, {depare, dredged, land, unsurveyed}, objects) < 0)
        return std::make_shared<const ContourLines>();
    std::vector<ContourArea> areas;
    areas.reserve(objects.size());
    for (const auto& o : objects) {
        ObjectGeometry g;
        if (o->primitive() != kGeomArea || !readGeometry(o->record().metrics, g) || g.kind != kGeomArea) continue;
        const bool depthArea = o->classCode() == depare || o->classCode() == dredged;
        const double drval1 = depthArea ? numberAttribute(*o, kAttrDrval1) : std::nan("");
        areas.push_back({std::move(g.faces), depthArea && !std::isnan(drval1) && drval1 >= displayedContour});
    }
    auto lines = std::make_shared<const ContourLines>(safetyContourLines(areas));
    std::lock_guard g(lock_);
    if (lines_.size() >= kMaxEntries) lines_.clear();  // many charts and contours seen: start afresh
    lines_[key] = lines;
    return lines;
}

}  // namespace ce
