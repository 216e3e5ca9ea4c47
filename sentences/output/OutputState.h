#pragma once
// What the output threads read: one consistent copy of the settings, the port roles, the
// main window's navigation values and the monitored route, published by the main thread once
// per 100 ms tick. A thread takes the whole copy, so one output cycle never mixes two ticks and
// no thread reads what the main thread is writing.
//
// The few values that the cycle itself consumes or counts down (pending requests and route
// countdowns) are in OutputRequests.h, shared by both sides.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "sentences/autopilotinput/AutopilotInput.h"

namespace korvan::sentences {

constexpr int kOutputSensorSlots = 31;  // sensor slots 1..30; [0] unused

// Settings and port roles (port indexes 0..11, kNoPort = -1 for none).
struct OutputSettings {
    std::array<int32_t, 12> TransmitMask{};  // [NmeaPort] port_xmit_1..12
    std::array<bool, 12> portPolled{};       // the port is in use
    std::array<bool, 12> portOpen{};         // the port has a line
    std::array<int, kOutputSensorSlots> slotPort{};  // port index of each sensor slot, or -1
    int sensorId27 = 0;                      // sentence kind of the camera slot
    int alarmPort = -1;
    int alarmComType = 0;
    int vdrPort = -1;
    int insPort = -1;
    int bnwasPort = -1;
    int fitnessAlarmMode = 0;   // 1 sentences, 0 contact
    bool bnwasTagInEve = false;
    int tcApType = 0;
    bool trackControlEnabled = true;
    int timeZoneSteps = 0;      // time_zone, steps of 10 minutes
    bool ntSendZdaRmc = false;
    int routeToRadarPort = 15003;
    bool radarRouteSingleUdp = false;
    bool radarXteFix = false;
    int serialPzrvPort = -1;         // [Options] serial_PZRV_port as a port index; -1 none
    bool serialPzrvAll = false;      // [Options] serial_PZRV_all: RMC and HDT also go to that port
    int32_t draughtDm = 0;           // [Setup] draught, decimetres
    std::string StationIdLetter;     // [Options] ecdis_id: one character, empty for none
    int32_t installationNumber = 0;  // the number of this installation
    int sensorId24 = 0;              // sentence kind of sensor slot 24 (46: a second track-control unit)
};

// One route waypoint as the sentences use it.
struct OutputWaypoint {
    ce::GeoPoint position{};  // normalised units
    uint16_t legSpeed = 0;    // 0.1 kn; 0 = route default
    uint16_t xtd = 0;         // 0.01 NM; 0 = route default
    uint16_t turnRadius = 0;  // 0.01 NM; 0 = route default
    double legCourse = 0.0;   // degrees, of the leg leaving this waypoint
    double legDistance = 0.0; // NM
};

// The primary route and its monitoring.
struct OutputRoute {
    int32_t routeId = 0;
    int32_t state = 0;
    bool alternativesEmpty = true;
    int16_t defaultSpeed = 0;   // 0.1 kn
    int16_t defaultXtd = 0;     // 0.01 NM
    int16_t defaultRadius = 0;  // 0.01 NM
    std::vector<OutputWaypoint> waypoints;  // slots 0..count (slot count is past the last waypoint)
    int32_t count = 0;
    int32_t current = 0;        // to-waypoint index
    bool monitoringActive = false;
    bool changedFlag = false;
    int32_t RouteStartCountdown = 0;
    bool turnInProgress = false;
    double crossTrackErrorNm = 0.0;  // negative = left of the track
    double distanceToWaypointNm = 0.0;
    double bearingToWaypointDeg = 0.0;
    bool arrivalCircleEntered = false;
    bool perpendicularPassed = false;
    double autopilotSetCourseDeg = 0.0;
    bool autopilotPanelVisible = false;
    char autopilotModeLetter = '-';
    int32_t trackRequestCountdown = 0;
};

// The kind of the position in use that the output sentences tell apart.
inline constexpr int kOutputSourceDeadReckoning = 11;

// The main window's values of one tick.
struct OutputNavigation {
    bool replayActive = false;
    bool SimulatorActive = false;
    int GpsQuality = 0;
    int SatellitesInUse = 0;
    int positionSource = 0;           // kOutputSourceDeadReckoning, else the own-ship source number
    std::string primaryPositionText = ",,,";
    ce::GeoPoint ownPosition{};
    double cogDeg = 0.0;              // in use
    double sogKnots = 0.0;            // in use
    double headingForCalculationsDeg = 0.0;
    std::array<int32_t, 24> sensorTimeouts{};
    int pcDay = 1, pcMonth0 = 0, pcYear2000 = 0;  // PC clock date
    int OperatorActivityAge = -1;     // seconds 0..29, -1 none for 30 s
    int navtexChannel = -1;           // input channel of the last accepted NRM
    bool CameraTrackingOn = false;
    ce::GeoPoint cameraTarget{};
};

// Route-monitoring values prepared for the conning sentence, kept by the main window while a
// route is monitored (ComputeConningRouteValues in sentences/conning/ConningValues.h).
struct ConningRouteValues {
    float routeCourseDeg = 0.0f;        // course of the active leg, or the bearing to the to-waypoint
    float nextCourseDeg = -1.0f;        // course of the next leg; -1 when the to-waypoint is the last
    float waypointDistanceNm = 0.0f;    // to the to-waypoint
    double timeToGoHours = -1.0;        // waypoint distance / SOG; -1 when SOG is not above 0
    float crossTrackErrorNm = 0.0f;     // negative = left of the track
    float xtdLimitNm = 0.0f;            // cross-track limit of the active leg
    float courseDeviationDeg = 0.0f;    // COG minus route course, -180 <= d < 180
    float distanceToRouteEndNm = 0.0f;
};

// The main window's values for the conning and station sentences. CaptureOutputConning fills
// what other layers keep; the status word and the route values are the main window's own
// (sentences/conning/ConningValues.h). The autopilot's mode letter is the route's.
struct OutputConning {
    bool outputClientConnected = false;  // a client of the TCP output server waits for sentences
    int32_t displayColourMode = 0;       // 0 day, 1 dusk, 2 night
    int32_t conningStatusWord = 0;       // ConningStatusBit set
    ConningRouteValues routeValues;
    AutopilotStatusA_typ autopilotStatusA;
    AutopilotStatusB_typ autopilotStatusB;  // its freshness counted down by the 1-s timer
    int32_t alertIndicatorState = 0;     // 0 none, 1 alert shown, 2 alarm first, 3 and unacknowledged
    std::string topAlertText;            // UTF-8; empty when none
    int32_t topAlertTextSize = 28;
};

struct OutputState {
    uint64_t tick = 0;  // counts publications; 0 before the first one
    OutputSettings settings;
    OutputNavigation navigation;
    OutputRoute route;
    OutputConning conning;
};

// Fills the settings, the port roles and the primary route (with the autopilot's last mode
// letter) from the program's globals (main thread). The navigation values and the route
// monitor's values are the main window's.
void CaptureOutputSettings(OutputSettings& settings);
void CaptureOutputRoute(OutputRoute& route);
// The client flag, the colour mode, the autopilot statuses and the alert panel's first alert.
void CaptureOutputConning(OutputConning& conning);

// Main thread: makes `state` the current one (its tick is set here).
void PublishOutputState(OutputState state);
// Main thread: a state at its start values to fill in place for the next publication: one no
// reader holds any more, whose texts and lists keep their capacity.
std::shared_ptr<OutputState> OutputStateToFill();
void PublishFilledOutputState(std::shared_ptr<OutputState> state);

// Any thread: the current state (never null; an empty one before the first publication).
std::shared_ptr<const OutputState> CurrentOutputState();

}  // namespace korvan::sentences
