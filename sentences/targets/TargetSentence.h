#pragma once
// The hand-over record from the radar and AIS target parsers to the target store, and the
// own-ship data that each of the two radars reports. Main thread only.

#include <array>
#include <cstdint>
#include <string>

namespace korvan::sentences {

// One target as a parser hands it to StoreTargetSentence. 1023 marks a value as not
// available. A parser that does not write a field leaves it as it was.
struct TargetSentence {
    int32_t targetId = -1;          // identity in the target table (id base + number, or an MMSI)
    float distance = 1023.0f;       // NM
    float bearing = 1023.0f;        // degrees
    float speed = 1023.0f;          // knots
    float course = 1023.0f;         // degrees
    float cpa = 1023.0f;            // NM
    float tcpa = 1023.0f;           // minutes, negative when past
    char bearingReference = 'U';    // 'T' true, 'R' relative, 'U' not given
    char motionReference = 'U';     // reference of speed and course
    char status = 'T';              // 'L' lost, 'Q' acquiring, 'T' tracking
    std::string name;               // at most 33 characters
    bool fromTtd = false;
    bool cpaOnly = false;           // a CPA record of TTD
    bool referenceTarget = false;
    char acquisitionType = 'N';     // 'A', 'M', 'R'; 'N' not given
    // TTD only
    bool stabilisationMode = false;
    bool operationMode = false;
    int32_t cpaAlarm = 0;           // 1 target status 6, 2 target status 7
    bool acquiring = false;
    uint16_t ttdHeading = 4095;     // 0.1 degree; 4095 not available
    uint8_t correlationNumber = 0;
    // Proprietary targets (kind 8): position in degrees.
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
};

extern TargetSentence CurrentTargetSentence;

// What one radar reports of the own ship (OSD) and whether it currently delivers OSD, TTD and
// TTM (a positive countdown, seconds).
struct RadarOwnShip {
    float heading = 0.0f;           // degrees true
    bool headingValid = false;
    float course = 0.0f;            // degrees true
    char courseReference = 'N';     // 'B', 'M', 'W', 'R', 'P'; 'N' none
    float speed = 0.0f;             // knots
    char speedReference = 'N';
    float set = 0.0f;               // degrees true
    float drift = 0.0f;             // knots
    bool setDriftValid = false;
    int32_t osdCountdown = -1;
    int32_t ttdCountdown = -1;
    int32_t ttmCountdown = -1;
};

extern std::array<RadarOwnShip, 2> RadarOwnShips;

// Start values of both radar records (every countdown -1).
void ResetRadarOwnShips();

// The one-second count-down: every positive countdown loses one; when osdCountdown reaches
// 0, headingValid and setDriftValid become false and both references 'N'.
void CountDownRadarOwnShips();

}  // namespace korvan::sentences
