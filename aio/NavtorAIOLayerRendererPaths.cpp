// The area renderer's screen paths: a toolkit geometry flattened into points and parts, those
// points on the picture, and the outline of a notice cut to the coverage of its AIO data set.

#include <exception>

#include "aio/AioDrawScopes.h"
#include "aio/NavtorAIOLayerRenderer.h"

namespace navtor {

using namespace sdk;

namespace {

// Geometry type codes whose figures are closed.
bool ClosedFigures(int32_t type) { return type == geometry::kGeometryArea || type == geometry::kGeometryMultiArea; }

}  // namespace

SDKResult NavtorAIOLayerRenderer::CrackGeometry(const geometry::IGeometrySP& geometry, const int32_t* type,
                                                std::vector<GeoIntPoint>& points, std::vector<uint32_t>& parts)
{
    try {
        points.clear();
        parts.clear();
        if (!geometry || !type) return SDK_E_POINTER;  // "Passed instance of IGeometry to crack is NULL"
        switch (*type) {
        case geometry::kGeometryNone:
            return SDK_OK;
        case geometry::kGeometryPoint: {
            SDKRefPtr<geometry::IPoint> point;
            if (SDKFailed(QueryAs(geometry.get(), point)) || !point) return SDK_E_INTERNAL;  // "Failed to obtain IPoint interface ..."
            GeoIntPoint p;
            if (SDKFailed(point->GetCoordinates(geometry::kCoordinatesGeoInt, &p.lon, &p.lat)))
                return SDK_E_INTERNAL;  // "Failed to obtain point coordinate from geometry"
            points.push_back(p);
            parts.push_back(1);
            return SDK_OK;
        }
        case geometry::kGeometryPointCollection: {
            SDKRefPtr<geometry::IPointCollection> collection;
            if (SDKFailed(geometry->GetPointCollection(0, collection.put())) || !collection) return SDK_E_INTERNAL;
            uint32_t n = 0;
            if (SDKFailed(collection->GetPointCount(&n)) || n == 0) return SDK_E_INTERNAL;  // "No points in points collection"
            std::vector<GeoIntPoint3D> read(n);
            if (SDKFailed(collection->GetPoints(0, n, geometry::kPointFormGeoInt3D, read.data())))
                return SDK_E_INTERNAL;  // "Failed to obtain points data from points collection"
            for (const GeoIntPoint3D& p : read) points.push_back({p.lon, p.lat});
            parts.push_back(n);
            return SDK_OK;
        }
        case geometry::kGeometryLine:
        case geometry::kGeometryArea:
        case 8:
        case 15:
        case 16:
            return SDKFailed(CrackCurves(geometry, points, parts)) ? SDK_E_INTERNAL : SDK_OK;  // "Failed to crack geometry collection"
        case geometry::kGeometryMultiArea: {
            SDKRefPtr<geometry::IGeometryCollection> members;
            if (SDKFailed(QueryAs(geometry.get(), members)) || !members) return SDK_E_INTERNAL;
            uint32_t n = 0;
            if (SDKFailed(members->GetGeometryCount(&n))) return SDK_E_INTERNAL;
            for (uint32_t i = 0; i < n; ++i) {
                geometry::IGeometrySP member;
                if (SDKFailed(members->GetGeometry(i, member.put())) || !member) return SDK_E_INTERNAL;
                if (SDKFailed(CrackCurves(member, points, parts))) return SDK_E_INTERNAL;
            }
            return SDK_OK;
        }
        default:
            return SDK_E_NOT_IMPLEMENTED;  // "Unknown geometry type for AIO feature"
        }
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::CrackCurves(const geometry::IGeometrySP& geometry, std::vector<GeoIntPoint>& points,
                                              std::vector<uint32_t>& parts)
{
    try {
        if (!geometry) return SDK_E_POINTER;
        SDKRefPtr<geometry::IGeometryCollection> members;
        if (SDKFailed(QueryAs(geometry.get(), members)) || !members) return CrackPointCollection(geometry, points, parts);
        uint32_t n = 0;
        if (SDKFailed(members->GetGeometryCount(&n))) return SDK_E_INTERNAL;
        for (uint32_t i = 0; i < n; ++i) {
            geometry::IGeometrySP member;
            if (SDKFailed(members->GetGeometry(i, member.put())) || !member) return SDK_E_INTERNAL;
            if (SDKFailed(CrackPointCollection(member, points, parts))) return SDK_E_INTERNAL;  // "Failed to crack points collection"
        }
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::CrackPointCollection(const geometry::IGeometrySP& geometry, std::vector<GeoIntPoint>& points,
                                                       std::vector<uint32_t>& parts)
{
    try {
        if (!geometry) return SDK_E_POINTER;
        SDKRefPtr<geometry::IPointCollection> collection;
        if (SDKFailed(geometry->GetPointCollection(0, collection.put())) || !collection) return SDK_E_INTERNAL;
        uint32_t n = 0;
        if (SDKFailed(collection->GetPointCount(&n)) || n == 0) return SDK_E_INTERNAL;  // "No points in points collection"
        parts.push_back(n);
        const size_t start = points.size();
        points.resize(start + n);
        if (SDKFailed(collection->GetPoints(0, n, geometry::kPointFormGeoInt, points.data() + start)))
            return SDK_E_INTERNAL;  // "Failed to obtain points from points collection"
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::screenPoints(const geometry::IGeometrySP& geometry, const ce::DrawContext& context,
                                               std::vector<PointF2D>& points, std::vector<uint32_t>& parts, int32_t& type)
{
    points.clear();
    if (SDKFailed(geometry->GetGeometryType(&type))) return SDK_E_INTERNAL;  // "Failed to determine geometry type"
    std::vector<GeoIntPoint> geographic;
    if (SDKFailed(CrackGeometry(geometry, &type, geographic, parts))) return SDK_E_INTERNAL;  // "Failed to crack ... geometry"
    // All points of the geometry through the projection and the viewport at once.
    points.reserve(geographic.size());
    for (const GeoIntPoint& g : geographic) {
        const QPointF d = context.toDevice(ce::GeoPoint{g.lon, g.lat});
        points.push_back({float(d.x()), float(d.y())});
    }
    return SDK_OK;
}

SDKResult NavtorAIOLayerRenderer::buildPath(const geometry::GeometryPathFactorySP& factory, const std::vector<PointF2D>& points,
                                            const std::vector<uint32_t>& parts, bool closed, geometry::GeometryPathSP& out)
{
    out.reset();
    geometry::GeometryPathSP path;
    if (SDKFailed(factory->CreatePath(path.put())) || !path) return SDK_E_INTERNAL;  // "Failed to create new geometry path"
    {
        const BeginFinishGeometryPathEdit edit(path);
        if (!edit.editor()) return SDK_E_INTERNAL;  // "Failed to begin edit geometry path"
        size_t s = 0;
        for (const uint32_t k : parts) {
            if (k == 0) continue;
            if (s + k > points.size()) return SDK_E_INTERNAL;
            if (SDKFailed(edit.editor()->BeginFigure(points[s]))) return SDK_E_INTERNAL;  // "Failed to begin new geometry figure"
            if (k > 1 && SDKFailed(edit.editor()->AddLines(&points[s + 1], k - 1)))
                return SDK_E_INTERNAL;  // "Failed to add lines to new geometry figure"
            if (SDKFailed(edit.editor()->EndFigure(closed))) return SDK_E_INTERNAL;  // "Failed to finish new geometry figure"
            s += k;
        }
    }
    out = path;
    return SDK_OK;
}

SDKResult NavtorAIOLayerRenderer::GetFeatureGeometryPath(const gdb::IFeatureSP& feature, const geometry::GeometryPathFactorySP& factory,
                                                         const ce::DrawContext& context, geometry::GeometryPathSP& out)
{
    try {
        out.reset();
        if (!feature || !factory || !context.projection) return SDK_E_POINTER;
        geometry::IGeometrySP geometry;
        feature->GetGeometry(geometry.put());
        if (!geometry) return SDK_OK;  // a notice without geometry has no path
        std::vector<PointF2D> points;
        std::vector<uint32_t> parts;
        int32_t type = 0;
        if (SDKFailed(screenPoints(geometry, context, points, parts, type))) return SDK_E_INTERNAL;
        if (points.empty()) return SDK_OK;
        geometry::GeometryPathSP path;
        if (SDKFailed(buildPath(factory, points, parts, ClosedFigures(type), path))) return SDK_E_INTERNAL;
        geometry::GeometryPathSP coverage;
        if (SDKFailed(GetAioDatasetPath(feature, factory, context, coverage)) || !coverage)
            return SDK_E_INTERNAL;  // "Failed to obtain AIO dataset geometry path"
        SDKRefPtr<geometry::I2DGeometryPathTransform> transform;
        if (SDKFailed(QueryAs(path.get(), transform)) || !transform)
            return SDK_E_INTERNAL;  // "Failed to obtain Transform interface from geometry path"
        if (SDKFailed(transform->Combine(coverage.get(), kIdentityMatrix, geometry::kCombineIntersection, out.put())) || !out)
            return SDK_E_INTERNAL;  // "Failed to transform geometry path"
        geometry::GeometryPathUtilsSP utils;
        if (SDKFailed(QueryAs(out.get(), utils)) || !utils) return SDK_E_INTERNAL;  // "Failed to obtain Utils interface from geometry path"
        bool empty = false;
        if (SDKFailed(utils->IsEmpty(&empty))) return SDK_E_INTERNAL;  // "Failed to determine, if geometry path empty or not"
        if (empty) out.reset();
        return SDK_OK;
    } catch (const std::exception&) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::GetAioDatasetPath(const gdb::IFeatureSP& feature, const geometry::GeometryPathFactorySP& factory,
                                                    const ce::DrawContext& context, geometry::GeometryPathSP& out)
{
    try {
        out.reset();
        if (!feature || !factory || !context.projection) return SDK_E_POINTER;
        gdb::IFeatureDatasetSP set;
        if (SDKFailed(feature->GetFeatureDataset(set.put())) || !set) return SDK_E_INTERNAL;  // "Failed to obtain dataset from feature"
        uint32_t id = 0xFFFFFFFFu;
        if (SDKFailed(set->GetDatasetID(&id))) return SDK_E_INTERNAL;  // "Failed to obtain Dataset ID from dataset"
        if (const auto kept = mAioDatasetPaths.find(id); kept != mAioDatasetPaths.end()) {
            out = kept->second;
            return SDK_OK;
        }
        geometry::IEnvelopeSP envelope;
        if (SDKFailed(set->GetEnvelope(envelope.put())) || !envelope) return SDK_E_INTERNAL;  // "Failed to obtain dataset envelope"
        int32_t west = 0, south = 0, east = 0, north = 0;
        if (SDKFailed(envelope->GetCoordinates(geometry::kCoordinatesGeoInt, &west, &south, &east, &north)))
            return SDK_E_INTERNAL;  // "Failed to obtain AIO dataset envelope coordinates"
        // Spans modulo 2^32; west above east crosses the 180-degree meridian.
        const uint32_t lonSpan = west <= east ? uint32_t(east) - uint32_t(west)
                                              : (0x7FFFFFFFu - uint32_t(west)) + (uint32_t(east) + 0x80000000u);
        const uint32_t latSpan = south <= north ? uint32_t(north) - uint32_t(south)
                                                : (0x3FFFFFFFu - uint32_t(south)) + (uint32_t(north) + 0x40000000u);
        geometry::GeometryPathSP path;
        if (lonSpan == 0xFFFFFFFFu && latSpan >= 0x7FFFFFFFu) {
            if (SDKFailed(factory->CreateInfinitePath(path.put())) || !path)
                return SDK_E_INTERNAL;  // "Failed to create new infinite geometry path"
        } else {
            geometry::IGeometrySP geometry;
            if (SDKFailed(set->GetGeometry(geometry.put())) || !geometry) return SDK_E_INTERNAL;  // "Failed to obtain dataset geometry"
            std::vector<PointF2D> points;
            std::vector<uint32_t> parts;
            int32_t type = 0;
            if (SDKFailed(screenPoints(geometry, context, points, parts, type)) || points.empty())
                return SDK_E_INTERNAL;  // "Failed to crack AIO dataset geometry"
            if (SDKFailed(buildPath(factory, points, parts, ClosedFigures(type), path))) return SDK_E_INTERNAL;
        }
        mAioDatasetPaths[id] = path;
        out = path;
        return SDK_OK;
    } catch (const std::exception&) {
        out.reset();
        return SDK_E_INTERNAL;
    }
}

}  // namespace navtor
