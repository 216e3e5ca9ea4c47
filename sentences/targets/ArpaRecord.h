#pragma once
// The target table: 2001 fixed-layout slots of 3126 bytes for radar, AIS, simulated and
// streamer targets. Slots 0..1999 hold targets, slot 2000 the own ship's AIS data. A slot is
// free when its Number is -1; the slot index is the target's handle everywhere (window
// selections, alert instance keys 1000 + slot and 3000 + slot, association groups).
//
// The record is packed (alignment 1) so that its layout is the same on every build: the
// static block is stored byte for byte in the AIS store. Read and write its fields by value;
// never bind a reference or a pointer of a wider type to one.
//
// Values that are not available: 1023.0 for the floating kinematics (Sog, Cog, Tcpa, Cpa,
// Bcr, Bct), 4095 for a heading or radar course in tenths, 4094 for an AIS heading reported
// as not available, 1023 for AIS speed in tenths, 3600 and above for AIS course in tenths,
// -128 for the rate of turn.
//
// Main thread only. Other threads read the published snapshot (TargetSnapshot.h).

#include <array>
#include <cstddef>
#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {

#pragma pack(push, 1)

// A point on the main chart view, pixels.
struct TargetScreenPoint {
    int32_t x;
    int32_t y;
};

// One AIS position report: the hand-over record the AIS decoder fills, copied whole into a
// slot's dynamic block.
struct AisReport {
    uint32_t Mmsi;          // MMSI
    uint8_t NavStatus;      // 0..15, or 9 class B, 10 AtoN, 11 met/hydro, 109 SAR aircraft, 111 base station
    uint8_t reserved5[3];
    int32_t AisLon;         // longitude as received: 1/10000 minute (1/1000 minute for met/hydro)
    int32_t AisLat;         // latitude as received
    ce::GeoPoint AisPos;    // the received position in chart engine units
    uint16_t CogTenths;     // 0.1 degree; 3600 and above not available (radar targets 4095)
    uint16_t SogTenths;     // 0.1 knot; 1023 not available; SAR aircraft knots; base stations the UTC year
    uint16_t Heading;       // 0.1 degree; 4094 not available from AIS, 4095 no heading; SAR aircraft altitude (m)
    int8_t Rot;             // rate-of-turn indicator as received; -128 not available; SAR aircraft altitude sensor bit
    uint8_t TimeStamp;      // UTC second of the report
    uint8_t PosFlags;       // bit 0 position accuracy, bit 1 RAIM
    uint8_t SourceFlags;    // radio channel letter; base stations 0; met/hydro 1; SAR aircraft 1 for MMSI%1000 >= 500;
                            // AtoN bit 0 virtual, bit 1 off position, bits 2 and 3 from the AtoN status;
                            // TTD radar targets the correlation number
    uint8_t Repeat;         // repeat indicator 0..3
    uint8_t StationType;    // 1 class A, 2 class B, 22 SAR aircraft, 23 base station, 31 SART, 32 MOB,
                            // 33 EPIRB, 41..46 AtoN, 111 and 131 met/hydro
    uint8_t MessageState;   // text messages of this MMSI: 0 none, 1 read, 2 unread
};
static_assert(sizeof(AisReport) == 37);

