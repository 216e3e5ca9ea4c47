#pragma once
// The query list of one view's drawing or search: queries filed by the class identifier of the
// symbolisation set that draws them (their database's presentation topic), or by a key of
// their own (the weather layer files its query under its layer key). Groups keep the order in
// which they were first filed, and queries their order within a group.

#include <memory>
#include <vector>

#include "platform/win/Com.h"

namespace ce {
class Query;
class ViewingGroupFilter;
}

namespace korvan::chartview {

// One group: its 16-byte class identifier and its queries.
struct TMapViewQueryEntry {
    korvan::win::Guid classId;
    std::vector<std::shared_ptr<ce::Query>> queries;
};

class TMapViewQueries {
public:
    // Files a query under its database's presentation topic; a query without a database (no
    // identifier to read) is closed and dropped: false.
    bool AddQuery(std::shared_ptr<ce::Query> query);
    // Files a query under a key of its own.
    void AddQueryForKey(const korvan::win::Guid& key, std::shared_ptr<ce::Query> query);
    // The group of a class identifier or key; null when none.
    const TMapViewQueryEntry* Find(const korvan::win::Guid& key) const;
    const std::vector<TMapViewQueryEntry>& entries() const { return entries_; }
    // Every query, group by group.
    std::vector<std::shared_ptr<ce::Query>> all() const;
    size_t size() const;
    bool empty() const { return entries_.empty(); }
    // Detaches every query from the viewing-group object (when given), closes it unless
    // `keepOpen`, and empties the list.
    void Release(bool keepOpen, ce::ViewingGroupFilter* groups);

private:
    std::vector<TMapViewQueryEntry> entries_;
};

}  // namespace korvan::chartview
