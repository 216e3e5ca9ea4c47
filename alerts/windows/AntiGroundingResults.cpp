/*
 * Turns the two record lists of a route check into sorted rows and marks the affected waypoints on
 * the way. BuildRouteResults handles record by record, adds a made row when there is nothing or
 * too much to list, then sorts with RouteResultPrecedes and numbers the rows. Marks are only added
 * to checkBits and never cleared here. ResultRowText later words a row from its class and leg.
 */
#include "alerts/windows/AntiGroundingResults.h"

#include <algorithm>
#include <tuple>

#include "alerts/ChartDangerAlerts.h"
#include "platform/win/Com.h"

namespace korvan::alerts {

namespace {

bool IsCheckFailureClass(int32_t cls) { return cls == kClassCheckFailure || cls == kClassTooManyObjects; }

ShownResult MadeRow(int32_t cls, bool isDanger, double now)
{
    ShownResult row;
    row.record.classCode = cls;
    row.record.foundTime = now;
    // ResultRowText returns its fixed text for both made classes before it reads the leg, so this
    // index appears in no row text.
    row.record.legIndex = 1;
    row.record.partIndex = -1;
    row.isDanger = isDanger;
    return row;
}

// The GUID fields in their order: one 32-bit word, two 16-bit words, then 8 bytes, unsigned.
auto GuidKey(const ce::GeoId& id)
{
    const auto& b = id.bytes;
    // The first byte is the lowest: bytes 01 02 03 04 give 0x04030201. The order therefore differs
    // from a plain comparison of the bytes.
    const uint32_t d1 = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    const uint16_t d2 = uint16_t(b[4] | b[5] << 8), d3 = uint16_t(b[6] | b[7] << 8);
    return std::make_tuple(d1, d2, d3, std::vector<uint8_t>(b.begin() + 8, b.end()));
}

}  // namespace

bool RouteResultPrecedes(const ShownResult& a, const ShownResult& b)
{
    if (a.record.legIndex != b.record.legIndex) return a.record.legIndex < b.record.legIndex;
    if (a.record.partIndex != b.record.partIndex) return a.record.partIndex < b.record.partIndex;
    if (a.isDanger != b.isDanger) return a.isDanger;
    if (a.record.isArea != b.record.isArea) return a.record.isArea > b.record.isArea;
    return GuidKey(a.record.objectId) < GuidKey(b.record.objectId);
}

RouteResultBuild BuildRouteResults(const chartview::DangerList& dangers, const chartview::DangerList& others,
                                   core::R_typ& route, bool turnMarkAtLegIndex,
                                   const std::function<bool(const chartview::TDangerObject&)>& listed, double now)
{
    RouteResultBuild out;
    // Counted over both lists before any filter: 3000 and 2001 records already leave only the made
    // row. The waypoints are still marked.
    const bool tooLong = dangers.size() + others.size() > kMaxListedResults;
    const auto take = [&](const chartview::DangerList& list, bool isDanger) {
        for (const chartview::TDangerObject& r : list) {
            int32_t i = r.legIndex;
            // A route of 5 waypoints has legs 0 to 3, so leg 4 is passed over. With fewer than 2
            // waypoints every record is.
            if (i > route.count - 2 || i < 0) continue;
            uint8_t mark = 0;
            const bool failure = IsCheckFailureClass(r.classCode);
            if (r.isTurn) {
                // Unless marks sit at the leg index, a turn is marked one waypoint earlier. A turn
                // at leg 0 then becomes -1 and gets no mark, but can still be listed.
                if (!turnMarkAtLegIndex) --i;
                mark = isDanger ? kMarkDangerTurn : failure ? kMarkFailureTurn : kMarkOtherTurn;
            } else {
                mark = isDanger ? kMarkDangerLeg : failure ? kMarkFailureLeg : kMarkOtherLeg;
            }
            if (i >= 0) route.waypoints[i].checkBits |= mark;
            if (!tooLong && listed(r)) out.shown.push_back(ShownResult{r, isDanger, 0});
        }
    };
    take(dangers, true);
    take(others, false);
    // Includes records that were passed over or filtered out. Three records all filtered out give
    // no rows and a count of 3, and not the row "Route clear".
    out.resultCount = static_cast<int32_t>(dangers.size() + others.size());
    if (tooLong) {
        out.shown.push_back(MadeRow(kClassTooManyResults, true, now));
        out.resultCount = 1;
    } else if (out.resultCount == 0) {
        out.shown.push_back(MadeRow(kClassRouteClear, false, now));
        out.resultCount = 1;
    }
    std::stable_sort(out.shown.begin(), out.shown.end(), RouteResultPrecedes);
    // Positions are given after sorting, so they match the order on screen.
    for (size_t i = 0; i < out.shown.size(); ++i) out.shown[i].listPosition = static_cast<int32_t>(i);
    return out;
}

std::string ResultRowText(const ShownResult& result, const std::string& className)
{
    const chartview::TDangerObject& r = result.record;
    if (r.classCode == kClassRouteClear) return "Route clear, no results.";
    if (r.classCode == kClassTooManyResults) return "Too many results to list";
    std::string prefix;
    // Leg index 2 reads "3 =  " for the leg itself and "3 +  " for its turn.
    if (r.legIndex >= 0) prefix = std::to_string(r.legIndex + 1) + (r.isTurn ? " +  " : " =  ");
    if (r.classCode == kClassCheckFailure) return prefix + "! Check failed ( try shorter leg ) !";
    if (r.classCode == kClassTooManyObjects) return prefix + "! Check failed ( too many results ) !";
    return prefix + className;
}

}  // namespace korvan::alerts
