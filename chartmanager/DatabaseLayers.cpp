/*
 * Scans the data sets of a chart database once, at construction, and keeps one shown flag per
 * layer kind found. The other methods work from that map alone, so data sets added later do not
 * appear. An id that is not in the map makes them return false and leaves the output argument
 * untouched.
 */
#include "chartmanager/DatabaseLayers.h"

#include "outside/chartengine/store/Database.h"

namespace korvan::chartmanager {

namespace {

// Data-set kinds that hold charts, not additional layers.
constexpr int32_t kChartKinds[] = {0, 1, 2, 189};

struct LayerText {
    int32_t id;
    const char* name;
    const char* description;
};
constexpr LayerText kLayerTexts[] = {
    {kLayerTidePorts, "Tide ports", "Tide and tidal stream stations of the chart data."},
    {kLayerPiracy, "Piracy reports", "Reported acts of piracy and armed robbery."},
};

const LayerText* textOf(int32_t id)
{
    for (const auto& t : kLayerTexts)
        if (t.id == id) return &t;
    return nullptr;
}

bool isChartKind(int32_t kind)
{
    for (int32_t k : kChartKinds)
        if (k == kind) return true;
    return false;
}

}  // namespace

DatabaseLayers::DatabaseLayers(std::shared_ptr<ce::Database> database)
{
    if (!database) return;
    // Several data sets of one kind give a single layer, because emplace ignores a key already
    // present. A null database leaves the map empty.
    for (const auto& set : database->loadDataSets()) {
        const int32_t kind = set.info.kind;
        if (!isChartKind(kind) && kind > 0 && kind <= kLastLayerId) shown_.emplace(kind, true);
    }
}

bool DatabaseLayers::ListLayers(std::vector<int32_t>& ids, int32_t capacity)
{
    ids.clear();
    for (const auto& [id, shown] : shown_) {
        // With more layers than the capacity, the lowest ids win and the result is still true; a
        // capacity of 0 gives an empty list.
        if (int32_t(ids.size()) >= capacity) break;
        ids.push_back(id);
    }
    return true;
}

bool DatabaseLayers::LayerName(int32_t id, std::string& out)
{
    if (!shown_.count(id)) return false;
    const LayerText* t = textOf(id);
    // A layer without its own text still gets a name: id 57 would read "Layer 57".
    out = t ? t->name : "Layer " + std::to_string(id);
    return true;
}

bool DatabaseLayers::LayerDescription(int32_t id, std::string& out)
{
    if (!shown_.count(id)) return false;
    const LayerText* t = textOf(id);
    out = t ? t->description : std::string();
    return true;
}

bool DatabaseLayers::SetLayerState(int32_t id, bool on)
{
    const auto it = shown_.find(id);
    if (it == shown_.end()) return false;
    it->second = on;
    return true;
}

bool DatabaseLayers::LayerStateFlags(int32_t id, uint32_t& flags)
{
    const auto it = shown_.find(id);
    if (it == shown_.end()) return false;
    flags = it->second ? 1u : 0u;
    return true;
}

}  // namespace korvan::chartmanager
