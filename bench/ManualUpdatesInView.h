#pragma once
// Manual updates written into a database of the NOAA cell for the benchmarks: new obstructions
// spread over the 1:30 000 frame on a centre and changes of the attributes of the frame's objects
// in turn (each some five times, its latest state drawn), the cell's data set finished once.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace korvan::bench {

// The object's attributes as they are, with the name of who updated it added.
inline ce::AttributeArrays AttributesUpdatedBy(const ce::ChartObject& o, const std::string& user)
{
    ce::AttributeArrays attributes;
    for (const ce::AttributeValue& a : o.record().attributes) {
        attributes.codes.push_back(a.code);
        attributes.values.push_back(a.value);
    }
    attributes.codes.push_back(ce::kAttrUpdateUserCode);
    attributes.values.push_back(win::Variant(user));
    return attributes;
}

// `updates` updates of the cell `cellName` in `db` through `layer` (attached to it), `added` of
// them new obstructions; the frame's objects the others change, empty when the updates could not
// all be written.
inline std::vector<std::shared_ptr<ce::ChartObject>> WriteManualUpdatesInView(ce::IManualUpdate& layer, ce::Database& db,
                                                                              const char* cellName, ce::GeoPoint centre,
                                                                              int updates, int added)
{
    // The frame at 1:30 000 spans some 0.12 degrees of longitude by 0.07 of latitude there, and
    // holds some 350 objects.
    const ce::GeoRect frame{centre.lon - ce::geo::deg2nrm(0.05), centre.lat - ce::geo::deg2nrm(0.03),
                            centre.lon + ce::geo::deg2nrm(0.05), centre.lat + ce::geo::deg2nrm(0.03)};
    std::vector<std::shared_ptr<ce::ChartObject>> inView;
    db.objectsIn(ce::geo::GeoCover(frame), inView);
    std::erase_if(inView, [](const std::shared_ptr<ce::ChartObject>& o) { return o->primitive() == 0; });
    const ce::GeoId cell = ce::makeDatasetKey(cellName);
    int applied = 0;
    ce::AttributeArrays depth;
    depth.codes = {179, ce::kAttrUpdateUserCode};
    depth.values = {win::Variant(2.0), win::Variant("Bench")};
    for (int i = 0; i < added; ++i, ++applied) {
        const ce::GeoPoint at{frame.west + int32_t(int64_t(frame.east - frame.west) * (i % 10) / 10),
                              frame.south + int32_t(int64_t(frame.north - frame.south) * (i / 10) / 10)};
        const std::vector<uint8_t> point = ce::packPointMetrics(at);
        if (layer.apply(&cell, ce::GeoId{}, ce::UpdateOperation::Add, 86, &depth, ce::kGeomPoint, point, nullptr) != win::S_OK) break;
    }
    for (size_t i = 0; !inView.empty() && applied < updates; ++i) {
        const ce::ChartObject& o = *inView[i % inView.size()];
        const ce::AttributeArrays attributes = AttributesUpdatedBy(o, "Bench " + std::to_string(i));
        if (layer.apply(&cell, o.id(), ce::UpdateOperation::ModifyAttributes, 0, &attributes, 0, {}, nullptr) != win::S_OK) break;
        ++applied;
    }
    if (applied < updates || layer.finish(cell) != win::S_OK) {
        std::fprintf(stderr, "%d of %d manual updates written (%zu objects in view)\n", applied, updates, inView.size());
        return {};
    }
    return inView;
}

}  // namespace korvan::bench
