/*
 * Decides which viewing groups are shown. visible() looks first for the group's own entry, then,
 * once a category call has made the filter exclusive, in the category list; otherwise the group
 * shows. One mutex guards the database pointer and the group state, and detach knows its query by
 * comparing the filter's own address.
 */
#include "outside/chartengine/view/ViewingGroupFilter.h"

#include <algorithm>

#include "outside/chartengine/view/Query.h"

namespace ce {

using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

HRESULT ViewingGroupFilter::attach(std::shared_ptr<Database> db)
{
    if (!db) return E_INVALIDARG;
    std::lock_guard g(lock_);
    db_ = std::move(db);
    return S_OK;
}

std::shared_ptr<Database> ViewingGroupFilter::database() const
{
    std::lock_guard g(lock_);
    return db_;
}

HRESULT ViewingGroupFilter::reset()
{
    std::lock_guard g(lock_);
    exclusive_ = false;
    categories_.clear();
    groups_.clear();
    return S_OK;
}

HRESULT ViewingGroupFilter::setGroup(int32_t visible, int32_t group, int32_t flags)
{
    if (group < 0) return E_INVALIDARG;
    std::lock_guard g(lock_);
    if (flags & kGroupCategory) {
        const int32_t category = group / 10000 * 10000;
        if (visible == 0) {
            exclusive_ = true;
            categories_.assign(1, category);
            // Earlier single-group entries go too, or a group shown before would stay visible
            // beside the one category.
            groups_.clear();
        } else if (exclusive_ && std::find(categories_.begin(), categories_.end(), category) == categories_.end()) {
            categories_.push_back(category);
        }
        // While the filter is not exclusive, adding a category changes nothing, since groups
        // without an entry show already.
        return S_OK;
    }
    groups_[group] = visible != 0;
    return S_OK;
}

bool ViewingGroupFilter::visible(int32_t group) const
{
    std::lock_guard g(lock_);
    if (auto it = groups_.find(group); it != groups_.end()) return it->second;
    if (!exclusive_) return true;
    const int32_t category = group / 10000 * 10000;
    return std::find(categories_.begin(), categories_.end(), category) != categories_.end();
}

HRESULT ViewingGroupFilter::applyTo(Query& query) { return query.setViewingGroups(this); }

HRESULT ViewingGroupFilter::detach(Query& query)
{
    // A different filter set on the query since then stays in place.
    if (query.viewingGroups() == this) query.setViewingGroups(nullptr);
    return S_OK;
}

}  // namespace ce
