#pragma once
// The chart danger alerts: what the alert manager reads of the own-ship danger check's two
// lists (objects that make the look-ahead cross the safety contour, and danger objects with the
// check failures), and the classes reported together as one navigational-hazard alert.

#include <cstdint>
#include <string>
#include <vector>

#include "alerts/TAlarm.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::alerts {

// Object classes the danger check uses for a check that failed.
inline constexpr int32_t kClassCheckFailure = 27270;
inline constexpr int32_t kClassTooManyObjects = 27274;

// One object of a danger-check list, as the danger alerts read it.
struct DangerAlertObject {
    AlertObjectKey objectKey{};
    std::string databaseName;  // "World", "Professional+", "OVERVIEW" or another chart database
    int32_t objectClass = 0;   // S-57 object class code, or a check code above
    std::string className;     // the long name of the class; empty for a code without a name
};
using DangerAlertList = std::vector<DangerAlertObject>;

// The own-ship record of the main chart view, when it knows a position.
struct OwnShipViewState {
    ce::GeoPoint position{};
    double courseDeg = 0.0;
    double speedKn = 0.0;
};

// True for the point hazard classes (beacons, buoys, wrecks, rocks, obstructions, ...).
bool IsPointHazardClass(int32_t classCode);

// Chart databases whose objects are ignored unless world charts are included.
bool IsWorldChartDatabase(const std::string& databaseName);

}  // namespace korvan::alerts
