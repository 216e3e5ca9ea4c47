/*
 * Turns a query's criteria into a list of data sets and walks the objects in them. The setters
 * that affect the choice only store it and mark the query as not open; load() alone computes the
 * list, either on open() or lazily when dataSets() is asked for it. Both walks take their own copy
 * of that list and then read the store data set by data set, so lock_ is not held while visitors
 * and callbacks run. Each object passes the SCAMIN test first and the filter callback second, and
 * only then reaches the visitor.
 */
#include "outside/chartengine/view/Query.h"

#include <QUuid>
#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/view/ScaleBands.h"
#include "platform/win/Trace.h"

namespace ce {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

int32_t usageOf(const DataSetRecord& r)
{
    if (r.intendedUsage >= 1 && r.intendedUsage <= 6) return r.intendedUsage;
    // Without a usage in 1..6 the level decides: level 4 gives usage 3, while levels 1 and 8 would
    // give 0 and 7 and are clamped to 1 and 6.
    return std::clamp(r.info.level - 1, 1, 6);
}

HRESULT Query::create(std::shared_ptr<Database> db, std::shared_ptr<Query>& out)
{
    if (!db) return E_INVALIDARG;
    out = std::make_shared<Query>(std::move(db));
    return S_OK;
}

HRESULT Query::setDataSetNames(const std::vector<std::string>& names, int32_t /*flag*/)
{
    std::lock_guard g(lock_);
    // An empty list lifts the restriction, as chosenApartFromUsage tests names only when there are
    // some.
    names_ = names;
    open_ = false;
    return S_OK;
}

HRESULT Query::restrictTo(const std::vector<std::string>& guidTexts)
{
    // Collected apart from ids_, so that one unreadable text fails the call and leaves the earlier
    // restriction in force.
    std::vector<GeoId> ids;
    for (const std::string& text : guidTexts) {
        const QUuid uuid(QString::fromStdString(text));
        // QUuid gives the null id for text it cannot parse, so a GUID of zeros is refused in the
        // same way.
        if (uuid.isNull()) return E_INVALIDARG;
        korvan::win::Guid guid;
        guid.data1 = uuid.data1;
        guid.data2 = uuid.data2;
        guid.data3 = uuid.data3;
        std::copy(std::begin(uuid.data4), std::end(uuid.data4), guid.data4.begin());
        ids.push_back(fromGuid(guid));
    }
    std::lock_guard g(lock_);
    ids_ = std::move(ids);
    open_ = false;
    return S_OK;
}

HRESULT Query::setProperty(int32_t id, uint32_t value)
{
    if (id != 0) return E_INVALIDARG;
    // Neither this nor the filter nor the viewing groups enter into the choice of data sets, so
    // these setters leave open_ as it is.
    property0_ = value;
    return S_OK;
}

HRESULT Query::setFilter(QueryFilter* filter)
{
    filter_ = filter;
    return S_OK;
}

HRESULT Query::setViewingGroups(const ViewingGroupFilter* groups)
{
    groups_ = groups;
    return S_OK;
}

HRESULT Query::setScaleRange(const geo::GeoCover& cover, uint32_t q, uint32_t s, int64_t /*limit*/)
{
    std::lock_guard g(lock_);
    cover_ = cover;
    banded_ = false;
    usageLow_ = 1;
    // Only q picks data sets and only s is held against SCAMIN: q = 50000 falls in band 4, so
    // usages 1 to 4 are chosen whatever s is.
    usageHigh_ = std::max(1, usageOfBand(scaleBandOf(q)));
    displayScale_ = s;
    open_ = false;
    return S_OK;
}

HRESULT Query::setBandRange(const geo::GeoCover& cover, int32_t /*band*/, int32_t band1, int32_t band2)
{
    const int32_t u1 = usageOfBand(band1), u2 = usageOfBand(band2);
    // Tested before anything is stored, so a refused call keeps the earlier range.
    if (u1 == 0 || u2 == 0) return E_INVALIDARG;
    std::lock_guard g(lock_);
    cover_ = cover;
    banded_ = true;
    // The bands may come in either order, and band numbers do not rise with usage: bands 7 and 3
    // give usages 1 to 3.
    usageLow_ = std::min(u1, u2);
    usageHigh_ = std::max(u1, u2);
    // Zero means no display scale, which switches the SCAMIN test off in belowScamin.
    displayScale_ = 0;
    open_ = false;
    return S_OK;
}

bool Query::chosen(const DataSetRecord& r) const
{
    const int32_t usage = usageOf(r);
    return usage >= usageLow_ && usage <= usageHigh_ && chosenApartFromUsage(r);
}

// Kept apart from the usage test so that load() can find larger-scale data sets that meet the
// other criteria. Names, ids and area must all agree, and an empty criterion passes everything.
bool Query::chosenApartFromUsage(const DataSetRecord& r) const
{
    if (!names_.empty() && std::find(names_.begin(), names_.end(), r.cellName) == names_.end()) return false;
    if (!ids_.empty() && std::find(ids_.begin(), ids_.end(), r.id) == ids_.end()) return false;
    return cover_.empty() || geo::cross(cover_, r.info.bounds);
}

namespace {

// Whether the data sets' rectangles hold the whole cover, tried on a grid of points over each
// of its rectangles.
bool covered(const std::vector<const DataSetRecord*>& sets, const geo::GeoCover& cover)
{
    constexpr int kSteps = 8;
    for (const GeoRect& r : cover.rects()) {
        // Unsigned subtraction goes eastwards round the circle, so a rectangle across the 180th
        // meridian gets its true width: west 2000000000 and east -2000000000 give 294967296.
        const uint32_t width = uint32_t(r.east) - uint32_t(r.west);
        const int64_t height = int64_t(r.north) - r.south;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                // The product is taken in 64 bits because width times 8 can exceed 32; adding to
                // west in unsigned arithmetic then wraps past the meridian. With both ends
                // included, 81 points are tried for each rectangle.
                const GeoPoint p{int32_t(uint32_t(r.west) + uint32_t(uint64_t(width) * i / kSteps)),
                                 int32_t(r.south + height * j / kSteps)};
                if (std::none_of(sets.begin(), sets.end(),
                                 [&](const DataSetRecord* s) { return geo::cross(p, s->info.bounds); }))
                    return false;
            }
    }
    return true;
}

}  // namespace

