/*
 * Caches row lists by rectangle and by data set, all belonging to the single revision in
 * revision_. A lookup at another revision finds nothing and changes nothing; a keep at another
 * revision first empties both caches through moveTo. Lists are handed out as shared pointers, so
 * one a caller holds outlives its removal here.
 */
#include "outside/chartengine/store/SetPlaces.h"

#include <algorithm>

namespace ce::store {

void SetPlaces::moveTo(const Revision& revision)
{
    if (revision == revision_) return;
    revision_ = revision;
    searches_.clear();
    dataSets_.clear();
}

SetPlaces::Rows SetPlaces::search(const Revision& revision, const GeoRect& window)
{
    std::lock_guard g(lock_);
    if (revision != revision_) return nullptr;
    for (const auto& [rect, rows] : searches_)
        if (rect == window) return rows;
    return nullptr;
}

SetPlaces::Rows SetPlaces::ofDataSet(const Revision& revision, const GeoId& dataSet)
{
    std::lock_guard g(lock_);
    if (revision != revision_) return nullptr;
    const auto it = dataSets_.find(dataSet);
    return it == dataSets_.end() ? nullptr : it->second;
}

void SetPlaces::keepSearch(const Revision& revision, const GeoRect& window, Rows rows)
{
    std::lock_guard g(lock_);
    moveTo(revision);
    // Dropping an equal rectangle first avoids duplicates and moves it to the end, so the front
    // entry erased next is the one kept longest ago.
    std::erase_if(searches_, [&](const auto& kept) { return kept.first == window; });
    if (searches_.size() >= kKeptSearches) searches_.erase(searches_.begin());
    searches_.emplace_back(window, std::move(rows));
}

void SetPlaces::keepDataSet(const Revision& revision, const GeoId& dataSet, Rows rows)
{
    std::lock_guard g(lock_);
    moveTo(revision);
    dataSets_[dataSet] = std::move(rows);
}

std::vector<int64_t> SetPlaces::common(std::span<const int64_t> a, std::span<const int64_t> b)
{
    if (a.size() > b.size()) std::swap(a, b);
    std::vector<int64_t> out;
    auto from = b.begin();
    for (const int64_t row : a) {
        // The search resumes where the last one ended, which is right only because both lists
        // ascend.
        from = std::lower_bound(from, b.end(), row);
        if (from == b.end()) break;
        if (*from == row) out.push_back(row);
    }
    return out;
}

}  // namespace ce::store
