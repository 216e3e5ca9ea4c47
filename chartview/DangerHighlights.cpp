/*
 * Draws the objects of a danger set highlighted over the finished picture, handing them one at a
 * time to the engine's draw object. The caller's display parameters are merged over a fixed table,
 * then the listed identifiers and the other identifiers are swept as the flags ask. With clipping
 * on, a data set's region in the context's display list is narrowed to the zone when its first
 * object comes up. Those regions stay narrowed through both sweeps and are put back at the end,
 * since the display list belongs to the caller.
 */
#include "chartview/DangerHighlights.h"

#include <QPainter>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "chartview/DangerSet.h"
#include "chartview/DataSetRegions.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace korvan::chartview {

namespace {

using korvan::win::S_OK;
using korvan::win::Variant;

constexpr int32_t kClassDepthArea = 42, kClassDredgedArea = 46, kClassLandArea = 71, kClassUnsurveyedArea = 154;
constexpr int kSmallestDrawnZonePixels = 6;

// The numbered display parameters of a highlight, and their values.
constexpr int32_t kParametersOn[] = {122, 65, 72, 75, 14, 110, 111, 112, 113, 114, 115, 116, 18, 22};
constexpr int32_t kParametersOff[] = {17, 8, 9, 64, 100};
constexpr int32_t kParameterTwo = 10;

}  // namespace

bool IsNotDepthOrLandArea(const ce::ChartObject* object)
{
    // Geometry is tested before class, so a line or point of class 42 still gives true and mode 2
    // keeps it.
    if (!object || object->primitive() != ce::kGeomArea) return true;
    switch (object->classCode()) {
    case kClassDepthArea:
    case kClassDredgedArea:
    case kClassLandArea:
    case kClassUnsurveyedArea: return false;
    default: return true;
    }
}

const ce::PropertyTable& DefaultHighlightParameters()
{
    // Built once, on the first call, and shared from then on; a drawing that needs other values
    // changes its own copy.
    static const ce::PropertyTable parameters = [] {
        ce::PropertyTable p;
        for (int32_t n : kParametersOn) p[n] = Variant(int32_t(1));
        for (int32_t n : kParametersOff) p[n] = Variant(int32_t(0));
        p[kParameterTwo] = Variant(int32_t(2));
        return p;
    }();
    return parameters;
}

void DrawDangerHighlights(ce::Draw& draw, const ce::DrawContext& ctx, const DangerHighlightCall& call,
                          HighlightedObjects& highlighted)
{
    // The early returns all come before the highlight property is set and before any region is
    // replaced, so they leave nothing to undo.
    if (!call.set || !ctx.dc) return;
    const ZoneDangerObjects& set = *call.set;
    // The caller's parameters over the defaults: a number the caller gives is the caller's.
    ce::PropertyTable parameters = DefaultHighlightParameters();
    // Numbers the caller leaves out keep their default: a caller giving only 17 = 1 turns that one
    // on, while 122 stays 1 and 10 stays 2.
    if (call.parameters)
        for (const auto& [n, value] : *call.parameters) parameters[n] = value;

    const QRect box = call.zone.boundingRect();
    const QRect drawingArea(QPoint(0, 0), ctx.dc->device() ? QSize(ctx.dc->device()->width(), ctx.dc->device()->height())
                                                           : ctx.rect.size());
    // Both sides must reach the minimum, so a sliver of 5 by 200 pixels draws nothing.
    if (box.isEmpty() || box.width() < kSmallestDrawnZonePixels || box.height() < kSmallestDrawnZonePixels ||
        !box.intersects(drawingArea))
        return;
    const QRegion zone(call.zone);

    draw.setProperty(ce::kDrawHighlight, Variant(int32_t(1)));
    const DataSetRegions regions(set.dataSetsUsed, ctx);
    // Per (database, data set) whether it lies wholly outside the zone. A data set with a
    // screen region inside the zone gets the part of the zone it covers as its region in the
    // display list for the drawing (the engine draws its objects only there), given back after.
    std::map<std::pair<const ce::Database*, ce::GeoId>, bool> outside;
    // Holds the database by shared pointer, so it is still there when its region is given back.
    struct RegionToRestore {
        std::shared_ptr<ce::Database> database;
        ce::GeoId dataSet;
        std::optional<QRegion> previous;  // a region given before; none: the drawing's own
    };
    std::vector<RegionToRestore> restore;
    // Without a display list there is nowhere to put a region, and objects are then drawn without
    // being limited to the zone.
    const bool clipping = call.zoneClipping && ctx.info != nullptr;

    const auto sweep = [&](const std::vector<goGUID>& ids) {
        for (const goGUID& entry : ids) {
            std::shared_ptr<ce::ChartObject> object;
            if (!entry.database || entry.database->findObject(entry.id, object) != S_OK || !object) continue;
            if (!IsDangerClassShown(object.get(), call.flags, 0)) continue;
            if (call.objectFilter && call.objectFilter(*object) == 0) continue;
            // Ids are looked up in each drawing but added only for route pieces, so the caller
            // must pass the same list to all pieces of one pass.
            if (std::find(highlighted.begin(), highlighted.end(), entry.id) != highlighted.end()) continue;
            if (call.mode == kHighlightModeWithoutDepthAndLand && !IsNotDepthOrLandArea(object.get())) continue;
            std::shared_ptr<ce::DataSet> dataSet;
            if (clipping && object->dataSet(dataSet) == S_OK && dataSet) {
                const ce::GeoId& id = object->record().dataSet;
                const auto key = std::make_pair(entry.database.get(), id);
                auto it = outside.find(key);
                if (it == outside.end()) {
                    bool wholly = false;
                    // A data set without a screen region is not counted as outside; its objects
                    // are drawn unclipped.
                    if (const QRegion* region = regions.GetRegion(*dataSet)) {
                        const QRegion inside = region->intersected(zone);
                        QRegion given;
                        // The earlier region has to be read before setRegion replaces it, or it
                        // could not be restored.
                        const bool replaced = ctx.info->replacedRegion(*entry.database, id, given) == S_OK;
                        // Wholly outside, or not in the drawing's display list: none of its
                        // objects is drawn.
                        wholly = inside.isEmpty() || ctx.info->setRegion(*entry.database, id, &inside) != S_OK;
                        if (!wholly) restore.push_back({entry.database, id, replaced ? std::optional<QRegion>(given) : std::nullopt});
                    }
                    it = outside.emplace(key, wholly).first;
                }
                if (it->second) continue;
            }
            draw.drawObject(ctx, *object, parameters);
            if (call.routeFlag) highlighted.push_back(entry.id);
        }
    };
    // Flags 0x20000 draw only the other identifiers, 0x20001 draws the listed ones and then the
    // others over them, and 0 draws neither.
    if ((call.flags & ~kOtherIdentifiersHighlightBit) != 0) sweep(set.second);
    if ((call.flags & kOtherIdentifiersHighlightBit) != 0) sweep(set.first);
    // A null region hands the data set back to the drawing's own region.
    for (const RegionToRestore& r : restore)
        ctx.info->setRegion(*r.database, r.dataSet, r.previous ? &*r.previous : nullptr);
    draw.setProperty(ce::kDrawHighlight, Variant(int32_t(0)));
}

}  // namespace korvan::chartview
