// Picking and centring: what the last completed draw pass drew, the notices whose drawn outline
// holds a pixel of the picture, and a chart view moved onto a notice. Main thread; the drawn
// notices are read through the renderer's locked copy, so a pass running meanwhile does no harm.

#include <exception>

#include "aio/NavtorAIOLayerRenderer.h"
#include "aio/NavtorAIOWorkspaceProvider.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/Units.h"

namespace navtor {

using namespace sdk;

SDKResult NavtorAIOLayerRenderer::ListRenderedFeatures(std::vector<gdb::IFeatureSP>& out)
{
    SDKResult result = SDK_E_INTERNAL;
    try {
        out.clear();
        RenderedFeatures drawn;
        if (SDKFailed(GetRenderedFeatures(drawn))) return result;  // "Failed to obtain rendered AIO features list"
        for (const auto& [id, entry] : drawn) out.push_back(entry.feature);
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

SDKResult NavtorAIOLayerRenderer::PickFeatures(const QPoint* point, std::vector<gdb::IFeatureSP>& out)
{
    SDKResult result = SDK_E_INTERNAL;
    try {
        out.clear();
        if (!point) return result;
        RenderedFeatures drawn;
        if (SDKFailed(GetRenderedFeatures(drawn))) return result;  // "Failed to obtain rendered AIO features list"
        const PointF2D at{float(point->x()), float(point->y())};
        for (const auto& [id, entry] : drawn) {
            if (!entry.path) return result;  // "Rendered AIO feature path is NULL"
            geometry::GeometryPathUtilsSP utils;
            if (SDKFailed(QueryAs(entry.path.get(), utils)) || !utils)
                return result;  // "Failed to obtain Utils interface from geometry path"
            bool inside = false;
            if (SDKFailed(utils->ContainsPoint(at, kIdentityMatrix, &inside)))
                return result;  // "Failed to check if point is inside geometry path or not"
            if (inside) out.push_back(entry.feature);
        }
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

SDKResult NavtorAIOLayerRenderer::CenterViewOnFeature(const gdb::ObjectID* id, korvan::chartview::MapView* view)
{
    SDKResult result = SDK_E_INTERNAL;
    try {
        if (!view || !id) return result;  // "Passed instance of GeoControl is NULL"
        if (!mManager) return SDK_E_NOT_INITIALISED;  // "Instance of AIO manager is NULL"
        NavtorAIOWorkspaceProviderSP provider;
        if (SDKFailed(mManager->GetWorkspaceProvider(provider)) || !provider)
            return result;  // "Failed to obtain AIO workspace provider from AIO manager"
        SDKRefPtr<gdb::IWorkspace> workspace;
        if (SDKFailed(provider->GetWorkspace(workspace))) return result;  // "Failed to obtain AIO workspace from AIO workspace provider"
        if (!workspace) return SDK_OK;
        gdb::IFeatureSP feature;
        if (SDKFailed(workspace->GetFeature(*id, feature.put())) || !feature) return SDK_E_NOT_FOUND;
        geometry::IEnvelopeSP envelope;
        if (SDKFailed(feature->GetEnvelope(envelope.put())) || !envelope) return result;  // "Failed to obtain AIO feature envelope"
        int32_t west = 0, south = 0, east = 0, north = 0;
        if (SDKFailed(envelope->GetCoordinates(geometry::kCoordinatesGeoInt, &west, &south, &east, &north)))
            return result;  // "Failed to obtain AIO feature envelope coordinates"
        // The plain mean of the corners: an envelope across the 180-degree meridian is centred on
        // the far side of the globe.
        const double longitude = (ce::geo::nrm2deg(west) + ce::geo::nrm2deg(east)) * 0.5;
        const double latitude = (ce::geo::nrm2deg(south) + ce::geo::nrm2deg(north)) * 0.5;
        if (!view->SetCenter(ce::GeoPoint{ce::geo::deg2nrm(longitude), ce::geo::deg2nrm(latitude)}))
            return result;  // "Failed to overview rectangle by mapview"
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

}  // namespace navtor
