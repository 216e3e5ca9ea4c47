/*
 * Measures objects straight from the record engine and applies thresholds to the figures.
 * MeasurePointChain walks one owner's points in key order and sums the legs, and IsUsableChain
 * judges the resulting count and length. FindReplicaSource runs the same measurement on a second
 * route and may overwrite the caller's chain, so a caller measures first and judges usability
 * afterwards.
 */
#include "apps/repair/common/ObjectRules.h"

#include "objects/StoreKeys.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

#include <cstdint>
#include <cstdlib>

namespace korvan::repair {

namespace {

// Stored coordinates are whole numbers of 1/600000 degree: 30000000 is 50 degrees.
constexpr double kStoreUnitsPerDegree = 600000.0;
constexpr float kMinimumChainNm = 0.01f;
constexpr int32_t kMinVisibleLonSpan = 40;
constexpr int32_t kMinVisibleLatSpan = 20;
constexpr uint32_t kReplicaNumbersFrom = 10000;

ce::GeoPoint PositionOf(const objects::PointRecord& p) {
    return {ce::geo::deg2nrm(p.lon / kStoreUnitsPerDegree), ce::geo::deg2nrm(p.lat / kStoreUnitsPerDegree)};
}

}  // namespace

double RhumbLineDistance(const ce::GeoPoint& from, const ce::GeoPoint& to) {
    if (from == to) return 0;
    double distance = 0;
    ce::geo::RL_InvPosComputation(from, to, &distance, nullptr);
    return distance;
}

// An owner without points gives count 0 and length 0, because the first read then lands on another
// owner's record or fails.
PointChain MeasurePointChain(rec::RecordEngine& engine, int32_t owner) {
    PointChain chain;
    objects::PointRecord point;
    ce::GeoPoint previous{};
    rec::Status s = engine.ReadAtLeast(objects::PointIndex, objects::StoreKey::Point(engine, owner, 0), rec::Bytes(point));
    while (s == rec::kNoError && point.id == owner) {
        const ce::GeoPoint here = PositionOf(point);
        if (chain.count > 0) {
            double leg = 0;
            // The leg type is taken from the point where the leg ends; that of the first point is
            // not used.
            if (point.windDirection != 0) {  // leg type at offset 32: along the ellipsoid
                ce::geo::InvPosComputation(previous, here, &leg, nullptr);
            } else {
                leg = RhumbLineDistance(previous, here);
            }
            chain.lengthNm += static_cast<float>(leg);
        }
        previous = here;
        // The count still excludes this point, so the third point may be numbered 2 or 3.
        if (point.number != chain.count && point.number != chain.count + 1) chain.sequenceError = true;
        ++chain.count;
        s = engine.ReadNext(objects::PointIndex, rec::Bytes(point));
    }
    return chain;
}

bool IsUsableChain(int count, float lengthNm) { return count >= 2 && lengthNm >= kMinimumChainNm; }

bool IsTooSmall(const objects::IdRecord& r) {
    if (r.kind != objects::kKindCircle && r.kind != objects::kKindRectangle) return false;
    // The spans of a damaged record can lie beyond any coordinate: measured without overflow.
    const auto span = [](int32_t a, int32_t b) { return std::llabs(int64_t{a} - int64_t{b}); };
    // Both spans must be under their limits: 39 by 19 is too small, 40 by 5 is not.
    return span(r.lon1, r.lon2) < kMinVisibleLonSpan && span(r.lat1, r.lat2) < kMinVisibleLatSpan;
}

std::optional<int32_t> FindReplicaSource(rec::RecordEngine& engine, const objects::IdRecord& record,
                                         PointChain& chain, PointChain* sourceChain) {
    if (record.kind != objects::kKindRoute || static_cast<uint32_t>(record.id) < kReplicaNumbersFrom) return std::nullopt;
    // Route 20015 has route 15 as its source.
    const int32_t source = static_cast<int32_t>(static_cast<uint32_t>(record.id) % kReplicaNumbersFrom);
    const PointChain sourceMeasured = MeasurePointChain(engine, source);
    if (sourceChain != nullptr) *sourceChain = sourceMeasured;
    // Both figures must be larger; with equal counts the replica keeps its own chain.
    if (sourceMeasured.count > chain.count && sourceMeasured.lengthNm > chain.lengthNm) {
        chain.count = sourceMeasured.count;
        chain.lengthNm = sourceMeasured.lengthNm;
        return source;
    }
    return std::nullopt;
}

}  // namespace korvan::repair
