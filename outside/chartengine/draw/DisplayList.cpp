/*
 * Keeps a record of the data sets drawn, which can be asked about while drawing goes on, as the
 * methods that are called from outside take the lock. Entries are matched by the database's
 * address and the data-set id. Each holds the region in force and the region as drawn, so that a
 * replaced region can be put back. Queries by pixel or coverage use the region in force.
 */
#include "outside/chartengine/draw/DisplayList.h"

#include <cmath>

namespace ce {

using korvan::win::E_INVALIDARG;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

void DisplayList::clear()
{
    std::lock_guard g(lock_);
    drawn_.clear();
    lastDrawState_ = 0;
}

void DisplayList::add(DrawnDataSet drawn)
{
    std::lock_guard g(lock_);
    drawn_.push_back(std::move(drawn));
}

// Use this rather than add when a data set may come in several pieces: add does not look for an
// existing entry. Only the regions grow; the other fields keep the values of the first piece.
void DisplayList::unite(DrawnDataSet drawn)
{
    std::lock_guard g(lock_);
    for (DrawnDataSet& d : drawn_)
        if (d.database == drawn.database && d.id == drawn.id) {
            d.region += drawn.region;
            d.drawnRegion += drawn.drawnRegion;
            return;
        }
    drawn_.push_back(std::move(drawn));
}

std::vector<DrawnDataSet> DisplayList::entries() const
{
    std::lock_guard g(lock_);
    return drawn_;
}

void DisplayList::setLastDrawState(int32_t state)
{
    std::lock_guard g(lock_);
    lastDrawState_ = state;
}

std::vector<std::shared_ptr<Database>> DisplayList::databases() const
{
    std::lock_guard g(lock_);
    std::vector<std::shared_ptr<Database>> out;
    for (const DrawnDataSet& d : drawn_) {
        bool seen = false;
        for (const auto& db : out) seen = seen || db == d.database;
        if (!seen) out.push_back(d.database);
    }
    return out;
}

std::vector<GeoId> DisplayList::dataSets(const Database& db) const
{
    std::lock_guard g(lock_);
    std::vector<GeoId> out;
    for (const DrawnDataSet& d : drawn_)
        if (d.database.get() == &db) out.push_back(d.id);
    return out;
}

// Takes no lock itself: the caller must hold it for as long as it uses the pointer, which points
// into the list and can dangle once the list changes.
const DrawnDataSet* DisplayList::find(const Database& db, const GeoId& id) const
{
    for (const DrawnDataSet& d : drawn_)
        if (d.database.get() == &db && d.id == id) return &d;
    return nullptr;
}

HRESULT DisplayList::dataSetValue(const Database& db, const GeoId& id, int32_t n, korvan::win::Variant& out) const
{
    out = {};
    std::lock_guard g(lock_);
    const DrawnDataSet* d = find(db, id);
    if (!d || n != 1) return E_INVALIDARG;
    // NaN marks a data set without a safety contour value; the result then stays empty.
    if (std::isnan(d->safetyContour)) return S_FALSE;
    out = d->safetyContour;
    return S_OK;
}

HRESULT DisplayList::coverage(const Database& db, const GeoId& id, std::vector<QRect>& out) const
{
    out.clear();
    std::lock_guard g(lock_);
    const DrawnDataSet* d = find(db, id);
    if (!d) return E_INVALIDARG;
    for (const QRect& r : d->region) out.push_back(r);
    return S_OK;
}

HRESULT DisplayList::region(const Database& db, const GeoId& id, QRegion& out) const
{
    std::lock_guard g(lock_);
    const DrawnDataSet* d = find(db, id);
    if (!d) return E_INVALIDARG;
    out = d->region;
    return S_OK;
}

HRESULT DisplayList::setRegion(const Database& db, const GeoId& id, const QRegion* region)
{
    std::lock_guard g(lock_);
    for (DrawnDataSet& d : drawn_)
        if (d.database.get() == &db && d.id == id) {
            // Null puts the drawn region back and clears the mark. An empty region that is not
            // null is a real replacement, and the data set then covers no pixel.
            d.region = region ? *region : d.drawnRegion;
            d.regionReplaced = region != nullptr;
            return S_OK;
        }
    return E_INVALIDARG;
}

HRESULT DisplayList::replacedRegion(const Database& db, const GeoId& id, QRegion& out) const
{
    std::lock_guard g(lock_);
    const DrawnDataSet* d = find(db, id);
    if (!d) return E_INVALIDARG;
    if (!d->regionReplaced) return S_FALSE;
    out = d->region;
    return S_OK;
}

int32_t DisplayList::lastDrawState() const
{
    std::lock_guard g(lock_);
    return lastDrawState_;
}

HRESULT DisplayList::dataSetAt(const Database& db, QPoint pixel, GeoId& out) const
{
    std::lock_guard g(lock_);
    const DrawnDataSet* best = nullptr;
    // The largest usage at the pixel wins, and on a tie the entry added first, as the comparison
    // is strict: of usages 3, 5, 5 the second entry is taken.
    for (const DrawnDataSet& d : drawn_)
        if (d.database.get() == &db && d.region.contains(pixel) && (!best || d.usage > best->usage)) best = &d;
    if (!best) return S_FALSE;
    out = best->id;
    return S_OK;
}

}  // namespace ce
