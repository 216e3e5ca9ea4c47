#include "outside/chartengine/draw/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

#include "outside/chartengine/view/ViewingGroupFilter.h"

namespace ce {

double propertyNumber(const PropertyTable& properties, int32_t id, double fallback)
{
    const auto it = properties.find(id);
    double v = 0;
    if (it == properties.end() || it->second.ToDouble(v) != korvan::win::S_OK || !std::isfinite(v)) return fallback;
    return v;
}

DepthSettings depthSettingsOf(const PropertyTable& properties)
{
    DepthSettings d;
    d.shallowContour = propertyNumber(properties, kPropShallowContour, d.shallowContour);
    d.safetyContour = propertyNumber(properties, kPropSafetyContour, d.safetyContour);
    d.deepContour = propertyNumber(properties, kPropDeepContour, d.deepContour);
    d.safetyDepth = propertyNumber(properties, kPropSafetyDepth, d.safetyDepth);
    return d;
}

HRESULT collectScene(const std::vector<std::shared_ptr<Query>>& queries, Scene& scene, const ObjectReader& reader)
{
    HRESULT result = korvan::win::S_OK;
    for (const auto& query : queries) {
        if (!query) continue;
        std::map<GeoId, size_t> index;
        for (size_t i = 0; i < scene.dataSets.size(); ++i)
            if (scene.dataSets[i].database == query->database()) index.emplace(scene.dataSets[i].record.id, i);
        std::map<GeoId, bool> fresh;
        const HRESULT hr = query->forEachObject([&](const std::shared_ptr<ChartObject>& object, const DataSetRecord& set) {
            auto it = index.find(set.id);
            if (it == index.end()) {
                it = index.emplace(set.id, scene.dataSets.size()).first;
                scene.dataSets.push_back(SceneDataSet{query->database(), set, 0});
                fresh[set.id] = true;
            } else if (!fresh.count(set.id)) {
                return true;  // another query already brought this data set
            }
            const ReadObject read = reader ? reader(*object, it->second, query->viewingGroups()) : ReadObject::Keep;
            if (read == ReadObject::Drop) {
                if (double v = 0; contourValueOf(*object, v)) scene.dataSets[it->second].unkeptContours.push_back(v);
                return true;
            }
            scene.items.push_back(SceneItem{object, it->second, query->viewingGroups(), {}, read == ReadObject::KeepPainted});
            return true;
        });
        if (hr < 0 && result >= 0) result = hr;
    }
    return result;
}

void resolveScene(Scene& scene, const DepthSettings& depths)
{
    // Data sets in rising usage; items follow their data sets.
    std::vector<size_t> order(scene.dataSets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return usageOf(scene.dataSets[a].record) < usageOf(scene.dataSets[b].record);
    });
    std::vector<size_t> newIndex(order.size());
    std::vector<SceneDataSet> sets;
    for (size_t i = 0; i < order.size(); ++i) {
        newIndex[order[i]] = i;
        sets.push_back(std::move(scene.dataSets[order[i]]));
    }
    scene.dataSets = std::move(sets);
    for (SceneItem& item : scene.items) item.dataSet = newIndex[item.dataSet];

    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> contour(scene.dataSets.size(), std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < scene.dataSets.size(); ++i)
        for (double v : scene.dataSets[i].unkeptContours)
            if (v >= depths.safetyContour) contour[i] = std::min(contour[i], v);
    for (const SceneItem& item : scene.items) {
        double v = 0;
        if (contourValueOf(*item.object, v) && v >= depths.safetyContour)
            contour[item.dataSet] = std::min(contour[item.dataSet], v);
    }
    for (size_t i = 0; i < contour.size(); ++i)
        scene.dataSets[i].safetyContour = std::isinf(contour[i]) ? nan : contour[i];

    std::vector<SceneItem> shown;
    shown.reserve(scene.items.size());
    for (SceneItem& item : scene.items) {
        item.presentation = presentationOf(*item.object, depths, scene.dataSets[item.dataSet].safetyContour);
        if (item.presentation.style == Style::None) continue;
        if (item.groups && !item.groups->visible(item.presentation.group)) continue;
        shown.push_back(std::move(item));
    }
    scene.items = std::move(shown);
}

}  // namespace ce
