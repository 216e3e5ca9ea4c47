/*
 * Groups a view's queries by key, in the order the keys first arrived. AddQuery takes the key from
 * the query's database and AddQueryForKey files the query under it; all() lists the queries group
 * by group, and FinishQueries hands them on, closes them if asked and empties the list.
 */
#include "chartview/ViewQueries.h"

#include <algorithm>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/view/Query.h"

namespace korvan::chartview {

void TMapViewQueryEntry::ReleaseQueries()
{
    for (std::shared_ptr<ce::Query>& query : queries) {
        if (!query) continue;
        query->close();
        query.reset();
    }
}

void TMapViewQueryEntry::PassQueries(QueryConsumer& consumer) const
{
    for (const std::shared_ptr<ce::Query>& query : queries)
        if (query) consumer.push_back(query);
}

bool TMapViewQueries::AddQuery(std::shared_ptr<ce::Query> query)
{
    if (!query || !query->database()) return false;
    // Copied before the query is moved away on the next line.
    const korvan::win::Guid key = query->database()->topic();
    AddQueryForKey(key, std::move(query));
    return true;
}

void TMapViewQueries::AddQueryForKey(const korvan::win::Guid& key, std::shared_ptr<ce::Query> query)
{
    if (!query) return;
    auto group = std::find_if(entries_.begin(), entries_.end(), [&](const TMapViewQueryEntry& e) { return e.classId == key; });
    // insert returns the new group's position, so the push below serves both new and known keys.
    if (group == entries_.end()) group = entries_.insert(entries_.end(), TMapViewQueryEntry{key, {}});
    group->queries.push_back(std::move(query));
}

const TMapViewQueryEntry* TMapViewQueries::Find(const korvan::win::Guid& key) const
{
    const auto group = std::find_if(entries_.begin(), entries_.end(), [&](const TMapViewQueryEntry& e) { return e.classId == key; });
    return group == entries_.end() ? nullptr : &*group;
}

QueryConsumer TMapViewQueries::all() const
{
    QueryConsumer out;
    out.reserve(size());
    for (const TMapViewQueryEntry& e : entries_) e.PassQueries(out);
    return out;
}

size_t TMapViewQueries::size() const
{
    size_t n = 0;
    for (const TMapViewQueryEntry& e : entries_) n += e.queries.size();
    return n;
}

void TMapViewQueries::FinishQueries(bool release, QueryConsumer* consumer)
{
    for (TMapViewQueryEntry& e : entries_) {
        // Passing must come before releasing, because ReleaseQueries empties the slots and
        // PassQueries skips empty ones.
        if (consumer) e.PassQueries(*consumer);
        if (release) e.ReleaseQueries();
    }
    // The groups go in either case; without release, the queries are let go with no close() call.
    entries_.clear();
}

}  // namespace korvan::chartview
