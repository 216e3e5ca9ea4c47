#pragma once
// The objects of one drawing: what the queries found, per data set, with each object's
// presentation resolved against the view's depth settings and viewing groups.

#include <functional>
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
    // The contour values of the data set's objects that were not kept (painted as read, or
    // never shown).
    std::vector<double> unkeptContours;
};

struct SceneItem {
    std::shared_ptr<ChartObject> object;        // null once drawn when it shows no text
    size_t dataSet = 0;                         // index into Scene::dataSets
    const ViewingGroupFilter* groups = nullptr; // of the query that found it
    Presentation presentation;
    bool painted = false;  // painted as it was read; kept only for its text
};

struct Scene {
    std::vector<SceneDataSet> dataSets;  // in rising intended usage
    std::vector<SceneItem> items;
};

DepthSettings depthSettingsOf(const PropertyTable& properties);

// What becomes of an object as it is read.
enum class ReadObject { Keep, KeepPainted, Drop };
// Decides on each object as it is read, with its data set (index into Scene::dataSets) and the
// viewing groups of its query; it may paint the object there and then.
using ObjectReader = std::function<ReadObject(const ChartObject& object, size_t dataSet,
                                              const ViewingGroupFilter* groups)>;

// Adds the objects of the queries to the scene (a data set that two queries find is taken
// once), each as `reader` decides (without a reader every object is kept). The first failure
// of a query is returned; the other queries are still read.
HRESULT collectScene(const std::vector<std::shared_ptr<Query>>& queries, Scene& scene,
                     const ObjectReader& reader = {});

// Orders the data sets by intended usage, works out each data set's displayed safety contour
// (the shallowest of its depth-area and contour depths that is at least the safety contour),
// resolves each item's presentation and drops the items that are not
// shown (no style, or a hidden viewing group). The contour values of the objects not kept count.
void resolveScene(Scene& scene, const DepthSettings& depths);

}  // namespace ce
