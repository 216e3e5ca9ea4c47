#pragma once
// What decides a scene's device geometry: the projection, the screen and its rotation, and per
// query the database with the revision of its contents, the data sets chosen, the area, the
// display scale and the viewing-group object. Two drawings with equal keys read the same objects
// into the same device geometry, so the second may be played from the first one's scene.

#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/view/Query.h"

namespace ce {

struct SceneKey {
    struct Source {
        // The database object: the same one, still open (a weak reference keeps its place from
        // being taken by another).
        std::weak_ptr<Database> database;
        ContentRevision revision;
        std::vector<GeoId> dataSets;
        std::vector<GeoRect> cover;
        uint32_t displayScale = 0;
        const ViewingGroupFilter* groups = nullptr;
        std::string filterChoices;  // of a filter callback that names them
        friend bool operator==(const Source& a, const Source& b);
    };
    ProjectionInit projection;
    QRect rect;
    double rotationDeg = 0;
    std::vector<Source> sources;
    friend bool operator==(const SceneKey&, const SceneKey&) = default;
};

// The key of a drawing of the queries in the context; false when the drawing cannot be kept: a
// query with a filter callback that cannot name its choices (it must see every object of every
// drawing), or a database that cannot tell its revision. Queries on drawn layers are not part of
// the key.
bool sceneKeyOf(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx, SceneKey& out);

}  // namespace ce
