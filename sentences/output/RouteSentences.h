#pragma once
// The route sentences of the output cycle: RMB and APB while the primary route is followed,
// the route as WPL and RTE, the radar route ($PAESW) on serial ports and the radar route
// socket, the temporary route ($PAESC), and the empty route once after the route is cleared.

#include <functional>
#include <string>
#include <string_view>

#include "sentences/output/OutputCycle.h"

namespace korvan::sentences {

// Degrees and minutes of a latitude (3 == false) or longitude field: "%02d%06.3f" or
// "%03d%06.3f"; minutes that would print as 60.000 carry into the degrees.
std::string DegMinFields(double degrees, bool longitude);

// True when the route step runs in this cycle (else the heading echo runs in its place).
bool RouteOutputDue(const OutputState& state);

// RMB, the track button, APB, then `autopilotStep` (APB in the context's text), then the
// route list and the radar route when due.
void RouteSentencesStep(CycleContext& cycle, const std::function<void()>& autopilotStep);

// The temporary route and the cleared-route group (every cycle).
void TemporaryAndClearedRouteStep(CycleContext& cycle);

// The bytes that go to the radar route socket for one text: the text itself on port 15003,
// else 8 zero bytes followed by the text.
std::string RadarRouteDatagram(int routeToRadarPort, std::string_view text);

}  // namespace korvan::sentences
