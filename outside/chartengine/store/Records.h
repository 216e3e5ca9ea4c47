#pragma once
// What the store keeps of a data set and of a chart object.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/store/Attributes.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/InfoRecord.h"

namespace ce {

// Data-set flags (property 257).
inline constexpr uint32_t kDataSetWithdrawn = 1;
inline constexpr uint32_t kDataSetNewerEdition = 2;  // superseded or flagged
inline constexpr int32_t kNotOutdated = -1;         // property 261

// Update flags of the objects of an update data set (property 0, bits 24..31).
inline constexpr uint32_t kUpdateInserted = 0x01000000;
inline constexpr uint32_t kUpdateDeleted = 0x02000000;
inline constexpr uint32_t kUpdateModified = 0x04000000;

// Where a data set's objects come from.
enum class DataSetLayer {
    Current,      // the cell as it stands now
    Update,       // one update of a cell: the objects it inserted, changed or deleted, with flags
    OldVersion,   // a cell as it stood after an earlier update: the states that later updates replaced
};

// The update number that names a cell's base edition among its old versions.
inline constexpr uint32_t kBaseEditionNumber = 0xFFFFFFFF;

// The data set's parameters (S-57 DSPM): datums, units and coordinate factors, for the legend.
struct DataSetParameters {
    int32_t horizontalDatum = 0;  // HDAT (2 = WGS 84)
    int32_t verticalDatum = 0;    // VDAT
    int32_t soundingDatum = 0;    // SDAT
    int32_t depthUnits = 0;       // DUNI (1 metres)
    int32_t heightUnits = 0;      // HUNI (1 metres)
    int32_t positionUnits = 0;    // PUNI
    int32_t coordinateFactor = 0; // COMF
    int32_t soundingFactor = 0;   // SOMF
    std::string comment;          // DSID COMT
    friend bool operator==(const DataSetParameters&, const DataSetParameters&) = default;
};

struct DataSetRecord {
    DataSetLayer layer = DataSetLayer::Current;
    GeoId id;                       // makeDataSetId(update number, cell name)
    std::string cellName;
    DatasetInfoRecord info{};       // bounds, scale, level, edition, dates, agency, kind, name
    int32_t intendedUsage = 0;      // S-57 INTU 1..6 (0 unknown)
    uint32_t flags = 0;             // property 257
    int32_t kind258 = 0;            // property 258
    int32_t outdated = kNotOutdated;  // property 261
    // Property 13: 0, polygon count, per polygon: hole count, point count, points (lon, lat),
    // then per hole: point count, points.
    std::vector<int32_t> coverage;
    DataSetParameters parameters;
    // The objects that the cell's updates changed or added.
    std::vector<GeoId> updatedObjects;
};

inline constexpr int32_t kRelationMaster = 1;
inline constexpr int32_t kRelationSlave = 2;
inline constexpr int32_t kRelationPeer = 3;

struct ObjectRelation {
    GeoId object;
    int32_t indicator;
    friend bool operator==(const ObjectRelation&, const ObjectRelation&) = default;
};

struct ObjectRecord {
    GeoId id;                   // makeObjectId(agency, FIDN, FIDS, cell name), or makeRecordObjectId
    GeoId dataSet;
    int32_t classCode = 0;      // S-57 object class code, or the engine's own codes
    int32_t primitive = 0;      // 1 point, 2 line, 3 area, 6 sounding group; 0 no geometry
    GeoRect bounds{};
    std::vector<uint8_t> metrics;  // packed metrics
    std::vector<AttributeValue> attributes;
    uint32_t flags = 0;         // property 0
    std::string key;            // property 2
    uint32_t laterUpdate = 0;   // property 5: the later update that changed it again (0: none)
    int32_t recordVersion = 0;  // the cell's record version of the object (import only)
    uint32_t recordId = 0;      // the cell's feature record id of the object (import only)
    // Objects this one points to, with the S-57 relationship indicator of the pointed-to object:
    // 1 master, 2 slave (a light on its structure is the structure's slave), 3 peer.
    std::vector<ObjectRelation> related;
};

// Object classes of the coverage objects of a data set.
inline constexpr int32_t kClassCoverage = 302;        // M_COVR
inline constexpr int32_t kClassEngineCoverage = 53355;

// What one update of a cell did, as the import finds it.
struct UpdateStep {
    uint32_t updateNumber = 0;
    double updateDate = 0;               // OLE date of the update
    std::vector<ObjectRecord> changes;   // with kUpdate* flags and laterUpdate set
    std::vector<ObjectRecord> replaced;  // the states before this update of the objects it changed or deleted
};

}  // namespace ce
