#include "outside/chartengine/store/KeptLevelRecords.h"

#include <algorithm>

#include "outside/chartengine/store/DetailLevels.h"

namespace ce::store {

void KeptLevelRecords::moveTo(const Revision& revision)
{
    if (revision == revision_) return;
    entries_.clear();
    bytes_ = 0;
    revision_ = revision;
}

KeptLevelRecords::Kept KeptLevelRecords::find(const Revision& revision, const GeoId& dataSet, uint32_t level)
{
    std::lock_guard g(lock_);
    moveTo(revision);
    for (Entry& e : entries_)
        if (e.level == level && e.dataSet == dataSet) {
            e.used = ++uses_;
            return e.kept;
        }
    return nullptr;
}

void KeptLevelRecords::keep(const Revision& revision, const GeoId& dataSet, uint32_t level, Kept kept)
{
    if (!kept || kept->bytes > kMostBytes) return;
    std::lock_guard g(lock_);
    moveTo(revision);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->level == level && it->dataSet == dataSet) {
            bytes_ -= it->kept->bytes;
            entries_.erase(it);
            break;
        }
    while (!entries_.empty() && bytes_ + kept->bytes > kMostBytes) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        bytes_ -= oldest->kept->bytes;
        entries_.erase(oldest);
    }
    bytes_ += kept->bytes;
    entries_.push_back({dataSet, level, std::move(kept), ++uses_});
}

uint32_t KeptLevelRecords::shownFromFor(uint32_t level, uint32_t displayScale)
{
    uint32_t from = 0;
    for (const DetailLevel& l : kDetailLevels)
        if (l.level == level) from = l.fromScale;
    return std::min(from, displayScale);
}

size_t KeptLevelRecords::bytes() const
{
    std::lock_guard g(lock_);
    return bytes_;
}

size_t KeptLevelRecords::bytesOf(const ObjectRecord& record, size_t attributeBytes)
{
    // The record, its shared count and the heap of its lists.
    constexpr size_t kSharedCount = 16;
    return sizeof(KeptObject) + sizeof(ObjectRecord) + kSharedCount + record.metrics.capacity() +
           record.attributes.capacity() * sizeof(AttributeValue) + attributeBytes + record.key.capacity() +
           record.related.capacity() * sizeof(ObjectRelation);
}

}  // namespace ce::store
