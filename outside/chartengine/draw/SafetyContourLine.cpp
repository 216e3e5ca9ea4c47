#include "outside/chartengine/draw/SafetyContourLine.h"

#include <cmath>
#include <algorithm>

#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Notifier.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

namespace {

using Segment = SafetyContourBuilder::Segment;

uint64_t keyOf(const GeoPoint& p) { return (uint64_t(uint32_t(p.lon)) << 32) | uint32_t(p.lat); }

Segment segmentOf(const GeoPoint& p, const GeoPoint& q)
{
    const uint64_t a = keyOf(p), b = keyOf(q);
    return a < b ? Segment{a, b} : Segment{b, a};
}

template <typename Visit>
void forEachRing(const std::vector<GeoFace>& faces, Visit visit)
{
    for (const GeoFace& face : faces)
        for (const GeoChain& ring : face)
            if (ring.size() >= 2) visit(ring);
}

// How many data sets and contours the cache keeps lines of.
constexpr size_t kMaxEntries = 512;

}  // namespace

void SafetyContourBuilder::addUnsafe(const std::vector<GeoFace>& faces)
{
    forEachRing(faces, [&](const GeoChain& ring) {
        for (size_t i = 1; i < ring.size(); ++i) unsafe_.push_back(segmentOf(ring[i - 1], ring[i]));
    });
}

void SafetyContourBuilder::addSafe(const std::vector<GeoFace>& faces)
{
    if (!sorted_) {
        std::sort(unsafe_.begin(), unsafe_.end());
        unsafe_.erase(std::unique(unsafe_.begin(), unsafe_.end()), unsafe_.end());
        unsafe_.shrink_to_fit();
        sorted_ = true;
    }
    if (unsafe_.empty()) return;
    forEachRing(faces, [&](const GeoChain& ring) {
        GeoChain run;
        auto finish = [&] {
            if (run.size() >= 2) lines_.push_back(std::move(run));
            run.clear();
        };
        for (size_t i = 1; i < ring.size(); ++i) {
            if (!std::binary_search(unsafe_.begin(), unsafe_.end(), segmentOf(ring[i - 1], ring[i]))) {
                finish();
                continue;
            }
            if (run.empty()) run.push_back(ring[i - 1]);
            run.push_back(ring[i]);
        }
        finish();
    });
}

ContourLines safetyContourLines(const std::vector<ContourArea>& areas)
{
    SafetyContourBuilder builder;
    for (const ContourArea& area : areas)
        if (!area.safe) builder.addUnsafe(area.faces);
    for (const ContourArea& area : areas)
        if (area.safe) builder.addSafe(area.faces);
    return builder.take();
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
    // Twice over the areas: the unsafe ones' edges first, then the safe ones along them.
    SafetyContourBuilder builder;
    for (const bool safePass : {false, true}) {
        const HRESULT hr = db.forEachObjectOfClasses(set.id, {depare, dredged, land, unsurveyed}, [&](std::shared_ptr<ChartObject> o) {
            const bool depthArea = o->classCode() == depare || o->classCode() == dredged;
            const double drval1 = depthArea ? numberAttribute(*o, kAttrDrval1) : std::nan("");
            const bool safe = depthArea && !std::isnan(drval1) && drval1 >= displayedContour;
            ObjectGeometry g;
            if (safe != safePass || o->primitive() != kGeomArea || !readGeometry(o->record().metrics, g) || g.kind != kGeomArea)
                return true;
            if (safe) {
                builder.addSafe(g.faces);
            } else {
                builder.addUnsafe(g.faces);
            }
            return true;
        });
        if (hr < 0) return std::make_shared<const ContourLines>();
    }
    auto lines = std::make_shared<const ContourLines>(builder.take());
    std::lock_guard g(lock_);
    if (lines_.size() >= kMaxEntries) lines_.clear();  // many charts and contours seen: start afresh
    lines_[key] = lines;
    return lines;
}

}  // namespace ce
