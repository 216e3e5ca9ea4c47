#pragma once
// The features of a SENC workspace: its data sets (cells) with their features, the features'
// attributes and geometry, the workspace's catalogues and the feature class catalogue.
//
// Data set properties (IDataset::GetProperty): 6 edition (16-bit unsigned), 7 update number
// (16-bit unsigned), 8 date of the latest update and 9 issue date (times; SDK_E_NOT_FOUND when
// the cell has none), 11 product standard (32-bit signed; 1 for S-57 cells).
// Catalogue kinds: 0 the data producer codes (entry property 0 the code, 1 the producer's name),
// 14 the data sets of the workspace (entry property 3 the name, 8 the edition, 9 the update
// number, 32-bit signed).
// Query parameters of IWorkspace::EnumDatasets: 0 the supplementary layer whose data sets are
// wanted (80 the overlay's: cells holding the overlay's notice classes); without it every data set.
// Enumerations answer SDK_OK with the next item and SDK_S_FALSE with none at their end; a query
// that meets nothing gives SDK_E_NOT_FOUND and no enumeration.

#include <cstdint>

#include "outside/charttoolkit/Geometry.h"
#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sdk::gdb {

class IWorkspace;
class IWorkspaceFactory;

// A feature's identity in its workspace: the first word its data set's ID, the second the
// feature's number in the data set.
struct ObjectID {
    uint32_t first = 0xFFFFFFFFu;
    uint32_t second = 0;
    friend bool operator==(const ObjectID&, const ObjectID&) = default;
};
inline constexpr ObjectID kNullObjectID{};

inline constexpr int32_t kCatalogProducerCodes = 0;
inline constexpr int32_t kCatalogDatasets = 14;
inline constexpr int32_t kEntryName = 3;
inline constexpr int32_t kEntryEdition = 8;
inline constexpr int32_t kEntryUpdate = 9;
inline constexpr int32_t kDatasetEdition = 6;
inline constexpr int32_t kDatasetUpdate = 7;
inline constexpr int32_t kDatasetUpdateDate = 8;
inline constexpr int32_t kDatasetIssueDate = 9;
inline constexpr int32_t kDatasetProductStandard = 11;
inline constexpr int32_t kQueryLayer = 0;
inline constexpr int32_t kOverlayLayer = 80;

class IAttribute : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IAttribute";
    // The S-57 attribute code (116 OBJNAM, 22284 ENCAFF, ...).
    virtual SDKResult GetCode(int32_t* out) = 0;
    // Texts and lists as strings (14), integers as 32-bit signed (8), reals as doubles (11).
    virtual SDKResult GetValue(SDKAny* out) = 0;
};

class IAttributeCollection : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IAttributeCollection";
    // SDK_E_NOT_FOUND (and null) when the feature has no attribute of that code.
    virtual SDKResult GetAttribute(int32_t code, IAttribute** out) = 0;
    virtual SDKResult GetCount(uint32_t* out) = 0;
    virtual SDKResult GetAttributeAt(uint32_t index, IAttribute** out) = 0;
};

class IFeatureDataset;

class IFeature : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IFeature";
    virtual SDKResult GetClassCode(int32_t* out) = 0;
    virtual SDKResult GetObjectID(ObjectID* out) = 0;
    virtual SDKResult GetAttributes(IAttributeCollection** out) = 0;
    // SDK_E_NOT_FOUND (and null) for a feature without geometry.
    virtual SDKResult GetGeometry(geometry::IGeometry** out) = 0;
    virtual SDKResult GetEnvelope(geometry::IEnvelope** out) = 0;
    virtual SDKResult GetFeatureDataset(IFeatureDataset** out) = 0;
};

class IEnumFeature : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IEnumFeature";
    virtual SDKResult Reset() = 0;
    virtual SDKResult Next(IFeature** out) = 0;
};

class IDataset : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IDataset";
    virtual SDKResult GetName(SDKString* out) = 0;
    virtual SDKResult GetWorkspace(IWorkspace** out) = 0;
    virtual SDKResult GetProperty(int32_t index, SDKAny* out) = 0;
};

