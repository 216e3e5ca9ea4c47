#pragma once
// What the ship's sensors last reported: one set of own-ship values and two position sensor
// records, written by the sentence handlers on the main thread. Each value has an age counter
// in seconds (signed 8-bit) that the handlers set when they store it and the main window's
// one-second timer counts down; 0 or less means no valid value.
//
// Main thread only. Other threads read the published snapshot (OwnShipSnapshot.h), never these.

#include <array>
#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sentences {

struct OwnShipSensorState {
    float heading = 0.0f;                   // degrees true, 0 to below 360
    float headingForCalculations = 0.0f;    // degrees true
    float heading2 = 0.0f;                  // degrees true, heading sensor 2
    float speedThroughWater = 0.0f;         // knots
    float rateOfTurn = 0.0f;                // degrees per minute, negative to port
    float longitudinalGroundSpeed = 0.0f;   // knots
    float transverseGroundSpeed = 0.0f;     // knots
    float sternTransverseGroundSpeed = 0.0f;  // knots
    float rudderStarboard = 0.0f;           // degrees
    float rudderPort = 0.0f;                // degrees
    float depth = 0.0f;                     // metres below the water surface
    float waterTemperature = 0.0f;          // degrees Celsius
    float measuredWindAngle = 0.0f;         // degrees, as received
    float trueWindDirection = 0.0f;         // degrees true, 0 to below 360
    float trueWindSpeed = 0.0f;             // metres per second
    float relativeWindAngle = 0.0f;         // degrees relative to the bow
    float relativeWindSpeed = 0.0f;         // metres per second
    bool windIsRelative = false;
    double setTrue = 0.0;                   // degrees true
    double driftSpeed = 0.0;                // knots
    int16_t receivedBearing = 0;            // whole degrees true
    float receivedBearingExact = 0.0f;      // degrees true
    float cursorBearing = 0.0f;             // degrees true
    int32_t cursorRange = 0;                // hundredths of a nautical mile; 0 cursor not shown
    float courseUpHeading = 0.0f;           // degrees true
    double lastFixTime = 0.0;               // fraction of a day, UTC
    int32_t utcYear = 0, utcMonth = 0, utcDay = 0;
    int32_t utcHour = 0, utcMinute = 0, utcSecond = 0;

    int8_t headingAge = 0;
    int8_t speedThroughWaterAge = 0;
    int8_t depthAge = 0;
    int8_t rateOfTurnAge = 0;
    int8_t longitudinalGroundSpeedAge = 0;
    int8_t transverseGroundSpeedAge = 0;
    int8_t sternTransverseGroundSpeedAge = 0;
    int8_t rudderAge = 0;
    int8_t receivedBearingAge = 0;
    int8_t cursorAge = 0;
};

// Quality of a position fix.
enum FixQuality : int8_t {
    kFixInvalid = 0,
    kFixAutonomous = 1,
    kFixDifferential = 2,
    kFixPrecise = 3,
    kFixRtk = 4,
    kFixFloatRtk = 5,
};

struct PositionSensor {
    float antennaDistance = 0.0f;  // NM from the conning position to the antenna
    float antennaAngle = 0.0f;     // radians from the ship's head
    ce::GeoPoint position{};       // last accepted position, dead-reckoned by the main loop until the next
    ce::GeoPoint previousPosition{};  // the last fix received as it came
    bool positionUnchanged = false;   // that fix equalled the one before it
    int16_t talker = 0;            // talker code of the last accepted fix (12 is stored as 1)
    int8_t quality = kFixInvalid;
    uint8_t satellites = 0;
    double hdop = 0.0;
    char modeLetter = ' ';
    float courseOverGround = 0.0f;  // degrees true, 0-360
    float speedOverGround = 0.0f;   // knots
    char courseReference = ' ';     // 'P' from the positioning system, or OSD's letter
    char speedReference = ' ';
};

extern OwnShipSensorState OwnShipSensors;
extern std::array<PositionSensor, 2> PositionSensors;

// The start values: everything zero, heading and depth 0, trueWindSpeed -1, the speed-log and
// the three ground-speed ages -1.
void InitOwnShipSensors();

// The one-second count-down of the age counters (a counter above 0 loses one).
void CountDownOwnShipAges();

}  // namespace korvan::sentences
