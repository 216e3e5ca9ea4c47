#pragma once
// A finished route check's findings kept with the stored route: each waypoint's check-result
// byte (core::WP_typ::checkBits, the leg and turn marks) in the low byte of its point record's
// waypoint flags, which the route editor's leg symbols and the route planning link read back;
// and, on the first point, the safety coding the check ran with. Only records that differ are
// rewritten. Main thread only.

#include <cstdint>
#include <optional>

#include "core/state/RouteRecord.h"

namespace korvan::objects {

class TDbObj;

// Writes the marks of `route` (loaded in stored order when `forward`, else reversed: slot i is
// stored point i + 1, or count - i) and, when given, the safety coding into the first point's
// course field. Nothing for a route without a store id or kept in memory alone (0xFFFF). Returns
// the number of point records rewritten; a record the store refuses is logged and left.
int StoreRouteCheckMarks(TDbObj& store, const core::R_typ& route, bool forward, std::optional<int16_t> safetyCoding);

}  // namespace korvan::objects
