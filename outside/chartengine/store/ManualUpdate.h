#pragma once
// The manual-update layer of a chart database: updates that the officer makes by hand (new
// objects, changed attributes or geometry, deleted, hidden and shown again objects), kept in the
// database beside the official data and overlaid on every read of it.
//
// An update is applied to a data set (a cell) and waits in the layer until finish() writes every
// update applied to that data set in one transaction: after a crash the data set holds all of
// them or none. Once written, the database's reads see them: an added object is found like any
// other; a deleted or hidden object carries kUpdateRemovedFromDisplay in its flags (property 0)
// and is left out of the reads by place; a changed one has its new attributes and geometry.
//
// Each update is also an update object of its own (updateObjects()): a ChartObject whose key is
// the update's key, whose class, attributes and geometry are the object's state after it, whose
// property 0 holds its UpdateFlags (with kUpdateObject) and whose property 2 is the key of the
// object it concerns as registry text. Its attributes hold the custom attributes below.
//
// Keys: a data set key is 8 zero bytes and the cell name (makeDatasetKey); an object key or an
// update key ends in its cell's name and does not begin with 8 zero bytes.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "outside/chartengine/store/GeoId.h"
#include "platform/win/Com.h"

namespace ce {

class Database;
class ChartObject;
class Dictionary;

using korvan::win::HRESULT;

// What an update does to an object.
enum class UpdateOperation : int32_t {
    Add = 1,
    Delete = 2,
    ModifyAttributes = 3,
    ModifyGeometry = 4,
    Hide = 5,
    Show = 6,
};

// What reject() takes back.
enum class RejectMode : int32_t {
    AllOfDataSet = 0,  // every update of the data set
    OneUpdate = 8,     // one update, by its key
};

// UpdateFlags: property 0 of an update object, and of an object that manual updates changed.
inline constexpr uint32_t kUpdateNotEditable = 0x00000001;       // hidden: not to be edited
inline constexpr uint32_t kUpdateFixedDisplay = 0x00000002;      // cannot be shown or hidden (deleted)
inline constexpr uint32_t kUpdateRemovedFromDisplay = 0x00000010;
inline constexpr uint32_t kUpdateObject = 0x00000200;            // an update object, or an object that manual updates changed
inline constexpr uint32_t kUpdateAdded = 0x01000000;
inline constexpr uint32_t kUpdateWasDeleted = 0x02000000;
inline constexpr uint32_t kUpdateMoved = 0x04000000;
inline constexpr uint32_t kUpdateAttributesModified = 0x08000000;

// Custom attributes of an update (attribute codes of the engine).
enum UpdateAttribute : int32_t {
    kAttrUpdateDate = 45001,         // set by the layer: when the update was written (OLE date, UTC)
    kAttrUpdateInformation = 45002,  // given by the caller (text)
    kAttrUpdateSource = 45003,       // given by the caller for a new object from a notice (text)
    kAttrUpdateUserCode = 45004,     // given by the caller: the respondent (text)
    kAttrUpdateType = 45005,         // set by the layer: 0 local, 1 official
    kAttrUpdateReviewDate = 45006,   // not set by the layer
};

// Options of the layer (options(), setOptions()). The chart manager sets kManualUpdateOverlay on
// every database it opens; the store's reads overlay the written updates whatever the options.
inline constexpr uint32_t kManualUpdateOverlay = 2;

// The attributes handed to apply(): codes[i] has values[i].
struct AttributeArrays {
    std::vector<korvan::win::Variant> values;
    std::vector<int32_t> codes;
    uint32_t count() const { return uint32_t(codes.size()); }
};

// The keys of data sets, handed one per call.
class DataSetKeyIterator {
public:
    virtual ~DataSetKeyIterator() = default;
    // S_OK with the next key; S_FALSE at the end.
    virtual HRESULT next(GeoId& out) = 0;
    virtual HRESULT reset() = 0;
};

// Update objects, handed one per call.
class UpdateObjectIterator {
public:
    virtual ~UpdateObjectIterator() = default;
    // S_OK with the next update object; S_FALSE (out null) at the end.
    virtual HRESULT next(std::shared_ptr<ChartObject>& out) = 0;
    virtual HRESULT reset() = 0;
};

class IManualUpdate {
public:
    virtual ~IManualUpdate() = default;

    virtual uint32_t options() const = 0;
    virtual HRESULT setOptions(uint32_t options) = 0;
    // Puts the layer on a database (making its tables when it has none); E_POINTER for none,
    // E_FAIL when the tables cannot be made. The database then answers manualUpdate() with it.
    virtual HRESULT attach(std::shared_ptr<Database> database) = 0;
    // The database attached (the layer's database face: its reads overlay the updates); null
    // before attach().
    virtual std::shared_ptr<Database> database() const = 0;
    // The dictionary of classes and attributes; null when it cannot be read.
    virtual std::shared_ptr<const Dictionary> dictionary() const = 0;

    // The data sets that hold updates, in the order of their first update.
    virtual HRESULT updatedDataSets(std::shared_ptr<DataSetKeyIterator>& out) = 0;
    // The updates of a data set (data set key), oldest first; S_OK with an empty walk when it
    // holds none.
    virtual HRESULT updateObjects(const GeoId& dataSetKey, std::shared_ptr<UpdateObjectIterator>& out) = 0;

    // Applies one update, written at finish(). `dataSetKey` null: for Add, the data set of the
    // most detailed cell whose rectangle holds the object's geometry; otherwise the data set of
    // the object key. `objectKey` is ignored for Add. Add, ModifyAttributes and ModifyGeometry
    // take the class code, the attributes and the geometry (kind 1 point, 2 line, 3 area, and its
    // metrics bytes); Delete, Hide and Show take none of them. `newKey` (may be null) receives
    // the key of the object that the update leaves: a new key for Add, else the object key.
    // E_INVALIDARG for an unknown object, a key of another data set, damaged geometry or an
    // operation the object's state refuses (deleting a deleted object, showing one not hidden).
    virtual HRESULT apply(const GeoId* dataSetKey, const GeoId& objectKey, UpdateOperation operation,
                          int32_t classCode, const AttributeArrays* attributes, uint32_t geometryKind,
                          std::span<const uint8_t> geometry, GeoId* newKey) = 0;
    // Makes the part a slave of the parent (both keys of objects applied or held in the data set).
    virtual HRESULT relate(const GeoId& dataSetKey, const GeoId& parentKey, const GeoId& partKey) = 0;
    // Writes the updates applied to the data set, in one transaction; S_FALSE when none waits.
    // A database that another connection (an import) keeps locked longer than the store's wait
    // gives E_ACCESSDENIED. A finish that fails writes none of them and drops them: the caller
    // applies them again to try once more.
    virtual HRESULT finish(const GeoId& dataSetKey) = 0;
    // Takes updates back, the objects returning to the state before them: every update of the
    // data set (AllOfDataSet), or one update by its key (OneUpdate; the later updates of the
    // same object stay). S_FALSE when there was none to take.
    virtual HRESULT reject(RejectMode mode, const GeoId& dataSetKey, const GeoId* updateKey) = 0;
};

// A new manual-update layer over the store's databases.
std::shared_ptr<IManualUpdate> makeManualUpdateLayer();

}  // namespace ce