// AIS static and voyage data: the hand-over record of static reports, copied whole into a
// slot's static block and kept byte for byte in the AIS store (a file format).
struct AisStatic {
    uint32_t StaticMmsi;    // MMSI of the static data report
    int32_t Imo;            // IMO number (message 5); message 24: 1 part A, 2 part B
    char CallSign[8];       // 7 characters and a zero
    char ShipName[21];      // 20 characters and a zero
    char Destination[21];   // destination; class B part B the vendor id; AtoN the name extension
    uint8_t ShipType;       // type of ship and cargo; AtoN the AtoN type
    uint8_t EtaMonth;       // base stations the month; AtoN the type of position fixing device
    uint8_t EtaDay;
    uint8_t EtaHour;
    uint8_t EtaMinute;
    uint8_t reserved63;
    uint16_t DimA;          // metres, reference point to bow
    uint16_t DimB;          // to stern
    uint8_t DimC;           // to port
    uint8_t DimD;           // to starboard
    uint8_t Draught;        // 0.1 m; AtoN the AtoN status; 255 class B
    uint8_t Epfd;           // position fixing device; 98 met/hydro data stored, 99 no stored static data
    uint32_t StaticTime;    // save time in the AIS store, seconds since 1970 UTC
    uint16_t Dte;           // data terminal not ready flag (0 or 1)
};
static_assert(sizeof(AisStatic) == 78);
static_assert(offsetof(AisStatic, CallSign) == 8 && offsetof(AisStatic, ShipName) == 16);
static_assert(offsetof(AisStatic, Destination) == 37 && offsetof(AisStatic, ShipType) == 58);
static_assert(offsetof(AisStatic, EtaMonth) == 59 && offsetof(AisStatic, EtaMinute) == 62);
static_assert(offsetof(AisStatic, DimA) == 64 && offsetof(AisStatic, DimB) == 66);
static_assert(offsetof(AisStatic, DimC) == 68 && offsetof(AisStatic, DimD) == 69);
static_assert(offsetof(AisStatic, Draught) == 70 && offsetof(AisStatic, Epfd) == 71);
static_assert(offsetof(AisStatic, StaticTime) == 72 && offsetof(AisStatic, Dte) == 76);

constexpr int kTrackHistoryPoints = 120;
constexpr int kNameChars = 34;  // 33 characters and a zero

// Bits of Arpa_typ::Flags.
enum ArpaFlag : uint8_t {
    kFlagReferenceTarget = 0x01,
    kFlagOperationMode = 0x02,   // TTD operation-mode bit (also the test-target bit)
    kFlagSpeedWater = 0x04,
    kFlagCourseWater = 0x08,
    kFlagFromTtd = 0x10,
    kFlagCpaAlarm = 0x20,
    kFlagCpaAlarmAcknowledged = 0x40,
    kFlagAcquiring = 0x80,
};

// Kinds of target (Arpa_typ::Kind; also the kind passed to the target store).
enum TargetKind : int8_t {
    kKindRadar = 0,
    kKindSimulated = 3,
    kKindAisVessel = 4,
    kKindAisStatic = 5,  // a store kind only: static data
    kKindOwnShip = 6,
    kKindAisStation = 7,
    kKindProprietary = 8,
};

struct Arpa_typ {
    TargetScreenPoint TrackScreen[kTrackHistoryPoints];  // pixel point of each history point
    int16_t TrackCog[kTrackHistoryPoints];               // 0.1 degree, 0 not available
    int16_t TrackSog[kTrackHistoryPoints];               // 0.1 knot, 0 not available
    int32_t TrackTime[kTrackHistoryPoints + 1];          // seconds since 1970 UTC; [120] SimStartTime
    ce::GeoPoint TrackGeo[kTrackHistoryPoints + 1];      // history points; [120] SimStartPos
    ce::GeoPoint ReportedPos;                            // last reported position
    ce::GeoPoint Pos;                                    // current (dead-reckoned) position
    TargetScreenPoint ScreenPos;                         // Pos in main chart view pixels
    int16_t TrackCount;                                  // valid history points 0..119
    int8_t TrackMinute;                                  // minute of the last history point
    uint8_t TrailRequest;                                // the operator asked for this target's trail
    int32_t Number;                                      // identity; -1 the slot is free
    uint8_t Colour;                                      // display colour index, 3 for a new target
    uint8_t Shown;                                       // 1 for a new target
    int16_t TrailCount;                                  // history points the chart image's trail shows
    int32_t Age;                                         // seconds since the last accepted report
    uint8_t Activated;                                   // AIS target drawn with vectors
    uint8_t ActivatedManually;                           // the operator set Activated
    uint8_t StaticPending;                               // static data still to be saved in the AIS store
    uint8_t reserved2935;
    float Distance;                                      // NM from own ship
    float Bearing;                                       // degrees true from own ship, 0..360
    float Sog;                                           // knots; 1023.0 not available
    float Cog;                                           // degrees; 1023.0 not available
    float Tcpa;                                          // minutes; 1023.0 not available
    float Cpa;                                           // NM; 1023.0 not available
    float Bcr;                                           // bow crossing range NM; 1023.0 not available
    float Bct;                                           // bow crossing time minutes; 1023.0 not available
    char Status;                                         // 'T' tracked, 'Q' acquiring, 'L' lost, 'X' expired
    int8_t Kind;                                         // TargetKind of the last update
    int8_t LostState;                                    // 0 normal, 1 dangerous, 5 acknowledged, 2, 3, -2 lost
    char Name[kNameChars];                               // display name, zero-terminated
    uint8_t reserved3005[3];
    AisReport Dynamic;                                   // the last AIS position report
    AisStatic Static;                                    // the last AIS static data
    char Acquisition;                                    // 'A', 'M', 'R', 'N' none
    uint8_t Association;                                 // association flags (target_connector)
    uint8_t Flags;                                       // ArpaFlag bits
};

