#pragma once
// Own ship's position sources: two position sensor records filled by the sentence decoder and
// the dead-reckoning record, and the copy of the chosen source into own ship's shared state;
// the dead-reckoning origin and the start of dead reckoning with its panel. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::overlay {

#pragma pack(push, 1)
// One position source record, 54 bytes. Records 0 and 1 belong to position sensors 1 and 2,
// record 2 to dead reckoning.
struct PositionSourceRecord {
    float antennaDistanceNm;      // the antenna's offset from the common reference point
    float antennaDirectionRad;
    ce::GeoPoint current;         // moved on between fixes; the running dead-reckoning position
    ce::GeoPoint lastReceived;    // dead reckoning: the origin last set
    uint8_t unchanged;            // the last position (origin) equals the one before it
    uint8_t reserved25;
    uint16_t systemType;          // kSystem... ; 11 while dead reckoning runs
    uint8_t fixQuality;           // 0 no fix, 1 GPS, 2 DGPS, 3 PPS, 4 RTK, 5 FRTK, 9 AIS
    uint8_t satellites;
    double hdop;
    char mode;                    // mode indicator, ' ' when none
    uint8_t reserved39;
    float course;                 // degrees; 360 or more: no value
    float speed;                  // knots; 102.3 or more: no value
    char courseLetter;            // dead reckoning: 'D' relative to the heading, 'X' absolute
    char speedLetter;             // dead reckoning: 'D' relative to the water speed, 'X' absolute
    int32_t originSource;         // dead reckoning: -1 set by hand, 0 or 1 the sensor
};
#pragma pack(pop)
static_assert(sizeof(PositionSourceRecord) == 54);
static_assert(offsetof(PositionSourceRecord, systemType) == 26 && offsetof(PositionSourceRecord, hdop) == 30);
static_assert(offsetof(PositionSourceRecord, course) == 40 && offsetof(PositionSourceRecord, originSource) == 50);

inline constexpr int kDeadReckoningRecord = 2;
inline constexpr int kSecureSyncSource = 3;
inline constexpr uint16_t kSystemNone = 0;
inline constexpr uint16_t kSystemDeadReckoning = 11;
inline constexpr float kNoCourse = 360.0f;
inline constexpr float kNoSpeed = 102.3f;

using PositionSourceRecords = std::array<PositionSourceRecord, 3>;

// The GNSS interference monitor's position (no course or speed).
struct SecureSyncPosition {
    ce::GeoPoint position{};  // normalised units
    bool unchanged = false;
    uint16_t systemType = 0;
    uint8_t fixQuality = 0;
    uint8_t satellites = 0;
    double hdop = 0.0;
    char mode = ' ';
};

// Own ship's shared state that the sources are copied into, and what is read with them.
struct OwnShipSourceState {
    double longitudeDeg = 0, latitudeDeg = 0;
    uint8_t fixQuality = 0;
    uint16_t systemType = 0;
    uint8_t satellites = 0;
    float hdop = 0;
    char mode = ' ';
    bool positionUnchanged = false;
    double secondLongitudeDeg = 0, secondLatitudeDeg = 0;
    float courseOverGround = 0, speedOverGround = 0;
    char courseLetter = ' ', speedLetter = ' ';
    float secondCourse = 0, secondSpeed = 0;
    float referenceHeading = 0;
    // Read here.
    float heading = 0, speedThroughWater = 0;
    int headingSource = 0, waterSpeedSource = 0;  // 0: none
};

void ClearPositionSources(PositionSourceRecords& records);
// primary: -1 none, 0..2 a record, 3 the monitor's position; secondary: -1 none or 0..2. Other
// values leave the values unchanged.
void SelectPositionSource(const PositionSourceRecords& records, const SecureSyncPosition& monitor, OwnShipSourceState& own,
                          int primary, int secondary);
void SelectCourseSpeedSource(const PositionSourceRecords& records, OwnShipSourceState& own, int primary, int secondary);
void SetDeadReckoningOrigin(PositionSourceRecords& records, const OwnShipSourceState& own, const ce::GeoPoint& origin,
                            int sourceIndex);

// The dead-reckoning panel pnDR and what starting dead reckoning sets beside it.
class DeadReckoningPanel {
public:
    virtual ~DeadReckoningPanel() = default;
    // The panel takes the scheme's panel colours, is shown and brought to front.
    virtual void Show() = 0;
    virtual void SetCourseLabel(const char* text) = 0;  // txDRcrs: "HDT" or "COG"
    virtual void SetSpeedLabel(const char* text) = 0;   // txDRspd: "STW" or "SOG"
    // udDRcrs and udDRspd with ShowDrCourse and ShowDrSpeed (degrees; tenths of a knot).
    virtual void ShowCourse(int value) = 0;
    virtual void ShowSpeedTenths(int value) = 0;
    // The panels laid out again; the own-ship data are ready to be drawn.
    virtual void LayoutAndMarkReady() = 0;
    // Track control releases in 3 s when it is on with a type below 2 and position 1 timed out.
    virtual void ReleaseTrackControlIfDue() = 0;
};

void StartDeadReckoning(PositionSourceRecords& records, OwnShipSourceState& own, DeadReckoningPanel& panel);

}  // namespace korvan::overlay
