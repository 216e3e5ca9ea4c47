#pragma once
// The result list of the anti-grounding alerts window: the records of a route check (first
// list: dangers to the route; second list: other objects and failed leg parts) or of the
// own-ship danger check, as the window lists them, with the danger marks the route's waypoints
// carry for the route painter.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chartview/DangerRecords.h"
#include "core/state/RouteRecord.h"

namespace korvan::alerts {

// Rows the window makes itself.
inline constexpr int32_t kClassRouteClear = 27271;      // "Route clear, no results."
inline constexpr int32_t kClassTooManyResults = 27275;  // "Too many results to list"
// More results of one route check than this are not listed.
inline constexpr size_t kMaxListedResults = 5000;

// Waypoint danger marks.
inline constexpr uint8_t kMarkDangerLeg = 0x01, kMarkDangerTurn = 0x02;
inline constexpr uint8_t kMarkFailureLeg = 0x04, kMarkFailureTurn = 0x08;
inline constexpr uint8_t kMarkOtherLeg = 0x10, kMarkOtherTurn = 0x20;

// One listed result: a copy of the record and whether it came from the first list.
struct ShownResult {
    chartview::TDangerObject record;
    bool isDanger = false;
    int32_t listPosition = 0;
};

// a before b: leg, part (turn zone first), dangers first, areas first, identifier as a GUID.
bool RouteResultPrecedes(const ShownResult& a, const ShownResult& b);

struct RouteResultBuild {
    std::vector<ShownResult> shown;
    int32_t resultCount = 0;  // records of both lists; 1 when only a made row stands
};

// Lists a route's results and sets the danger marks of its waypoints: records whose leg lies
// beyond the route are neither marked nor listed (they still count); `listed` filters what the
// chart highlight shows; above kMaxListedResults only the made row "too many" is listed.
RouteResultBuild BuildRouteResults(const chartview::DangerList& dangers, const chartview::DangerList& others,
                                   core::R_typ& route, bool turnMarkAtLegIndex,
                                   const std::function<bool(const chartview::TDangerObject&)>& listed, double now);

// The text of column 0 of a result row.
std::string ResultRowText(const ShownResult& result, const std::string& className);

}  // namespace korvan::alerts
