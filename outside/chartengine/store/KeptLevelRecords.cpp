/*
 * Holds the rows read per data set and level, all for one revision of the store, under one mutex.
 * find() and keep() first go through moveTo(), which empties everything when the revision differs.
 * keep() fetches the earlier set under the lock, joins and weighs outside it, then locks again to
 * swap the result in and evict. Sets are handed out as shared pointers, so one that is evicted
 * lives on while a frame holds it.
 */
#include "outside/chartengine/store/KeptLevelRecords.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace ce::store {

namespace {

// `later`'s objects and rows joined to `earlier`'s (both read at one revision and display
// scale), a row of both taken from `later`.
void joinInto(KeptDataSet& later, const KeptDataSet& earlier)
{
    // Both lists must be sorted: {1,3} and {3,5} join to {1,3,5}.
    std::vector<int64_t> covered;
    covered.reserve(later.covered.size() + earlier.covered.size());
    std::set_union(later.covered.begin(), later.covered.end(), earlier.covered.begin(), earlier.covered.end(),
                   std::back_inserter(covered));
    std::vector<KeptObject> objects;
    objects.reserve(later.objects.size() + earlier.objects.size());
    const auto byRow = [](const KeptObject& a, const KeptObject& b) { return a.row < b.row; };
    // set_union copies equal elements from its first range, so the order of the arguments decides
    // whose record stays.
    std::set_union(later.objects.begin(), later.objects.end(), earlier.objects.begin(), earlier.objects.end(),
                   std::back_inserter(objects), byRow);
    later.covered = std::move(covered);
    later.objects = std::move(objects);
}

size_t bytesOfSet(const KeptDataSet& set)
{
    // Capacity is counted, not size, so room reserved for rows that both joined sets had weighs
    // too.
    size_t n = sizeof(KeptDataSet) + set.covered.capacity() * sizeof(int64_t) + set.objects.capacity() * sizeof(KeptObject);
    for (const KeptObject& o : set.objects)
        if (o.record) n += KeptLevelRecords::bytesOf(*o.record);
    return n;
}

}  // namespace

bool KeptDataSet::serves(uint32_t displayScale, std::span<const int64_t> rows) const
{
    return servesScale(displayScale) && std::includes(covered.begin(), covered.end(), rows.begin(), rows.end());
}

bool KeptDataSet::servesScale(uint32_t displayScale) const
{
    // With shownFrom 50000, reads at 50000 and 100000 are served; 25000 may show more objects, and
    // 0 asks for all of them.
    return shownFrom == 0 || (displayScale != 0 && displayScale >= shownFrom);
}

bool KeptDataSet::covers(int64_t row) const { return std::binary_search(covered.begin(), covered.end(), row); }

void KeptLevelRecords::moveTo(const Revision& revision)
{
    // Any other revision empties the store, an older one included.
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

void KeptLevelRecords::keep(const Revision& revision, const GeoId& dataSet, uint32_t level, KeptDataSet&& read)
{
    Kept earlier;
    {
        std::lock_guard g(lock_);
        moveTo(revision);
        for (const Entry& e : entries_)
            if (e.level == level && e.dataSet == dataSet) earlier = e.kept;
    }
    // Joined and weighed outside the lock: the kept set is never changed, only replaced.
    if (earlier && earlier->shownFrom == read.shownFrom) joinInto(read, *earlier);
    // Weighed after the join, which replaces the vectors, and before the set becomes const.
    read.bytes = bytesOfSet(read);
    // The earlier entry, if there is one, stays in place here.
    if (read.bytes > kMostBytes) return;
    auto kept = std::make_shared<const KeptDataSet>(std::move(read));
    std::lock_guard g(lock_);
    if (revision != revision_) return;  // a write came meanwhile
    // The entry being replaced goes first, so that its bytes do not push out other data sets.
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.level != level || e.dataSet != dataSet) return false;
        bytes_ -= e.kept->bytes;
        return true;
    });
    // Ends at the latest with no entries, since the new set alone fits. With 100 MiB and 50 MiB
    // held and 40 MiB coming, 190 exceeds 160, so the one used longest ago goes.
    while (!entries_.empty() && bytes_ + kept->bytes > kMostBytes) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        bytes_ -= oldest->kept->bytes;
        entries_.erase(oldest);
    }
    // Must come before the push, which moves kept away.
    bytes_ += kept->bytes;
    entries_.push_back({dataSet, level, std::move(kept), ++uses_});
}

size_t KeptLevelRecords::bytesOf(const ObjectRecord& record)
{
    // The record, its shared count and the heap of its lists; a text attribute's own.
    constexpr size_t kSharedCount = 16;
    size_t n = sizeof(ObjectRecord) + kSharedCount + record.metrics.capacity() +
               record.attributes.capacity() * sizeof(AttributeValue) + record.key.capacity() +
               record.related.capacity() * sizeof(ObjectRelation);
    for (const AttributeValue& a : record.attributes)
        if (const std::string* text = a.value.Get<std::string>()) n += text->capacity();
    return n;
}

}  // namespace ce::store
