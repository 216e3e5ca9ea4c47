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

size_t Scene::bytes() const
{
    size_t n = sizeof(Scene) + items.capacity() * sizeof(SceneItem) + texts.capacity() * sizeof(SceneText) +
               points.capacity() * sizeof(DevicePoint) + partEnds.capacity() * sizeof(uint32_t) +
               values.capacity() * sizeof(double) + objects.capacity() * sizeof(objects.front());
    for (const SceneText& t : texts) n += size_t(t.text.capacity()) * sizeof(QChar);
    for (const SceneDataSet& s : dataSets)
        n += sizeof(SceneDataSet) + s.contours.capacity() * sizeof(double) + s.record.coverage.capacity() * sizeof(int32_t) +
             size_t(s.coverage.rectCount()) * sizeof(QRect);
    return n;
}

namespace {

// Orders the data sets by intended usage (stable); the items follow their data sets' new places.
void orderByUsage(Scene& scene)
{
    std::vector<size_t> order(scene.dataSets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return usageOf(scene.dataSets[a].record) < usageOf(scene.dataSets[b].record);
    });
    std::vector<uint32_t> newIndex(order.size());
    std::vector<SceneDataSet> sets;
    sets.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newIndex[order[i]] = uint32_t(i);
        sets.push_back(std::move(scene.dataSets[order[i]]));
    }
    scene.dataSets = std::move(sets);
    for (SceneItem& item : scene.items) item.dataSet = newIndex[item.dataSet];
}

}  // namespace

HRESULT collectScene(const std::vector<std::shared_ptr<Query>>& queries, Scene& scene, const ItemReader& read)
{
    const DepthSettings defaults;
    const double nan = std::numeric_limits<double>::quiet_NaN();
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
                SceneDataSet s{query->database(), set, query->viewingGroups()};
                s.safetyContour = s.contourLinesFor = nan;
                scene.dataSets.push_back(std::move(s));
                fresh[set.id] = true;
            } else if (!fresh.count(set.id)) {
                return true;  // another query already brought this data set
            }
            SceneItem item;
            item.traits = traitsOf(*object);
            item.dataSet = uint32_t(it->second);
            if (double v = 0; contourValueOf(item.traits, v)) scene.dataSets[it->second].contours.push_back(v);
            if (presentationOf(item.traits, defaults, nan).style == Style::None) return true;
            if (read(object, item)) scene.items.push_back(item);
            return true;
        });
        if (hr < 0 && result >= 0) result = hr;
        if (hr == korvan::win::S_FALSE && result == korvan::win::S_OK) result = hr;
    }
    for (SceneDataSet& s : scene.dataSets) {
        std::sort(s.contours.begin(), s.contours.end());
        s.contours.erase(std::unique(s.contours.begin(), s.contours.end()), s.contours.end());
        s.contours.shrink_to_fit();
    }
    orderByUsage(scene);
    return result;
}

std::vector<Presentation> resolveScene(Scene& scene, const DepthSettings& depths)
{
    for (SceneDataSet& s : scene.dataSets) {
        const auto it = std::lower_bound(s.contours.begin(), s.contours.end(), depths.safetyContour);
        s.safetyContour = it == s.contours.end() ? std::numeric_limits<double>::quiet_NaN() : *it;
    }
    std::vector<Presentation> shown;
    shown.reserve(scene.items.size());
    for (const SceneItem& item : scene.items) {
        const SceneDataSet& s = scene.dataSets[item.dataSet];
        Presentation p = presentationOf(item.traits, depths, s.safetyContour);
        if (s.groups && !s.groups->visible(p.group)) p.style = Style::None;
        shown.push_back(p);
    }
    return shown;
}

}  // namespace ce
