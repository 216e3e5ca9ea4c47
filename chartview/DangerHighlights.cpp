#include "chartview/DangerHighlights.h"

#include <QPainter>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "chartview/DangerSet.h"
#include "chartview/DataSetRegions.h"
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
    if (!call.set || !ctx.dc) return;
    const ZoneDangerObjects& set = *call.set;
    // The caller's parameters over the defaults: a number the caller gives is the caller's.
    ce::PropertyTable parameters = DefaultHighlightParameters();
    if (call.parameters)
        for (const auto& [n, value] : *call.parameters) parameters[n] = value;

    const QRect box = call.zone.boundingRect();
    const QRect drawingArea(QPoint(0, 0), ctx.dc->device() ? QSize(ctx.dc->device()->width(), ctx.dc->device()->height())
                                                           : ctx.rect.size());
    if (box.isEmpty() || box.width() < kSmallestDrawnZonePixels || box.height() < kSmallestDrawnZonePixels ||
        !box.intersects(drawingArea))
        return;
    const QRegion zone(call.zone);

    draw.setProperty(ce::kDrawHighlight, Variant(int32_t(1)));
    const DataSetRegions regions(set.dataSetsUsed, ctx);
    // Per (database, data set): the part of the zone its objects are drawn in; none when the
    // data set has no region of its own (the whole zone's objects are drawn as they are).
    std::map<std::pair<const ce::Database*, ce::GeoId>, std::optional<QRegion>> clips;

    const auto sweep = [&](const std::vector<goGUID>& ids) {
        for (const goGUID& entry : ids) {
            std::shared_ptr<ce::ChartObject> object;
            if (!entry.database || entry.database->findObject(entry.id, object) != S_OK || !object) continue;
            if (!IsDangerClassShown(object.get(), call.flags, 0)) continue;
            if (call.objectFilter && call.objectFilter(*object) == 0) continue;
            if (std::find(highlighted.begin(), highlighted.end(), entry.id) != highlighted.end()) continue;
            if (call.mode == kHighlightModeWithoutDepthAndLand && !IsNotDepthOrLandArea(object.get())) continue;
            std::optional<QRegion> clip;
            if (call.zoneClipping) {
                std::shared_ptr<ce::DataSet> dataSet;
                if (object->dataSet(dataSet) == S_OK && dataSet) {
                    const auto key = std::make_pair(entry.database.get(), object->record().dataSet);
                    auto it = clips.find(key);
                    if (it == clips.end()) {
                        std::optional<QRegion> inside;
                        if (const QRegion* region = regions.GetRegion(*dataSet)) inside = region->intersected(zone);
                        it = clips.emplace(key, std::move(inside)).first;
                    }
                    // A data set wholly outside the zone: none of its objects is drawn.
                    if (it->second && it->second->isEmpty()) continue;
                    clip = it->second;
                }
            }
            ctx.dc->save();
            if (clip) ctx.dc->setClipRegion(*clip, Qt::IntersectClip);
            draw.drawObject(ctx, *object, parameters);
            ctx.dc->restore();
            if (call.routeFlag) highlighted.push_back(entry.id);
        }
    };
    if ((call.flags & ~kOtherIdentifiersHighlightBit) != 0) sweep(set.second);
    if ((call.flags & kOtherIdentifiersHighlightBit) != 0) sweep(set.first);
    draw.setProperty(ce::kDrawHighlight, Variant(int32_t(0)));
}

}  // namespace korvan::chartview
