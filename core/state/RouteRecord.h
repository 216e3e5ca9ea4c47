#pragma once
// The route record: up to 500 route waypoints with their legs and turns, further points in
// spare slots, and the route header. The record lives in memory only; route files and the
// object store read and write it field by field.

#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

constexpr int kRouteMaxWaypoints = 500;   // route waypoints, slots 0..count-1
constexpr int kRouteSlots = 551;          // slot `count` is used past the last waypoint
constexpr int kRouteExtraFirstSlot = 501; // slots 501.. hold `extraCount` further points
constexpr int kRouteNameWidth = 40;       // bytes of each name with its NUL
constexpr int32_t kRouteIdSkipsBearingTest = 65535;

// One waypoint slot; the outgoing leg (towards slot i + 1) is described by slot i.
struct WP_typ {
    int32_t lon = 0;             // waypoint position, normalised units
    int32_t lat = 0;
    int32_t screenX = 0;         // pixel position in the main chart view
    int32_t screenY = 0;
    ce::GeoPoint turnStart{};    // turn arc start, on the incoming leg
    ce::GeoPoint turnEnd{};      // turn arc end, on the outgoing leg (slot 0: its own position)
    ce::GeoPoint turnCentre{};   // centre of the turn arc
    double legDistance = 0;      // NM, this waypoint to the next
    double legCourse = 0;        // degrees
    double turnArc = 0;          // NM, length of the turn arc here
    double legStraight = 0;      // NM, turnEnd here to turnStart of the next waypoint
    int32_t eta = 0;             // planned arrival, seconds
    int32_t monitorValue = 0;    // kept by route monitoring
    uint16_t legSpeed = 0;       // 0.1 kn; 0 = route default
    uint16_t xtd = 0;            // cross-track limit, 0.01 NM; 0 = route default
    uint16_t turnRadius = 0;     // 0.01 NM; 0 = route default
    int16_t stayMinutes = 0;     // above 0 the ship stops here and no turn arc is drawn
    int16_t alarmType = 0;       // 1 time, 2 distance, other none
    uint16_t alarmValue = 0;
    uint8_t legGeometry = 0;     // 0 rhumb line, 1 great circle, 2 and above: not a route leg
    uint8_t checkBits = 0;       // route-check findings of the leg
    uint8_t pendingFlag = 0;     // slot 0: route-level state saved with the route id
    uint8_t approachAck = 0;     // approach alert acknowledged or passed
    uint8_t noTurnArc = 0;       // all three turn points equal the waypoint
    uint8_t storeMark = 0;       // marker written by the object store
    int32_t monitorIndex = 0;    // kept by route monitoring
    int32_t id = 0;              // object-store id; 0 none
    uint16_t number = 0;         // waypoint number, normally the slot index
    std::string remarks;
};

// One route.
struct R_typ {
    WP_typ waypoints[kRouteSlots];
    int32_t routeId = 0;               // object-store id; 0 none
    char name[kRouteNameWidth] = {};   // zero-terminated
    char name2[kRouteNameWidth] = {};  // shown as name " /--/ " name2
    uint8_t loadPending = 0;           // to be loaded again from the object store
    uint8_t storeIds = 0;              // the waypoints carry object-store ids
    uint8_t turnProblem = 0;           // a waypoint without a stay has noTurnArc set
    uint8_t joinOnLoad = 0;            // the stored route last loaded was joined to the waypoints held
    uint8_t loadedForward = 1;         // 0: loaded from the store end first (its slots run against the stored order)
    int32_t count = 0;                 // route waypoints, 0..500
    int32_t state = 0;                 // route editor state; 2 gives the last waypoint a turn
    int32_t value2 = 0;
    int32_t drawnScaleStep = -1;       // main view scale step (0..20) when a waypoint was last placed; -1 none
    int16_t defaultSpeed = 0;          // 0.1 kn
    int16_t defaultXtd = 0;            // 0.01 NM
    int16_t defaultRadius = 0;         // 0.01 NM
    int16_t extraCount = 0;            // further points in slots 501 and up
    std::string routeFrom;
    std::string routeTo;
    std::string routeOwner;
    std::string routeTags;
    std::string routePassword;
    std::string alternatives;          // the route library's alternatives text
};

static_assert(sizeof(WP_typ::turnStart) == 8 && sizeof(WP_typ::legSpeed) == 2 && sizeof(WP_typ::legGeometry) == 1);
static_assert(sizeof(R_typ::waypoints) / sizeof(WP_typ) == kRouteSlots);
static_assert(kRouteExtraFirstSlot + 50 == kRouteSlots);

// The routes: the one shown and monitored, the second one, and scratch space for the object
// store's route drawing. ActiveRoute selects the record the route helpers use when none is
// passed; it starts as &PrimaryRoute.
extern R_typ PrimaryRoute;
extern R_typ SecondaryRoute;
extern R_typ RouteScratch;
extern R_typ* ActiveRoute;

// Why a route of `waypoints` waypoints (more than kRouteMaxWaypoints) is refused by a file
// import: "Route has 612 waypoints; a route holds at most 500".
std::string TooManyWaypointsText(size_t waypoints);

// The route records and the monitoring figures below as a new process has them: no routes,
// ActiveRoute on PrimaryRoute.
void StartRoutesAnew();

extern int32_t CurrentWaypointIndex;  // waypoint route monitoring steers to, in PrimaryRoute
extern double PixelsPerNm;            // main chart view, across its width; starts at 1.0
extern double WheelOverDistance;      // metres from the current waypoint to its turnStart

}  // namespace korvan::core
