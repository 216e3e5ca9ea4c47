// The vertex list of the Metrics page turned into the geometry of a point, a line or an area
// (the metrics byte format), and an object's geometry into the vertex list.
#include "manualupdates/manager/ManualUpdateManager.h"

#include <cstdint>

#include "manualupdates/forms/Unitmu.h"
#include "manualupdates/model/MetricsError.h"
#include "outside/chartengine/store/DataSet.h"

namespace korvan::manualupdates {

namespace {

constexpr int32_t kRingOmitted = 2;  // a ring flag: not read as a boundary

}  // namespace

// 1 clockwise, 0 counter-clockwise, 2 undecided (fewer than three points, or no area), by the
// sign of the ring's area with north up; each step between points takes the short way round,
// so a ring across the 180 degree meridian is judged as it lies.
int RingOrientation(const ce::GeoPoint* points, size_t count)
{
    if (points == nullptr || count < 3) return 2;
    // The points unwrapped from the first, in units: x east, y north.
    double x = 0, sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const ce::GeoPoint& p = points[i];
        const ce::GeoPoint& q = points[(i + 1) % count];
        const double step = static_cast<int32_t>(static_cast<uint32_t>(q.lon) - static_cast<uint32_t>(p.lon));
        sum += (2 * x + step) * (static_cast<double>(q.lat) - static_cast<double>(p.lat));  // twice the area, counter-clockwise positive
        x += step;
    }
    if (sum == 0) return 2;
    return sum < 0 ? 1 : 0;
}

bool ManualUpdateManager::BuildGeometry(std::vector<ce::GeoPoint>* vertices, std::vector<uint8_t>* geometry, uint32_t* kind)
{
    if (vertices == nullptr || geometry == nullptr || kind == nullptr || form_ == nullptr) return false;
    if (vertices->empty()) {
        ShowMessage("Sorry, but it's impossible to save object without coordinates");
        return false;
    }
    const int objectKind = static_cast<int>(form_->ObjectKind);
    *kind = static_cast<uint32_t>(objectKind + 1);
    CFeatureEntry feature;
    feature.metrics.SetType(static_cast<int32_t>(*kind));
    switch (form_->ObjectKind) {
    case EditedObjectKind::Point: feature.metrics.Node()->position = vertices->front(); break;
    case EditedObjectKind::Line:
        if (vertices->size() < 2) {
            ShowMessage("Sorry, but it's impossible to save line object with less than two coordinates");
            return false;
        }
        feature.metrics.Edges()->Append(new CEdgeEntry(kLineEdgeFlags, static_cast<uint32_t>(vertices->size()), vertices->data(), nullptr,
                                                       nullptr, kEdgeAllocationStep));
        break;
    case EditedObjectKind::Area: {
        if (vertices->size() < 3) {
            ShowMessage("Sorry, but it's impossible to save area object with less than three coordinates");
            return false;
        }
        auto* face = new CFaceEntry;
        feature.metrics.Faces()->Append(face);
        if (vertices->front() != vertices->back()) vertices->push_back(vertices->front());
        std::vector<ce::GeoPoint> ring = *vertices;
        if (RingOrientation(ring.data(), ring.size()) == 0) ring.assign(vertices->rbegin(), vertices->rend());
        auto* boundary = new CRingEntry;
        face->rings.Append(boundary);
        boundary->edges.Append(new CEdgeEntry(kRingEdgeFlags, static_cast<uint32_t>(ring.size()), ring.data(), nullptr, nullptr,
                                              kEdgeAllocationStep));
        boundary->CalcBounds();
        break;
    }
    }
    return feature.SaveMetricsToArray(geometry) == win::S_OK;
}

bool ManualUpdateManager::LoadGeometryVertices(const ce::ChartObject& object, std::vector<ce::GeoPoint>& vertices)
{
    if (form_ == nullptr) return false;
    switch (object.primitive()) {
    case 3: form_->ObjectKind = EditedObjectKind::Area; break;
    case 2: form_->ObjectKind = EditedObjectKind::Line; break;
    case 1: form_->ObjectKind = EditedObjectKind::Point; break;
    default: break;
    }
    vertices.clear();
    try {
        CFeatureEntry feature;
        if (win::FAILED(feature.LoadMetrics(&object))) return false;
        const CMetricsEntry& metrics = feature.metrics;
        if (metrics.Type() == kMetricsPoint) {
            if (metrics.Node() == nullptr) return false;
            vertices.push_back(metrics.Node()->position);
        } else if (metrics.Type() == kMetricsLine && metrics.Edges() != nullptr) {
            for (const CEdgeEntry* edge = metrics.Edges()->First(); edge; edge = edge->next)
                vertices.insert(vertices.end(), edge->points.begin(), edge->points.end());
        } else if (metrics.Type() == kMetricsArea && metrics.Faces() != nullptr && metrics.Faces()->First() != nullptr) {
            for (const CRingEntry* ring = metrics.Faces()->First()->rings.First(); ring; ring = ring->next) {
                if ((ring->flags & kRingOmitted) != 0) continue;
                std::vector<ce::GeoPoint> points;
                for (const CEdgeEntry* edge = ring->edges.First(); edge; edge = edge->next) {
                    if ((edge->flags & kEdgeReversed) != 0) points.insert(points.end(), edge->points.rbegin(), edge->points.rend());
                    else points.insert(points.end(), edge->points.begin(), edge->points.end());
                }
                if (!points.empty()) vertices.insert(vertices.end(), points.begin(), points.end() - 1);  // the closing point
            }
        }
        return true;
    } catch (const MetricsError&) {
        vertices.clear();
        return false;
    }
}

}  // namespace korvan::manualupdates