// Expects lock_ to be held by the caller. The new list replaces chosen_ only at the end, so a
// failing store leaves the old list and open_ untouched.
HRESULT Query::load()
{
    if (!db_) {  // a drawn layer: no data sets
        chosen_.clear();
        open_ = true;
        return S_OK;
    }
    // Must live until the chosen records are copied, since found and larger point into this
    // vector.
    std::shared_ptr<const std::vector<DataSetRecord>> all;
    try {
        all = db_->currentDataSets();
    } catch (const std::exception& e) {
        korvan::win::Trace("Query::open", e.what());
        return E_FAIL;
    }
    // The records are looked at where the store keeps them, and only the chosen ones copied: a
    // portfolio holds thousands of data sets, most of them of larger scales in a small-scale view.
    std::vector<const DataSetRecord*> found;
    std::vector<const DataSetRecord*> larger;  // larger-scale data sets in the area, for where no other data is
    for (const DataSetRecord& r : *all) {
        if (chosen(r)) {
            found.push_back(&r);
        } else if (!banded_ && usageOf(r) > usageHigh_ && chosenApartFromUsage(r)) {
            larger.push_back(&r);
        }
    }
    // Where the data sets of the scale leave part of the area empty, the next larger scales are
    // drawn, usage by usage, until the area is covered (their objects' SCAMIN still apply).
    const auto byUsage = [](const DataSetRecord* a, const DataSetRecord* b) { return usageOf(*a) < usageOf(*b); };
    std::stable_sort(larger.begin(), larger.end(), byUsage);
    // Coverage is tested again before each usage is added, and a usage is added whole. With
    // usageHigh_ 3 and larger sets of usages 4, 4 and 5, both 4s come in if there is a gap, and
    // the 5 only if one remains. An empty cover names no area to fill, so nothing is added.
    for (auto next = larger.begin(); next != larger.end() && !cover_.empty() && !covered(found, cover_);) {
        const int32_t usage = usageOf(**next);
        for (; next != larger.end() && usageOf(**next) == usage; ++next) found.push_back(*next);
    }
    // Stable, so that data sets of equal usage keep the store's order.
    std::stable_sort(found.begin(), found.end(), byUsage);
    std::vector<DataSetRecord> records;
    records.reserve(found.size());
    for (const DataSetRecord* r : found) records.push_back(*r);
    chosen_ = std::move(records);
    open_ = true;
    return S_OK;
}

HRESULT Query::open()
{
    std::lock_guard g(lock_);
    return load();
}

HRESULT Query::close()
{
    std::lock_guard g(lock_);
    open_ = false;
    chosen_.clear();
    return S_OK;
}

HRESULT Query::reset(int32_t, int32_t)
{
    std::lock_guard g(lock_);
    // Unlike close(), keeps the old records until the next dataSets() call chooses afresh from the
    // store's current data sets.
    open_ = false;
    return S_OK;
}

