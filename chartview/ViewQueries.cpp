#include "chartview/ViewQueries.h"

#include <algorithm>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"

namespace korvan::chartview {

bool TMapViewQueries::AddQuery(std::shared_ptr<ce::Query> query)
{
    if (!query) return false;
    if (!query->database()) {
        query->close();
        return false;
    }
    const korvan::win::Guid key = query->database()->topic();
    AddQueryForKey(key, std::move(query));
    return true;
}

void TMapViewQueries::AddQueryForKey(const korvan::win::Guid& key, std::shared_ptr<ce::Query> query)
{
    if (!query) return;
    auto group = std::find_if(entries_.begin(), entries_.end(), [&](const TMapViewQueryEntry& e) { return e.classId == key; });
    if (group == entries_.end()) group = entries_.insert(entries_.end(), TMapViewQueryEntry{key, {}});
    group->queries.push_back(std::move(query));
}

const TMapViewQueryEntry* TMapViewQueries::Find(const korvan::win::Guid& key) const
{
    const auto group = std::find_if(entries_.begin(), entries_.end(), [&](const TMapViewQueryEntry& e) { return e.classId == key; });
    return group == entries_.end() ? nullptr : &*group;
}

std::vector<std::shared_ptr<ce::Query>> TMapViewQueries::all() const
{
    std::vector<std::shared_ptr<ce::Query>> out;
    out.reserve(size());
    for (const TMapViewQueryEntry& e : entries_) out.insert(out.end(), e.queries.begin(), e.queries.end());
    return out;
}

size_t TMapViewQueries::size() const
{
    size_t n = 0;
    for (const TMapViewQueryEntry& e : entries_) n += e.queries.size();
    return n;
}

void TMapViewQueries::Release(bool keepOpen, ce::ViewingGroupFilter* groups)
{
    for (const TMapViewQueryEntry& e : entries_)
        for (const auto& query : e.queries) {
            if (groups) groups->detach(*query);
            if (!keepOpen) query->close();
        }
    entries_.clear();
}

}  // namespace korvan::chartview
