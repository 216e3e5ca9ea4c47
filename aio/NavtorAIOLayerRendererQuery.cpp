// What one pass of the area renderer draws over: the notices of the shown layer groups in the
// picture's area, and the ENC cells of the AVCS databases that the picture shows.

#include <cmath>
#include <exception>

#include "aio/NavtorAIOLayerRenderer.h"
#include "outside/chartengine/geo/Units.h"

namespace navtor {

using namespace sdk;

namespace {

// Engine units (2^32 a turn) through degrees, wrapped round the circle as the toolkit's rectangle
// geometry takes them.
int32_t ToolkitUnits(int32_t engineUnits)
{
    const double degrees = std::fmod(ce::geo::nrm2deg(engineUnits), 360.0);
    const double scaled = degrees * (4294967296.0 / 360.0);
    return int32_t(int64_t(scaled + (scaled >= 0 ? 0.5 : -0.5)));
}

}  // namespace

std::optional<std::u16string> TextAttribute(const gdb::IFeatureSP& feature, int32_t code)
{
    gdb::IAttributeCollectionSP attributes;
    if (SDKFailed(feature->GetAttributes(attributes.put())) || !attributes) return std::nullopt;
    gdb::IAttributeSP attribute;
    if (SDKFailed(attributes->GetAttribute(code, attribute.put())) || !attribute) return std::nullopt;
    SDKAny value;
    if (SDKFailed(attribute->GetValue(&value)) || value.type != SDKAny::kString) return std::nullopt;
    return value.text.value_or(std::u16string());
}

SDKResult NavtorAIOLayerRenderer::QueryViewFeatures(const SDKRefPtr<gdb::IWorkspace>& workspace, const ce::Projection* projection,
                                                    const ce::Viewport* viewport, const QRect* sceneRect,
                                                    std::vector<gdb::IFeatureSP>& out)
{
    SDKResult result = SDK_E_POINTER;
    try {
        out.clear();
        // "Passed instance of AIO workspace is NULL", "... Geo Projection ...", "... Map Viewport ..."
        if (!workspace || !projection || !viewport || !sceneRect) return result;
        result = SDK_E_INTERNAL;
        // The picture's rectangle on the plane (a turned view: the rectangle round it), then on
        // the earth.
        const QRect plane = viewport->screenRectToPlane(*sceneRect);
        ce::GeoRect area{int32_t(0x80000001), int32_t(0xC0000000), 0x7FFFFFFF, 0x40000000};
        if (projection->planeToRect(plane, area) < 0) return result;  // "Failed to perform Map2GeoRects"
        SDKRefPtr<gdb::IWorkspaceFactory> factory;
        if (SDKFailed(workspace->GetWorkspaceFactory(factory.put())) || !factory)
            return result;  // "Failed to obtain factory from workspace"
        SDKRefPtr<gdb::IWorkspaceFactoryUtil> util;
        if (SDKFailed(QueryAs(factory.get(), util)) || !util) return result;  // "Failed to obtain Util interface from workspace factory"
        geometry::IGeometrySP filter;
        if (SDKFailed(util->CreateRectangleGeometry(ToolkitUnits(area.south), ToolkitUnits(area.west), ToolkitUnits(area.north),
                                                    ToolkitUnits(area.east), filter.put())) ||
            !filter)
            return result;  // "Failed to create new geometry filter for AIO features"
        SDKRefPtr<gdb::IQueryParameters> parameters;
        if (SDKFailed(util->CreateQueryParameters(parameters.put())) || !parameters)
            return result;  // "Failed to create new query parameters"
        if (SDKFailed(parameters->SetParameter(gdb::kQueryLayer, SDKAnyInitInteger(SDKAny::kInt64, gdb::kOverlayLayer))))
            return result;  // "Failed to set new parameter to dataset parameters filter"
        gdb::IEnumDatasetSP sets;
        const SDKResult enumerated = workspace->EnumDatasets(filter.get(), parameters.get(), sets.put());
        if (SDKFailed(enumerated) && enumerated != SDK_E_NOT_FOUND) return result;  // "Failed to obtain AIO datasets enumerator"
        if (!sets) return SDK_OK;
        sets->Reset();
        for (;;) {
            gdb::IDatasetSP set;
            const SDKResult next = sets->Next(set.put());
            if (SDKFailed(next)) return result;  // "Failed to obtain next AIO dataset from enumerator"
            if (!set) break;
            gdb::IFeatureDatasetSP features;
            if (SDKFailed(QueryAs(set.get(), features)) || !features) return result;  // "AIO dataset is not a feature dataset"
            gdb::IEnumFeatureSP walk;
            const SDKResult found = features->EnumFeatures(filter.get(), 0, 0, walk.put());
            if (SDKFailed(found) && found != SDK_E_NOT_FOUND) return result;  // "Failed to obtain AIO features enumerator"
            if (!walk) continue;
            walk->Reset();
            for (;;) {
                gdb::IFeatureSP feature;
                if (walk->Next(feature.put()) != SDK_OK || !feature) break;
                int32_t code = 0;
                if (SDKFailed(feature->GetClassCode(&code))) continue;
                bool shown = false;
                if (code == kClassNoInformation) {
                    shown = mShowNoInformation;
                } else if (code == kClassTemporary) {
                    shown = mShowTemporary;
                } else if (code == kClassPreliminary) {
                    gdb::IAttributeCollectionSP attributes;
                    if (SDKFailed(feature->GetAttributes(attributes.put())) || !attributes) continue;
                    const std::optional<std::u16string> name = TextAttribute(feature, kAttributeObjectName);
                    shown = name && name->find(mEpMarker) != std::u16string::npos ? mShowEpPreliminary : mShowPreliminary;
                }
                if (shown) out.push_back(feature);
            }
        }
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

SDKResult NavtorAIOLayerRenderer::CollectVisibleAvcsDatasets(const ce::GeoInfo* geoInfo, VisibleAvcsDatasets& out)
{
    SDKResult result = SDK_E_POINTER;
    try {
        out.clear();
        if (!geoInfo) return result;  // "Passed instance of Geo Info is NULL"
        result = SDK_E_NOT_INITIALISED;
        if (!mManager) return result;  // "Instance of AIO manager is NULL"
        result = SDK_E_INTERNAL;
        int32_t count = 0;
        if (geoInfo->databaseCount(count) < 0) return result;  // "Failed to obtain number of databases from Geo Info"
        if (count < 1) return SDK_OK;
        std::vector<std::shared_ptr<ce::Database>> databases;
        if (geoInfo->databases(databases) < 0) return result;  // "Failed to obtain a list of databases from Geo Info"
        // From here a failure ends the collection with what it has.
        for (const std::shared_ptr<ce::Database>& db : databases) {
            if (!db) continue;
            const std::string name = db->name();
            if (name.empty()) break;  // "Failed to obtain database name"
            if (!mManager->IsAvcsDatabaseName(name)) continue;
            std::vector<ce::GeoId> ids;
            if (geoInfo->dataSetIds(*db, ids) < 0) break;  // "Failed to obtain dataset GUIDs from Geo Info"
            bool failed = false;
            for (const ce::GeoId& id : ids) {
                std::vector<korvan::win::Variant> header;
                if (ce::GeoInfo::header(*db, id, header) < 0) {
                    failed = true;  // "Failed to obtain dataset by GUID"
                    break;
                }
                const std::string* cell = header.size() > ce::kHeaderName ? header[ce::kHeaderName].Get<std::string>() : nullptr;
                const bool typed = header.size() > ce::kHeaderLevel && header[ce::kHeaderLevel].Is<int32_t>();
                if (!cell || !typed || cell->empty()) continue;
                const std::u16string key = SDKStringCreateA(std::string_view(*cell).substr(0, 8));
                AVCSDatasetInfo& entry = out[key];
                entry = AVCSDatasetInfo{db, {}, geoInfo, id};
            }
            if (failed) break;
        }
        return SDK_OK;
    } catch (const std::exception&) {
        return result;
    }
}

}  // namespace navtor