HRESULT Query::dataSets(std::vector<DataSetRecord>& out)
{
    std::lock_guard g(lock_);
    if (!open_)
        if (HRESULT hr = load(); hr < 0) return hr;
    out = chosen_;
    return S_OK;
}

int32_t Query::filterResult(const ChartObject& object)
{
    int32_t result = kFilterShow;
    // A failing callback may have written a result already, so it is set back to show.
    if (filter_ && filter_->filter(*this, object, result) < 0) result = kFilterShow;
    return result;
}

// An object is left out only when the display scale is strictly beyond a positive SCAMIN: with
// SCAMIN 90000 it shows at 90000 and not at 100000. A missing or unconvertible value never hides
// it.
bool Query::belowScamin(const ChartObject& object) const
{
    if (displayScale_ == 0) return false;
    korvan::win::Variant scamin;
    int32_t value = 0;
    return object.attribute(kAttrScamin, scamin) == S_OK && scamin.ToInt32(value) == S_OK && value > 0 &&
           displayScale_ > uint32_t(value);
}

geo::GeoCover Query::walkedCover() const
{
    geo::GeoCover cover = cover_;
    // Matches chosenApartFromUsage, where an empty cover lets data sets of any area through.
    if (cover.empty()) cover.asn(kWorldRect);
    return cover;
}

HRESULT Query::forEachObjectInRuns(const RunVisitor& visit, const std::function<void(size_t run)>& finished,
                                   const std::function<void(const DataSetRecord& set)>& done, const DataSetTest& passOver,
                                   uint32_t drawnAtScale, const geo::GeoCover* within)
{
    if (filter_ && !filter_->callableOnAnyThread()) {
        // The callback is called on the calling thread only.
        std::optional<DataSetRecord> current;
        const HRESULT hr = forEachObject([&](const std::shared_ptr<ChartObject>& object, const DataSetRecord& set) {
            if (!current || current->id != set.id) {
                if (current) done(*current);
                // A copy, because the list that set belongs to is gone by the time the last done
                // is called.
                current = set;
            }
            visit(0, object, set);
            return true;
        }, passOver);
        if (current) done(*current);
        return hr;
    }
    std::vector<DataSetRecord> sets;
    if (HRESULT hr = dataSets(sets); hr < 0) return hr;
    const geo::GeoCover cover = within ? *within : walkedCover();
    // Shared by the threads of all runs: once one sets it, the others stop at their next object.
    // For a drawn layer the list is empty, so db_ is not touched.
    std::atomic<bool> ended{false};
    for (const DataSetRecord& set : sets) {
        if (passOver && passOver(set)) continue;
        const HRESULT hr = db_->forEachObjectInRuns(
            cover, displayScale_, set.id,
            [&](size_t run, std::shared_ptr<ChartObject> object) {
                if (ended.load(std::memory_order_relaxed)) return false;
                if (belowScamin(*object)) return true;
                const int32_t result = filterResult(*object);
                if (result == kFilterStop) {
                    ended = true;
                    return false;
                }
                if (result != kFilterHide) visit(run, object, set);
                return true;
            },
            finished, drawnAtScale);
        if (hr < 0) return hr;
        // Comes before the test of ended, so that the data set the callback stopped in is reported
        // too; one whose reading failed is not.
        done(set);
        if (ended) return S_FALSE;
    }
    return S_OK;
}

HRESULT Query::forEachObject(const Visitor& visit, const DataSetTest& passOver)
{
    std::vector<DataSetRecord> sets;
    if (HRESULT hr = dataSets(sets); hr < 0) return hr;
    if (sets.empty()) return S_OK;
    const geo::GeoCover cover = walkedCover();
    // Data set by data set, each object handed on as the store reads it (none is kept here).
    bool ended = false;
    for (const DataSetRecord& set : sets) {
        if (passOver && passOver(set)) continue;
        const HRESULT hr = db_->forEachObjectIn(cover, displayScale_, &set.id, [&](std::shared_ptr<ChartObject> object) {
            if (belowScamin(*object)) return true;
            const int32_t result = filterResult(*object);
            if (result == kFilterStop) {
                ended = true;
                return false;
            }
            if (result == kFilterHide) return true;
            // Returning false only stops the store's reading of this data set; ended carries the
            // stop out to the loop over the data sets.
            ended = !visit(object, set);
            return !ended;
        });
        if (hr < 0) return hr;
        if (ended) return S_FALSE;
    }
    return S_OK;
}

}  // namespace ce
