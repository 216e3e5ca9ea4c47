/*
 * Takes a caller's changes to chart objects, holds them in memory by cell, and writes them to the
 * attached database when the cell is finished. apply and relate check a change and append it to
 * waiting_; finish writes a cell's waiting changes in one transaction, and reject takes written
 * ones back. attach must come first, as these calls refuse to work without a database. stateOf
 * looks in both places, so that a change builds on those still waiting before it. lock_ guards
 * db_, waiting_ and options_; stateOf, cellHolding and transact count on their caller holding it.
 */
#include "outside/chartengine/store/manual/ManualUpdateLayer.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <type_traits>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Guarded.h"
#include "outside/chartengine/store/Notifier.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/sqlite/Error.h"
#include "outside/sqlite/Transaction.h"

namespace ce::store {

using namespace korvan::win;

namespace {

// An iterator over a list made at its creation: one element per call, S_FALSE at the end.
template <class Base, class Element>
class ListIterator : public Base {
public:
    explicit ListIterator(std::vector<Element> elements) : elements_(std::move(elements)) {}
    HRESULT next(Element& out) override
    {
        // At the end an object pointer is cleared, while a key is left as the caller had it.
        if (at_ >= elements_.size()) {
            if constexpr (std::is_same_v<Element, std::shared_ptr<ChartObject>>) out.reset();
            return S_FALSE;
        }
        out = elements_[at_++];
        return S_OK;
    }
    HRESULT reset() override
    {
        at_ = 0;
        return S_OK;
    }

private:
    std::vector<Element> elements_;
    size_t at_ = 0;
};
using DataSetKeys = ListIterator<DataSetKeyIterator, GeoId>;
using UpdateObjects = ListIterator<UpdateObjectIterator, std::shared_ptr<ChartObject>>;

// A key of the cell that no other key has: 8 random bytes that are not all zero, then the cell.
GeoId newKeyOf(const std::string& cell)
{
    // Only the first 8 bytes are replaced. The rest stays that of the cell's data set key, which
    // lets apply and relate tell an object's cell from its key alone.
    GeoId key = makeDatasetKey(cell);
    for (;;) {
        const Guid g = NewGuid();
        const GeoId random = fromGuid(g);
        std::copy_n(random.bytes.begin(), 8, key.bytes.begin());
        // Draws again in the rare case that the random bytes make the key read as a data set's.
        if (!isDatasetKey(key)) return key;
    }
}

std::string keyText(const GeoId& key) { return GuidToString(toGuid(key)); }

// The object's rectangle from its geometry; false for geometry that is damaged, of another kind
// or without points.
bool boundsOfGeometry(uint32_t kind, std::span<const uint8_t> bytes, GeoRect& out)
{
    if (kind < kGeomPoint || kind > kGeomArea || bytes.empty()) return false;
    ObjectGeometry geometry;
    // The kind the caller names must also be the one the bytes hold, since apply stores both side
    // by side.
    if (!readGeometry(bytes, geometry) || geometry.kind != kind) return false;
    // A point gives a rectangle without extent: west equals east and south equals north.
    if (kind == kGeomPoint) {
        out = {geometry.point.lon, geometry.point.lat, geometry.point.lon, geometry.point.lat};
        return true;
    }
    // Edges and the rings of all faces go into one list, so lines and areas share the same bounds
    // calculation.
    std::vector<GeoChain> chains = std::move(geometry.edges);
    for (GeoFace& face : geometry.faces)
        for (GeoChain& ring : face) chains.push_back(std::move(ring));
    return boundsOfChains(chains, out);
}

// The attributes the layer gives each update itself: its date and its type.
bool setByTheLayer(int32_t code) { return code == kAttrUpdateDate || code == kAttrUpdateType; }

// The caller's attributes, without the empty ones and without those the layer sets: an object
// read from an earlier update carries that update's, which are not this one's.
std::vector<AttributeValue> attributesOf(const AttributeArrays& arrays)
{
    std::vector<AttributeValue> out;
    // Arrays of unequal length are read as far as both reach: 3 codes with 2 values give at most 2
    // attributes.
    const size_t n = std::min(arrays.codes.size(), arrays.values.size());
    for (size_t i = 0; i < n; ++i)
        if (!arrays.values[i].IsEmpty() && !setByTheLayer(arrays.codes[i])) out.push_back({arrays.codes[i], arrays.values[i]});
    return out;
}

// The deleted bit counts only together with kUpdateObject.
bool isDeleted(const ObjectRecord& r) { return (r.flags & kUpdateObject) && (r.flags & kUpdateWasDeleted); }
bool isHidden(const ObjectRecord& r) { return (r.flags & kUpdateRemovedFromDisplay) != 0; }

}  // namespace

uint32_t ManualUpdateLayer::options() const
{
    std::lock_guard g(lock_);
    return options_;
}

HRESULT ManualUpdateLayer::setOptions(uint32_t options)
{
    std::lock_guard g(lock_);
    options_ = options;
    return S_OK;
}

HRESULT ManualUpdateLayer::attach(std::shared_ptr<Database> database)
{
    if (!database) return E_POINTER;
    // The tables are made and committed before db_ is touched, so a failure here leaves the
    // earlier database attached and its waiting updates in place.
    const HRESULT hr = guarded("ManualUpdateLayer::attach", [&] {
        korvan::sql::Transaction t(database->connection(), korvan::sql::Transaction::Begin::Immediate);
        ManualUpdateTables(*database).ensure();
        t.Commit();
        return S_OK;
    });
    if (FAILED(hr)) return hr;
    std::lock_guard g(lock_);
    db_ = std::move(database);
    // Waiting updates were checked against the database attached before, so they are dropped, even
    // when the same one is attached again.
    waiting_.clear();
    db_->setManualUpdate(shared_from_this());
    return S_OK;
}

std::shared_ptr<Database> ManualUpdateLayer::database() const
{
    std::lock_guard g(lock_);
    // The returned pointer keeps the database alive for the caller even if attach replaces it
    // meanwhile.
    return db_;
}

std::shared_ptr<const Dictionary> ManualUpdateLayer::dictionary() const { return Dictionary::standard(); }

HRESULT ManualUpdateLayer::updatedDataSets(std::shared_ptr<DataSetKeyIterator>& out)
{
    out.reset();
    std::lock_guard g(lock_);
    if (!db_) return E_UNEXPECTED;
    return guarded("ManualUpdateLayer::updatedDataSets", [&] {
        std::vector<GeoId> keys;
        for (const std::string& cell : ManualUpdateTables(*db_).cells()) keys.push_back(makeDatasetKey(cell));
        out = std::make_shared<DataSetKeys>(std::move(keys));
        return S_OK;
    });
}

HRESULT ManualUpdateLayer::updateObjects(const GeoId& dataSetKey, std::shared_ptr<UpdateObjectIterator>& out)
{
    out.reset();
    std::lock_guard g(lock_);
    if (!db_) return E_UNEXPECTED;
    return guarded("ManualUpdateLayer::updateObjects", [&] {
        std::vector<std::shared_ptr<ChartObject>> objects;
        // Lists written updates only; those in waiting_ do not appear until finish has stored
        // them.
        for (ManualUpdateRow& u : ManualUpdateTables(*db_).updatesOfCell(cellNameOf(dataSetKey))) {
            ObjectRecord r = std::move(u.state);
            // Must come before r.id is overwritten: the state arrives with the object's key as its
            // id, and the record handed out carries the update's own key there instead.
            r.key = keyText(r.id);  // property 2: the object the update concerns
            r.id = u.id;
            r.dataSet = makeDatasetKey(u.cell);
            r.flags = u.flags;
            // A state written before the layer left its own attributes out holds an earlier update's.
            std::erase_if(r.attributes, [](const AttributeValue& a) { return setByTheLayer(a.code); });
            r.attributes.reserve(r.attributes.size() + 2);
            r.attributes.emplace_back(kAttrUpdateDate, Variant(OleDate{u.date}));
            r.attributes.emplace_back(kAttrUpdateType, Variant(int32_t(0)));  // local
            objects.push_back(std::make_shared<ChartObject>(db_, std::move(r)));
        }
        out = std::make_shared<UpdateObjects>(std::move(objects));
        return S_OK;
    });
}

// Gives the object as it stands after the changes made so far, written or waiting. An object added
// but not yet finished is found too, so it can be edited or related at once.
bool ManualUpdateLayer::stateOf(const GeoId& object, ObjectRecord& out)
{
    // Updates are appended as they are made, so the first match from the back is the latest.
    for (const auto& [cell, waiting] : waiting_)
        for (auto u = waiting.updates.rbegin(); u != waiting.updates.rend(); ++u)
            if (u->state.id == object) {
                out = u->state;
                // The stored state still has the flags from before its update; the update's own
                // flags are turned into the object's here.
                out.flags = changedObjectFlags(0, u->flags);
                return true;
            }
    std::shared_ptr<ChartObject> found;
    if (db_->findObject(object, found) != S_OK || !found) return false;
    out = found->record();
    return true;
}

// Chooses the cell for a new object whose caller named none, by the middle of its rectangle. From
// 170 east to 170 west the span is 20 degrees, so the middle lies at 180, where a plain average
// would give 0. Returns an empty name when no data set covers that point.
std::string ManualUpdateLayer::cellHolding(const GeoRect& bounds)
{
    // The middle of the rectangle (round the circle for one over the 180th meridian).
    const GeoPoint middle{int32_t(uint32_t(bounds.west) + geo::lonSpan(bounds.west, bounds.east) / 2),
                          int32_t((int64_t(bounds.south) + bounds.north) / 2)};
    std::string best;
    int32_t bestScale = 0;
    for (const DataSetRecord& set : db_->loadDataSets()) {
        if (!geo::cross(middle, set.info.bounds)) continue;
        const int32_t scale = set.info.compilationScale;
        // The smallest positive scale number, the most detailed chart, wins, and a set without a
        // positive scale is taken only until one with a scale turns up. Scales 0, 50,000 and
        // 12,000 met in that order end at 12,000; equal scales keep the first.
        if (best.empty() || (scale > 0 && (bestScale <= 0 || scale < bestScale))) {
            best = set.cellName;
            bestScale = scale;
        }
    }
    return best;
}

// Queues one change and writes nothing yet. Each update carries the object's complete state after
// the change, not a difference, so a later one can start from it alone.
HRESULT ManualUpdateLayer::apply(const GeoId* dataSetKey, const GeoId& objectKey, UpdateOperation operation,
                                 int32_t classCode, const AttributeArrays* attributes, uint32_t geometryKind,
                                 std::span<const uint8_t> geometry, GeoId* newKey)
{
    // Cleared first, so a refused call leaves a zero key.
    if (newKey) *newKey = GeoId{};
    if (int32_t(operation) < 1 || int32_t(operation) > 6) return E_INVALIDARG;
    std::lock_guard g(lock_);
    if (!db_) return E_UNEXPECTED;
    return guarded("ManualUpdateLayer::apply", [&] {
        const bool takesGeometry = !geometry.empty();
        GeoRect bounds{};
        // Geometry is checked whenever it is given, so damaged bytes refuse even an operation that
        // would not use them.
        if (takesGeometry && !boundsOfGeometry(geometryKind, geometry, bounds)) return E_INVALIDARG;
        ManualUpdateRow u;
        u.operation = operation;
        u.flags = updateFlagsOf(operation);
        u.date = OleDateFromTime(std::chrono::system_clock::now());
        if (operation == UpdateOperation::Add) {
            if (!takesGeometry || classCode <= 0) return E_INVALIDARG;
            // A null or zero data set key leaves the choice of cell to the object's position.
            u.cell = dataSetKey && !dataSetKey->isZero() ? cellNameOf(*dataSetKey) : cellHolding(bounds);
            DataSetRecord set;
            if (u.cell.empty() || !db_->loadCurrentOfCell(u.cell, set)) return E_INVALIDARG;
            u.state.id = newKeyOf(u.cell);
            u.state.key = keyText(u.state.id);
            u.state.classCode = classCode;
            u.state.primitive = int32_t(geometryKind);
            u.state.bounds = bounds;
            u.state.metrics.assign(geometry.begin(), geometry.end());
            if (attributes) u.state.attributes = attributesOf(*attributes);
        } else {
            u.cell = cellNameOf(objectKey);
            // An existing object's cell comes from its own key; a data set key, if given, may only
            // confirm it.
            if (isDatasetKey(objectKey) || (dataSetKey && !dataSetKey->isZero() && cellNameOf(*dataSetKey) != u.cell))
                return E_INVALIDARG;
            ObjectRecord now;
            // Reads waiting changes as well, so two edits before one finish build on each other
            // and an object deleted by a waiting update is refused.
            if (!stateOf(objectKey, now) || isDeleted(now)) return E_INVALIDARG;
            u.state = std::move(now);
            u.state.related.clear();
            const bool edits = operation == UpdateOperation::ModifyAttributes || operation == UpdateOperation::ModifyGeometry;
            // A hidden object must be shown again before it can be edited, and hiding or showing
            // must really change something.
            if ((edits && isHidden(u.state)) || (operation == UpdateOperation::Hide && isHidden(u.state)) ||
                (operation == UpdateOperation::Show && !isHidden(u.state)) ||
                (operation == UpdateOperation::ModifyGeometry && !takesGeometry))
                return E_INVALIDARG;
            // Both kinds of edit take whatever is given: a class, attributes and geometry. What is
            // left out stays as it was, but attributes that are given replace the whole list and
            // are not merged into it.
            if (edits) {
                if (classCode > 0) u.state.classCode = classCode;
                if (attributes) u.state.attributes = attributesOf(*attributes);
                if (takesGeometry) {
                    u.state.primitive = int32_t(geometryKind);
                    u.state.bounds = bounds;
                    u.state.metrics.assign(geometry.begin(), geometry.end());
                }
            }
        }
        u.id = newKeyOf(u.cell);
        // The caller gets the object's key, not the update's, and it must be copied before u is
        // moved away.
        if (newKey) *newKey = u.state.id;
        waiting_[u.cell].updates.push_back(std::move(u));
        return S_OK;
    });
}

HRESULT ManualUpdateLayer::relate(const GeoId& dataSetKey, const GeoId& parentKey, const GeoId& partKey)
{
    std::lock_guard g(lock_);
    if (!db_) return E_UNEXPECTED;
    return guarded("ManualUpdateLayer::relate", [&] {
        const std::string cell = cellNameOf(dataSetKey);
        ObjectRecord parent, part;
        // Both objects must be of this cell and already known to stateOf, so an added object has
        // to go through apply before it can be related.
        if (cellNameOf(parentKey) != cell || cellNameOf(partKey) != cell || parentKey == partKey ||
            !stateOf(parentKey, parent) || !stateOf(partKey, part))
            return E_INVALIDARG;
        waiting_[cell].relations.push_back({parentKey, partKey});
        return S_OK;
    });
}

// The body reports failure by throwing: the HRESULT it returns is passed on after the commit and
// does not prevent it. Readers are notified only once the commit has succeeded.
HRESULT ManualUpdateLayer::transact(const char* where, const std::function<HRESULT()>& body)
{
    HRESULT hr = S_OK;
    try {
        korvan::sql::Transaction t(db_->connection(), korvan::sql::Transaction::Begin::Immediate);
        hr = body();
        t.Commit();
    } catch (const korvan::sql::Error& e) {
        LogError(where, e.what());
        // Another connection (an import) kept the database locked beyond the store's wait.
        return e.PrimaryCode() == SQLITE_BUSY || e.PrimaryCode() == SQLITE_LOCKED ? E_ACCESSDENIED : E_FAIL;
    } catch (const std::exception& e) {
        LogError(where, e.what());
        return E_FAIL;
    }
    // The readers that keep what they read of the database (the kept scene, the safety contours,
    // the update list) let go of it.
    Notifier::instance().notify(updatingNotificationName(db_->identity()), kNotifyChanged);
    return hr;
}

HRESULT ManualUpdateLayer::finish(const GeoId& dataSetKey)
{
    std::lock_guard g(lock_);
    if (!db_) return E_UNEXPECTED;
    const auto found = waiting_.find(cellNameOf(dataSetKey));
    // With nothing waiting, no transaction is begun and no reader is notified.
    if (found == waiting_.end()) return S_FALSE;
    const HRESULT hr = transact("ManualUpdateLayer::finish", [&] {
        ManualUpdateTables(*db_).write(found->second.updates, found->second.relations);
        return S_OK;
    });
    // Written or not, they are done with: a refused finish leaves nothing of them behind, so
    // that the caller's next try is not written twice.
    waiting_.erase(found);
    return hr;
}

HRESULT ManualUpdateLayer::reject(RejectMode mode, const GeoId& dataSetKey, const GeoId* updateKey)
{
    if (mode != RejectMode::AllOfDataSet && mode != RejectMode::OneUpdate) return E_INVALIDARG;
    if (mode == RejectMode::OneUpdate && !updateKey) return E_POINTER;
    std::lock_guard g(lock_);
    if (!db_) return E_UNEXPECTED;
    const std::string cell = cellNameOf(dataSetKey);
    // Set from inside the body, because transact passes back only an HRESULT.
    bool taken = false;
    const HRESULT hr = transact("ManualUpdateLayer::reject", [&] {
        ManualUpdateTables tables(*db_);
        taken = mode == RejectMode::AllOfDataSet ? tables.rejectCell(cell) > 0 : tables.rejectUpdate(cell, *updateKey);
        return S_OK;
    });
    if (FAILED(hr)) return hr;
    // Rejecting the whole data set also drops what still waits for it, but only after the stored
    // updates are gone. The result speaks of stored updates alone: if there were only waiting
    // ones, it is S_FALSE.
    if (mode == RejectMode::AllOfDataSet) waiting_.erase(cell);
    return taken ? S_OK : S_FALSE;
}

}  // namespace ce::store

namespace ce {

// The layer must be owned by a shared_ptr, as here, because attach hands shared_from_this to the
// database.
std::shared_ptr<IManualUpdate> makeManualUpdateLayer() { return std::make_shared<store::ManualUpdateLayer>(); }

}  // namespace ce
