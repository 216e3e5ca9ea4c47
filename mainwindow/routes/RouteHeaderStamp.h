#pragma once
// The stored header of a route that an edit just finished: it takes the time now and, as the
// edit asks, a waypoint count and a zero length. The chart's stored-objects painter measures a
// route whose length is 0 again on its next pass and writes the count and length it finds.

#include <cstdint>

namespace korvan::core {
struct R_typ;
}

namespace korvan::mainwindow {

class TForm1;

enum class RouteHeaderCounts : uint8_t {
    Kept,           // only the time: index lines were edited
    Zeroed,         // the time, count 0 and length 0: waypoints were added at the end
    WaypointCount,  // the time, the route's waypoint count and length 0: waypoints were edited
};

// Nothing happens for a route that is not stored (id 0 or the not-stored mark) or without an
// open store; a failed read or write goes to the log.
void StampRouteHeader(TForm1& form, const core::R_typ& route, RouteHeaderCounts counts);

}  // namespace korvan::mainwindow
