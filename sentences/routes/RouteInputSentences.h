#pragma once
// Routes that other equipment sends: WPL stores a waypoint position into the primary route at
// once, RTE names the waypoints of the route, which the main window's one-second timer builds
// five seconds later with BuildRouteFromRte. The station-to-station route transfer sentences
// ($PZRVS header, $PZRVP waypoint) are handed to the route exchange through the main window
// connected to the sentence layer. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "sentences/decoder/SentenceFields.h"

namespace korvan::sentences {

// Waypoint identifiers of the last RTE, in route order; 0 where none.
extern std::array<int32_t, 10> receivedRouteIds;
// Seconds until the route is built from receivedRouteIds; 5 after each RTE.
extern int32_t routeBuildCountdown;
// Set to 1 when the route to monitor was rebuilt; the route output consumes it.
extern int32_t RouteChangedFlag;

// The route exchange's decoder of a $PZRVS or $PZRVP sentence (the converted line: commas as
// blanks, empty fields "0", no checksum), and the main window's reaction (its received-route
// countdown of 2 seconds). Unset: the sentences are dropped.

// Stores the waypoint position of a WPL into slot n (1..499) of PrimaryRoute: latitude 0 to
// 85 degrees (before the hemisphere), longitude as received; nothing else of the slot changes.
// False when nothing was stored.
bool StoreRouteWaypointPosition(int n, const ParsedCoordinate& latitude, const ParsedCoordinate& longitude);

// Rebuilds the first waypoints of ActiveRoute from the slots named in receivedRouteIds (the
// list ends at the first identifier outside 1..499), as the slots stood before the build.
void BuildRouteFromRte();

// The one-second count of routeBuildCountdown: a route in use cancels the build; reaching 0
// builds the route.
void RouteBuildSecondTick();

// Registers the WPL, RTE and $PZRV route handlers.
void RegisterRouteSentenceHandlers();

}  // namespace korvan::sentences
