#pragma once
// The records, files and indexes of the mariner-object store, shared with the repair programs.
// All records are little-endian; bytes 0-1 of every record are written as 0.

#include "outside/recordengine/FileDef.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace korvan::objects {

#pragma pack(push, 1)
// Object header (Id file).
struct IdRecord {
    int16_t reserved = 0;
    int16_t kind = 0;
    int32_t id = 0;
    int32_t lat1 = 0;       // 1/600000 degree, north positive
    int32_t lon1 = 0;       // 1/600000 degree, east positive
    int32_t lat2 = 0;
    int32_t lon2 = 0;
    uint32_t time = 0;      // seconds since 1970; index line: id of its route
    int16_t type = 0;
    uint16_t length = 0;    // 0.1 NM (whole NM for route type 30)
    int16_t count = 0;      // points; symbol variant for kind 5
    char text[30] = {};     // Windows-1252, NUL-terminated
};

// One point of a track, route or line (Point file).
struct PointRecord {
    int16_t reserved = 0;
    int32_t id = 0;
    uint16_t number = 0;
    int32_t lat = 0;
    int32_t lon = 0;
    uint32_t time = 0;
    int16_t speed = 0;          // track: 0.1 kn; route: lane 0.01 NM
    int16_t course = 0;         // track: 0.1 degree; route: see the route loader
    int16_t temperature = 0;    // track: 0.01 degree C; route: stop minutes
    uint16_t depth = 0;         // track: depth; route: turn radius 0.01 NM
    int16_t depthScale = 0;     // track: non-zero = depth in 0.1 m; route: waypoint flags
    uint16_t windSpeed = 0;     // track: 0.01 m/s; route: leg speed 0.1 kn
    uint16_t windDirection = 0; // track: 0.1 degree; route: leg geometry
    int16_t mark = 0;           // track: operator mark; route: critical point type
    int16_t alarmValue = 0;     // route: critical point value; 9999 in a line's first point: area
};

// Fixed part of a text record (Info file); the text with its NUL follows.
struct InfoHead {
    int16_t reserved = 0;
    int32_t id = 0;
    uint16_t number = 0;
};

// One AIS ship (AIS info file); bytes beyond those named belong to the sentence input.
struct AisInfoRecord {
    int16_t reserved = 0;
    int32_t mmsi = 0;
    int32_t imo = 0;
    char callSign[8] = {};
    char name[56] = {};
    uint32_t lastReport = 0;
    uint8_t more[6] = {};
};
#pragma pack(pop)

static_assert(sizeof(IdRecord) == 64 && offsetof(IdRecord, time) == 24 && offsetof(IdRecord, text) == 34);
static_assert(sizeof(PointRecord) == 38 && offsetof(PointRecord, speed) == 20 && offsetof(PointRecord, alarmValue) == 36);
static_assert(sizeof(InfoHead) == 8);
static_assert(sizeof(AisInfoRecord) == 84 && offsetof(AisInfoRecord, name) == 18 &&
              offsetof(AisInfoRecord, lastReport) == 74);

inline constexpr size_t kInfoRecordMax = 4800;                     // whole text record
inline constexpr size_t kInfoTextMax = kInfoRecordMax - sizeof(InfoHead) - 1;  // 4791 characters

// Object kinds.
enum ObjectKind : int16_t {
    kKindTrack = 1,
    kKindRoute = 2,
    kKindLine = 3,
    kKindSymbol = 5,
    kKindCircle = 6,
    kKindRectangle = 7,
    kKindReceived8 = 8,
    kKindReceived9 = 9,
    kKindIndexLine = 10,
};

// File and index numbers of the store.
inline constexpr int16_t kIdFile = 0, KindIdIndex = 1, KindPlaceIndex = 2, IdIndex = 3;
inline constexpr int16_t kPointFile = 4, PointIndex = 5;
inline constexpr int16_t kInfoFile = 6, InfoIndex = 7;
inline constexpr int16_t kSeaDepthFile = 8;
inline constexpr int16_t kAisFile = 10, AisNameIndex = 11, AisMmsiIndex = 12, AisImoIndex = 13, AisCallIndex = 14;

// The store's files, described for the record engine. `name` is the full path without
// extension; `dataFileNumber` the number the file opens under (the store's own numbers above,
// or the repair program's 20, 24, 26).
rec::FileDef IdFileDef(const std::filesystem::path& name, int16_t dataFileNumber = kIdFile);
rec::FileDef PointFileDef(const std::filesystem::path& name, int16_t dataFileNumber = kPointFile);
rec::FileDef InfoFileDef(const std::filesystem::path& name, int16_t dataFileNumber = kInfoFile);
rec::FileDef SeaDepthFileDef(const std::filesystem::path& name, int16_t dataFileNumber = kSeaDepthFile);
rec::FileDef AisFileDef(const std::filesystem::path& name, int16_t dataFileNumber = kAisFile);

}  // namespace korvan::objects