class IFeatureDataset : public IDataset {
public:
    static constexpr const char* kInterfaceName = "IFeatureDataset";
    virtual SDKResult GetDatasetID(uint32_t* out) = 0;
    // The cell's coverage: its bounds, and its area (the union of its coverage areas).
    virtual SDKResult GetEnvelope(geometry::IEnvelope** out) = 0;
    virtual SDKResult GetGeometry(geometry::IGeometry** out) = 0;
    // The features whose bounds meet `filter` (null: all that have a place), in the cell's order;
    // a feature without geometry is in no place and is not listed. `reserved1` and `reserved2`
    // must be 0.
    virtual SDKResult EnumFeatures(geometry::IGeometry* filter, int32_t reserved1, int32_t reserved2, IEnumFeature** out) = 0;
};

class IEnumDataset : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IEnumDataset";
    virtual SDKResult Reset() = 0;
    virtual SDKResult Next(IDataset** out) = 0;
};

class ICatalogEntry : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ICatalogEntry";
    virtual SDKResult GetProperty(int32_t index, SDKAny* out) = 0;
};

class IEnumCatalogEntry : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IEnumCatalogEntry";
    virtual SDKResult Reset() = 0;
    virtual SDKResult Next(ICatalogEntry** out) = 0;
};

class ICatalog : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ICatalog";
    virtual SDKResult GetKind(int32_t* out) = 0;
    // The entries in name order; `flags` 1 (all entries).
    virtual SDKResult EnumEntries(int32_t flags, IEnumCatalogEntry** out) = 0;
};

class IClassListedValue : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IClassListedValue";
    virtual SDKResult GetName(SDKString* out) = 0;
};

// Asked of an IClass of an attribute.
class IAttributeClass : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IAttributeClass";
    // 1 a single value (number or text), 2 listed values (enumerated or a list of them).
    virtual SDKResult GetValueKind(int32_t* out) = 0;
    virtual SDKResult GetListedValue(int64_t code, IClassListedValue** out) = 0;
};

// A feature or attribute class of the catalogue ("IAttributeClass" for an attribute).
class IClass : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IClass";
    virtual SDKResult GetCode(int32_t* out) = 0;
    virtual SDKResult GetAcronym(SDKString* out) = 0;
    virtual SDKResult GetName(SDKString* out) = 0;
};

class IClassCatalog : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IClassCatalog";
    virtual SDKResult GetFeatureClass(int32_t code, IClass** out) = 0;
    virtual SDKResult GetAttributeClass(int32_t code, IClass** out) = 0;
};

// A file of the database that features name in their text and picture attributes (TXTDSC,
// NTXTDS, PICREP), opened by its bare name.
class IFileDataset : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "IFileDataset";
    virtual SDKResult GetName(SDKString* out) = 0;
    // The file's size in bytes, without reading it.
    virtual SDKResult GetSize(uint64_t* out) = 0;
    // The file's bytes, read on the first call and kept by the dataset (the pointer lives as long
    // as it); SDK_E_SOURCE when the file cannot be read any more.
    virtual SDKResult GetContent(const uint8_t** data, uint64_t* size) = 0;
};

using IFeatureSP = SDKRefPtr<IFeature>;
using IFileDatasetSP = SDKRefPtr<IFileDataset>;
using IAttributeSP = SDKRefPtr<IAttribute>;
using IAttributeCollectionSP = SDKRefPtr<IAttributeCollection>;
using IEnumFeatureSP = SDKRefPtr<IEnumFeature>;
using IDatasetSP = SDKRefPtr<IDataset>;
using IFeatureDatasetSP = SDKRefPtr<IFeatureDataset>;
using IEnumDatasetSP = SDKRefPtr<IEnumDataset>;
using ICatalogSP = SDKRefPtr<ICatalog>;
using ICatalogEntrySP = SDKRefPtr<ICatalogEntry>;
using IEnumCatalogEntrySP = SDKRefPtr<IEnumCatalogEntry>;

}  // namespace sdk::gdb
