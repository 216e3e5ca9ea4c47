#pragma once
// One record of a voyage recording day file: 20 bytes, packed, little-endian, no header.
// A recorded minute is one own-ship record, one chart record, an offset record when the chart
// record's flag kDisplayOffsetShown is set, then one record per tracked target (radar and
// AIS class A targets), all carrying the same MinuteOfDay.
//
// The file is a stored format: the layout never changes.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace korvan::replay {

#pragma pack(push, 1)
struct ReplayRecord {
    uint16_t MinuteOfDay;  // hour * 60 + minute of the local clock when written, 0..1439
    uint32_t RecordTag;    // kOwnShipTag, kChartTag, kOffsetTag, or a target's number (MMSI for AIS)
    int32_t Lon;           // chart engine units, 2^32 = 360 degrees
    int32_t Lat;
    uint16_t Value1;       // per kind, see below
    uint16_t Value2;
    uint16_t Value3;
    friend bool operator==(const ReplayRecord&, const ReplayRecord&) = default;
};
#pragma pack(pop)

static_assert(sizeof(ReplayRecord) == 20);
static_assert(offsetof(ReplayRecord, RecordTag) == 2 && offsetof(ReplayRecord, Lon) == 6);
static_assert(offsetof(ReplayRecord, Lat) == 10 && offsetof(ReplayRecord, Value1) == 14);
static_assert(offsetof(ReplayRecord, Value2) == 16 && offsetof(ReplayRecord, Value3) == 18);
// Records are copied byte for byte to and from the file.
static_assert(std::endian::native == std::endian::little);

inline constexpr size_t kReplayRecordBytes = sizeof(ReplayRecord);
inline constexpr uint16_t kMinutesPerDay = 1440;

// Record tags.
//   own ship: Lon/Lat own position; Value1 SOG, Value2 COG, Value3 heading, each x10 truncated
//   chart:    Lon/Lat centre of the main chart; Value1 zoom step 0..20; Value2 DisplayFlag bits; Value3 0
//   offset:   Lon/Lat the position offset (longitude, latitude); Value1, Value2 as the chart record's
//   target:   Lon/Lat target position; Value1 SOG x10, Value2 COG x10 (0 when not available);
//             Value3 the heading code (TargetHeadingCode)
inline constexpr uint32_t kOwnShipTag = 27071947;
inline constexpr uint32_t kChartTag = 27071948;
inline constexpr uint32_t kOffsetTag = 27071949;
// Target numbers from here on are AIS MMSIs; below it, radar target numbers.
inline constexpr uint32_t kFirstAisTag = 99'999'999;

enum class ReplayRecordKind { OwnShip, Chart, Offset, RadarTarget, AisTarget };
constexpr ReplayRecordKind KindOf(uint32_t tag)
{
    switch (tag) {
    case kOwnShipTag: return ReplayRecordKind::OwnShip;
    case kChartTag: return ReplayRecordKind::Chart;
    case kOffsetTag: return ReplayRecordKind::Offset;
    default: return tag < kFirstAisTag ? ReplayRecordKind::RadarTarget : ReplayRecordKind::AisTarget;
    }
}

// Bits of the chart record's Value2 (the letters are the detailed log's column names).
enum DisplayFlag : uint16_t {
    kDisplayOffsetShown = 1,   // the position-offset panel is shown; an offset record follows
    kDisplayAuto = 2,          // automatic chart movement on ("Auto")
    kDisplayS52 = 4,           // chart presentation mode 0 ("S52")
    kDisplayEnc = 8,           // official chart data at the view centre ("ENC")
    kDisplayGps = 16,          // position from a sensor, not dead reckoning ("GPS")
    kDisplayPrimary = 32,      // the primary position sensor is in use ("Pri")
};

// A speed (knots) or angle (degrees) as stored: x10, truncated toward zero, 0 for negative or
// not-a-number values, at most 65535.
uint16_t StoredTenths(double value);
// A target's speed or course as stored: as StoredTenths, but 0 when the value is 1023 or more
// (not available).
uint16_t StoredTargetTenths(double value);

// An own-ship record holds heading 0 when no heading sensor delivered: a recorded heading of 0
// stands only when the course is within half a degree of it (within this many tenths).
inline constexpr uint16_t kRecordedHeadingKeptWithinTenths = 5;
// True when the own-ship record carries a heading.
constexpr bool RecordedHeadingKnown(const ReplayRecord& ownShip)
{
    return ownShip.Value3 != 0 || ownShip.Value2 <= kRecordedHeadingKeptWithinTenths ||
           ownShip.Value2 >= 3600 - kRecordedHeadingKeptWithinTenths;
}

// Heading codes of target records.
inline constexpr uint16_t kHeadingCodeUnknown = 511;
inline constexpr uint16_t kHeadingCodeSarAircraft = 510;
inline constexpr uint16_t kHeadingCodeClass21 = 509;
inline constexpr uint16_t kHeadingCodeBaseStation = 508;
inline constexpr uint16_t kHeadingCodeClassB = 1000;         // + whole degrees
inline constexpr uint16_t kHeadingCodeClassBUnknown = 1511;

// The heading code of a target from its AIS report class (message type / station type:
// 2 class B, 21, 22 SAR aircraft, 23 base station, others) and heading in tenths of a degree
// (3600 or more: not available).
uint16_t TargetHeadingCode(uint8_t reportClass, uint16_t headingTenths);

// What a replayed AIS target record becomes.
struct ReplayedAisHeading {
    uint8_t navStatus;
    uint8_t reportClass;
    uint16_t headingTenths;  // 4094: not available
    friend bool operator==(const ReplayedAisHeading&, const ReplayedAisHeading&) = default;
};
inline constexpr uint16_t kAisHeadingNotAvailable = 4094;
ReplayedAisHeading AisHeadingOfCode(uint16_t code);

}  // namespace korvan::replay
