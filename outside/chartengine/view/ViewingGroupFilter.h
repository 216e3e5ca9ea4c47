#pragma once
// The viewing-group object of a chart view: which S-52 viewing groups a query shows.
//
// Fresh or reset, every group is shown. setGroup(visible, group, flags):
//  - flags without kGroupCategory: shows (visible 1) or hides (visible 0) one group;
//  - flags with kGroupCategory: `group` names a display category (10000 display base, 20000
//    standard, 30000 other: the groups group .. group + 9999); visible 0 shows that category
//    alone and hides every other group, visible 1 adds the category to what is shown.
// A later call for one group overrides what a category call said of it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/Com.h"

namespace ce {

using korvan::win::HRESULT;

class Database;
class Query;

inline constexpr int32_t kGroupCategory = 4;

class ViewingGroupFilter {
public:
    HRESULT attach(std::shared_ptr<Database> db);
    std::shared_ptr<Database> database() const;
    HRESULT reset();
    HRESULT setGroup(int32_t visible, int32_t group, int32_t flags);
    // Whether objects of the group are shown.
    bool visible(int32_t group) const;
    HRESULT applyTo(Query& query);
    HRESULT detach(Query& query);

private:
    mutable std::mutex lock_;
    std::shared_ptr<Database> db_;
    bool exclusive_ = false;              // only the listed categories are shown
    std::vector<int32_t> categories_;     // shown categories while exclusive
    std::map<int32_t, bool> groups_;      // per-group overrides
};

}  // namespace ce
