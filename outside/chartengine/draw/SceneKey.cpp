/*
 * Builds and compares the keys that decide whether a drawing may be played from an earlier
 * drawing's scene. sceneKeyOf records the view once and then one source per query, in query order,
 * so the same queries in another order give an unequal key.
 */
#include "outside/chartengine/draw/SceneKey.h"

namespace ce {

bool operator==(const SceneKey::Source& a, const SceneKey::Source& b)
{
    // Neither owner ordering before the other means both share one control block, which can be
    // tested without locking. Two empty references pass this too, so expired() is also checked: a
    // source whose database has gone equals nothing, itself included.
    const bool sameDatabase = !a.database.owner_before(b.database) && !b.database.owner_before(a.database);
    return sameDatabase && !a.database.expired() && a.revision == b.revision && a.dataSets == b.dataSets &&
           a.cover == b.cover && a.displayScale == b.displayScale && a.groups == b.groups &&
           a.filterChoices == b.filterChoices;
}

bool sceneKeyOf(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx, SceneKey& out)
{
    // Here `out` is still untouched; a later false leaves it partly filled.
    if (!ctx.projection) return false;
    out = SceneKey{};
    out.projection = ctx.projection->get();
    out.rect = ctx.rect;
    out.rotationDeg = ctx.viewport ? ctx.viewport->rotationDeg() : 0.0;
    for (const auto& query : queries) {
        if (!query || query->drawnLayer()) continue;  // drawn layers are painted anew at every play
        SceneKey::Source source;
        if (QueryFilter* filter = query->filter()) {
            const auto* named = dynamic_cast<const NamedChoicesFilter*>(filter);
            if (!named) return false;
            source.filterChoices = named->choices();
        }
        const std::shared_ptr<Database> db = query->database();
        if (!db || db->contentRevision(source.revision) != korvan::win::S_OK) return false;
        std::vector<DataSetRecord> sets;
        if (query->dataSets(sets) < 0) return false;
        source.database = db;
        for (const DataSetRecord& r : sets) source.dataSets.push_back(r.id);
        source.cover = query->cover().rects();
        source.displayScale = query->displayScale();
        source.groups = query->viewingGroups();
        out.sources.push_back(std::move(source));
    }
    return true;
}

}  // namespace ce