#pragma pack(pop)

static_assert(sizeof(Arpa_typ) == 3126);
static_assert(offsetof(Arpa_typ, TrackGeo) == 1924 && offsetof(Arpa_typ, ReportedPos) == 2892);
static_assert(offsetof(Arpa_typ, Number) == 2920 && offsetof(Arpa_typ, Age) == 2928);
static_assert(offsetof(Arpa_typ, TrailRequest) == 2919 && offsetof(Arpa_typ, TrailCount) == 2926);
static_assert(offsetof(Arpa_typ, Distance) == 2936 && offsetof(Arpa_typ, Status) == 2968);
static_assert(offsetof(Arpa_typ, Name) == 2971 && offsetof(Arpa_typ, Dynamic) == 3008);
static_assert(offsetof(Arpa_typ, Static) == 3045 && offsetof(Arpa_typ, Flags) == 3125);

constexpr int kTargetSlots = 2000;      // slots 0..1999 hold targets
constexpr int kOwnShipSlot = 2000;      // the own ship's AIS data
constexpr int kTableSlots = 2001;
constexpr float kNotAvailable = 1023.0f;

extern std::array<Arpa_typ, kTableSlots> TargetTable;

// Slot initialisation at program start: history points and positions zeroed, every slot
// free (Number -1, dynamic Mmsi 0, Repeat 3).
void InitTargetTable();

// Marks slots 0..1999 free (Number -1, LostState 0, dynamic Mmsi 0, Repeat 3); the other
// fields keep their stale values until the store reuses the slot.
void ClearTargetTable();

// Frees one slot (Number -1, LostState 0, Repeat 3). Slots outside 0..1999 are ignored.
void FreeTargetSlot(int slot);

// Slots 0..1959 take any target; the slots above are kept for locating devices and stations.
constexpr int kAnyTargetSlotsEnd = 1960;

// Sets up a new simulated target in the lowest free slot any target may take: a clean record
// (none of the freed slot's last target is kept: a returning AIS station would otherwise find
// it by its MMSI) of Kind 3, named "SIM. TARGET", standing at `start`, with Number slot + 1
// and the index told. Course, speed and start time are the caller's. -1 when no slot is free.
int TakeSimulatedTargetSlot(const ce::GeoPoint& start);

// True for a slot 0..1999 that holds a target.
inline bool IsUsedTargetSlot(int slot) {
    return slot >= 0 && slot < kTargetSlots && TargetTable[static_cast<size_t>(slot)].Number != -1;
}

// Copies text into a fixed-width field, cut to width - 1 characters and zero-filled.
void CopyFixedText(char* field, size_t width, const char* text);

}  // namespace korvan::sentences
