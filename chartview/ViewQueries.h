#pragma once
// The query list of one view's drawing or search: queries filed by the class identifier of the
// symbolisation set that draws them (their database's presentation topic), or by a key of
// their own (the weather layer files its query under its layer key). Groups keep the order in
// which they were first filed, and queries their order within a group, so that a consumer
// takes them grouped by owner and otherwise in the order the view made them.

#include <memory>
#include <vector>

#include "platform/win/Com.h"

namespace ce {
class Query;
}

namespace korvan::chartview {

// What takes the queries of a finished list: the engine's drawing or search call.
using QueryConsumer = std::vector<std::shared_ptr<ce::Query>>;

// One group: its 16-byte class identifier and its queries. An entry holds one reference of
// each query; a released slot is null.
struct TMapViewQueryEntry {
    korvan::win::Guid classId;
    std::vector<std::shared_ptr<ce::Query>> queries;

    // Closes every query and lets its reference go.
    void ReleaseQueries();
    // Hands every query to the consumer, which takes its own reference.
    void PassQueries(QueryConsumer& consumer) const;
};

class TMapViewQueries {
public:
    // Files a query under its database's presentation topic; a query without a database (no
    // identifier to read) is let go at once: false.
    bool AddQuery(std::shared_ptr<ce::Query> query);
    // Files a query under a key of its own.
    void AddQueryForKey(const korvan::win::Guid& key, std::shared_ptr<ce::Query> query);
    // The group of a class identifier or key; null when none.
    const TMapViewQueryEntry* Find(const korvan::win::Guid& key) const;
    const std::vector<TMapViewQueryEntry>& entries() const { return entries_; }
    // Every query, group by group.
    QueryConsumer all() const;
    size_t size() const;
    bool empty() const { return entries_.empty(); }
    // Entry by entry: hands the queries to the consumer (when given), closes and lets them go
    // when `release`, and empties the list. Without either the queries are only let go.
    void FinishQueries(bool release, QueryConsumer* consumer);

private:
    std::vector<TMapViewQueryEntry> entries_;
};

}  // namespace korvan::chartview
