#pragma once
// The objects of one drawing: what the queries found, per data set, with each object's
// presentation resolved against the view's depth settings and viewing groups.

#include <memory>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/view/Query.h"

namespace ce {

class ViewingGroupFilter;

struct SceneDataSet {
    std::shared_ptr<Database> database;
    DataSetRecord record;
    double safetyContour = 0;  // displayed safety contour; NaN when none
};

struct SceneItem {
    std::shared_ptr<ChartObject> object;
    size_t dataSet = 0;                         // index into Scene::dataSets
    const ViewingGroupFilter* groups = nullptr; // of the query that found it
    Presentation presentation;
};

struct Scene {
    std::vector<SceneDataSet> dataSets;  // in rising intended usage
    std::vector<SceneItem> items;
};

DepthSettings depthSettingsOf(const PropertyTable& properties);

// Adds the objects of the queries to the scene (a data set that two queries find is taken
// once). The first failure of a query is returned; the other queries are still read.
HRESULT collectScene(const std::vector<std::shared_ptr<Query>>& queries, Scene& scene);

// Orders the data sets by intended usage, works out each data set's displayed safety contour
// (the shallowest of its depth-area and contour depths that is at least the safety contour),
// resolves each item's presentation and drops the items that are not
// shown (no style, or a hidden viewing group).
void resolveScene(Scene& scene, const DepthSettings& depths);

}  // namespace ce
