/*
 * Recalculates the active route into rows of text, totals and waypoint ETAs, and refreshes a
 * single row while its waypoint is moved. UpdateRoute settles the lock and a waiting cell edit,
 * fills in zero defaults and then walks the waypoints once, carrying the hours forward from the
 * current waypoint or from the row whose ETA was typed. A full pass also writes every column, the
 * caption and the report of a changed route; a quiet pass mainly serves callers that read the ETAs
 * back from the route record. Totals and ETAs rest on turnArc and legStraight, which must be up to
 * date before the pass, while ComputeLegDistCourse sets only legDistance and legCourse.
 */
#include "objects/routes/RouteTable.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

#include "core/helpers/Formatting.h"
#include "core/helpers/Geometry.h"
#include "objects/routes/RouteContent.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {

using core::FormatText;
using core::R_typ;
using core::WP_typ;

namespace {

constexpr int16_t kFallbackSpeed = 80;   // 8.0 kn
constexpr int16_t kFallbackXtd = 10;     // 0.10 NM
constexpr int16_t kFallbackRadius = 10;  // 0.10 NM

// A waypoint's critical point (its alarm type).
constexpr int16_t kCriticalTime = 1;
constexpr int16_t kCriticalDistance = 2;

// Route editor states of the route header.
constexpr int kStateNone = 0;
constexpr int kStateSelected = 1;
constexpr int kStateDrawing = 2;
constexpr int kStateEditing = 3;


double LegNm(const WP_typ& wp) { return wp.turnArc + wp.legStraight; }

// Speed of the leg leaving waypoint i, kn.
double LeavingKnots(const R_typ& route, int i) {
    // Zero on a waypoint means the route default applies; a stored 125 gives 12.5 kn.
    const int own = route.waypoints[i].legSpeed;
    return (own != 0 ? own : route.defaultSpeed) * 0.1;
}

// Speed of the leg arriving at waypoint r (stored on r - 1), kn; the first waypoint takes the
// route default.
double ArrivalKnots(const R_typ& route, int r) {
    if (r > 0 && route.waypoints[r - 1].legSpeed != 0) return route.waypoints[r - 1].legSpeed * 0.1;
    return route.defaultSpeed * 0.1;
}

double LaneNm(const R_typ& route, int i) {
    const int own = route.waypoints[i].xtd;
    return (own != 0 ? own : route.defaultXtd) * 0.01;
}

double RadiusNm(const R_typ& route, int i) {
    const int own = route.waypoints[i].turnRadius;
    return (own != 0 ? own : route.defaultRadius) * 0.01;
}

// Rate of turn (degrees per minute) for a speed in kn on a radius in NM.
double RateOfTurn(double knots, double radiusNm) { return knots / radiusNm * 180.0 / std::numbers::pi / 60.0; }

// The leg's geometry gives the base code, and one flag at most adds to it, 0x04 before 0x01 before
// 0x10. Geometry 1 on a selected route with flags 0x05 gives 2 + 48 = 50.
uint8_t LegSymbolCode(const R_typ& route, int r, uint8_t flags) {
    const uint8_t geometry = route.waypoints[r].legGeometry;
    int code = geometry == 0 ? 0 : geometry == 1 ? (route.state == kStateSelected ? 2 : 1) : 3;
    if (flags & 0x04)
        code += 48;
    else if (flags & 0x01)
        code += 32;
    else if (flags & 0x10)
        code += 16;
    return uint8_t(code);
}

// Turns CR LF and a lone CR into one line feed each and keeps existing line feeds, so the result
// can still span several lines.
std::string RemarksOneLine(const std::string& remarks) {
    std::string out;
    out.reserve(remarks.size());
    for (size_t i = 0; i < remarks.size(); ++i) {
        if (remarks[i] == '\r') {
            out += '\n';
            if (i + 1 < remarks.size() && remarks[i + 1] == '\n') ++i;
        } else {
            out += remarks[i];
        }
    }
    return out;
}

}  // namespace

// A chart unit is about a twentieth of a store unit: truncating would show 10.5 degrees as
// 10 29.999', and would move a stored waypoint one unit on every rewrite.
int32_t NearestStoreUnits(int32_t geoUnits) {
    return int32_t(std::lround(ce::geo::nrm2deg(geoUnits) * core::kLatLonUnitsPerDegree));
}

// The seconds are broken down as they are, without a zone; callers subtract the zone beforehand.
std::string FormatEtaCell(int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm parts{};
    if (!gmtime_r(&t, &parts)) return kNoValue;
    return FormatText("%02d.  %02d:%02d", parts.tm_mday, parts.tm_hour, parts.tm_min);
}

void ComputeLegDistCourse(R_typ& route, int i) {
    // The limit is the slot array and not the waypoint count, so that the leg to the rubber-band
    // point beyond the last waypoint can be computed too.
    if (i < 0 || i + 1 >= core::kRouteSlots) return;
    WP_typ& wp = route.waypoints[i];
    const WP_typ& next = route.waypoints[i + 1];
    const ce::GeoPoint from{wp.lon, wp.lat}, to{next.lon, next.lat};
    double distance = 0, course = 0;
    if (wp.legGeometry != 1) {
        core::RhumbLineDistBrg(distance, course, from, to);
    } else if (from != to) {
        double bearing = 0;
        // A failed computation leaves 0 NM and 0 degrees, as do two equal positions, so no old leg
        // values survive.
        if (ce::geo::InvPosComputation(from, to, &distance, &bearing) != 0) distance = bearing = 0;
        course = ce::geo::rad2deg(bearing);
        // Brings the course into 0..360: a bearing of -90 becomes 270.
        if (course < 0) course += 360.0;
    }
    wp.legDistance = distance;
    wp.legCourse = course;
}

RouteTable::RouteTable(ProgramForRouteEditor& program) : program_(program) { rows_.resize(1); }

// Row 0, the title row, is kept even for a route without waypoints.
void RouteTable::Resize(int rows) { rows_.resize(size_t(std::max(rows, 1))); }

GridRow& RouteTable::RowAt(int r) { return rows_.at(size_t(r)); }

void RouteTable::PositionCells(GridRow& row, const WP_typ& wp) {
    row[kColLat] = core::FormatLatLon(NearestStoreUnits(wp.lat), false);
    row[kColLon] = core::FormatLatLon(NearestStoreUnits(wp.lon), true);
}

// Lane, turn radius and rate of turn of waypoint i at that speed (kn).
void RouteTable::TurnCells(const R_typ& route, int i, double knots) {
    GridRow& row = RowAt(i + 1);
    row[kColLane] = FormatText("%.2f NM", LaneNm(route, i));
    const double radius = RadiusNm(route, i);
    row[kColRadius] = FormatText("%.2f NM", radius);
    // A zero radius would divide by zero in RateOfTurn, so the cell shows no value and rotX10_
    // keeps its last one.
    if (radius == 0) {
        row[kColRot] = kNoValue;
        return;
    }
    const float rot = float(RateOfTurn(knots, radius));
    // Kept in truncated tenths, while the cell is rounded to whole degrees: 10 kn on 0.50 NM is
    // 19.0986 degrees per minute, stored as 190 and shown as 19.
    rotX10_[size_t(i)] = int32_t(rot * 10);
    // The unsigned cast makes a negative rate very large, so one comparison checks the range
    // 0..9999.
    row[kColRot] = uint32_t(rotX10_[size_t(i)]) <= 9999 ? FormatText("%d°/min", int(rot + 0.5f)) : kNoValue;
}

bool RouteTable::UpdateRoute(bool full) {
    R_typ* routePtr = core::ActiveRoute;
    if (!routePtr || routePtr->state == kStateNone || routePtr->routeId == 0) return false;
    R_typ& route = *routePtr;

    const std::string entered = program_.EnteredRoutePassword();
    // An empty route password locks nothing. InsertWaypoint and DeleteWaypoint test the value left
    // here by the last pass, so a new reason for the lock reaches them only through a
    // recalculation.
    locked = (!route.routePassword.empty() && route.routePassword != entered) || !lockText.empty() ||
             program_.TrackControlEngaged();

    if (editPending || defaultsChanged) {
        // Cleared before the commit, so that an UpdateRoute reached from inside it finds no typed
        // edit waiting.
        editPending = false;
        ApplyCellEdit();
    }
    if (editInProgress) return false;

    // The rows show the route of the last full pass. A quiet pass over another route (the
    // timing queries switch to each route in turn) works on rows of its own, so that the rows
    // shown stay those of the route shown.
    const bool ownRows = !full && rowsRoute_ != nullptr && rowsRoute_ != routePtr;
    // Swaps the shown rows back on every way out of the function, so that no return can leave the
    // scratch rows on display.
    struct RowsBack {
        std::vector<GridRow>& shown;
        std::vector<GridRow>& scratch;
        bool swapped;
        ~RowsBack() {
            if (swapped) shown.swap(scratch);
        }
    } rowsBack{rows_, quietRows_, ownRows};
    if (ownRows) rows_.swap(quietRows_);
    if (full) rowsRoute_ = routePtr;

    int anchor = etaAnchorRow;
    const int64_t base = program_.StationTimeUtc();
    // With planned departures set, a quiet pass ignores the typed ETA and counts from the current
    // waypoint; the timing queries then shift the result by their departure offset.
    if (!full && departuresSet) anchor = -1;

    totalDist = 0;
    totalTime = 0;

    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    const bool drawing = route.state == kStateDrawing;
    // One title row, one row per waypoint and, while drawing, one for the rubber-band point: 4
    // waypoints need 5 rows, or 6 while drawing.
    Resize(count + 1 + (drawing ? 1 : 0));
    const int rowCount = int(rows_.size());

    // Written into the route itself. The speeds below are divisors, so a zero default must be gone
    // before the loop.
    if (route.defaultSpeed == 0) route.defaultSpeed = kFallbackSpeed;
    if (route.defaultXtd == 0) route.defaultXtd = kFallbackXtd;
    if (route.defaultRadius == 0) route.defaultRadius = kFallbackRadius;

    const int current = program_.CurrentWaypoint();
    double hours = 0;
    // The anchor is a grid row and the loop counts waypoints, so anchor row 3 starts at waypoint
    // index 2.
    const int start = anchor == -1 ? current : anchor - 1;
    for (int r = 0; r <= rowCount - 2; ++r) {
        WP_typ& wp = route.waypoints[r];
        GridRow& row = RowAt(r + 1);
        row[kColNumber] = std::to_string(r + 1);
        const uint8_t code = LegSymbolCode(route, r, marks.wpFlags[size_t(r)]);
        if (r < count - 1) totalDist += float(LegNm(wp));
        const double v = ArrivalKnots(route, r);

        if (full) {
            row[kColSymbolCode] = std::to_string(code);
            PositionCells(row, wp);
            row[kColDistance] = FormatText("%.1f NM", LegNm(wp));
            row[kColCourse] = FormatText("%05.1f°", wp.legCourse);
            // v is the speed of the leg arriving at r, which is the leg leaving r - 1, so it
            // belongs in the row above.
            if (r > 0) RowAt(r)[kColSpeed] = FormatText("%.1f kn", v);
            TurnCells(route, r, v);
        }

        // At the current waypoint the hours start from the distance still to run, and each later
        // waypoint adds the leg before it: 6 NM to go at 12 kn gives 0.5 h, and a next leg of 24
        // NM makes 2.5 h.
        if (r == current && anchor == -1)
            hours = program_.DistToCurrentWaypointNm() / v;
        else if (start < r && r > 0)
            hours += LegNm(route.waypoints[r - 1]) / v;

        totalTime += float(LegNm(wp) / LeavingKnots(route, r));
        totalTime += float(wp.stayMinutes / 60.0);

        std::string etaText = kNoValue;
        if (r >= start && !drawing) {
            const int64_t when = int64_t(hours * 3600) + (anchor == -1 ? base : EtaAnchorTime);
            // Stored as seconds after the station time, not as an absolute time; the timing
            // queries count from the same origin.
            wp.eta = int32_t(when - base);
            // The zone is subtracted: with EtaZone -2, 22:30 UTC is shown as 00:30 of the next
            // day.
            etaText = FormatEtaCell(when - int64_t(EtaZone) * 3600);
            // The stay is added after the ETA is taken, so the ETA is the arrival and the stay
            // delays only the waypoints that follow.
            hours += wp.stayMinutes / 60.0;
        }
        if (full) row[kColEta] = etaText;

        row[kColDelay] = wp.stayMinutes != 0 ? FormatText("%d min", int(wp.stayMinutes)) : kNoValue;

        row[kColRemarks].clear();
        // A line stored backwards belongs to the leg before, so its mark goes into the row above.
        // That row is already filled, hence the insertion at the front: "CP text" becomes "IX CP
        // text".
        if (marks.hasIndexLine[size_t(r)]) {
            if (marks.storedForward[size_t(r)])
                row[kColRemarks] = "IX ";
            else if (r > 0)
                RowAt(r)[kColRemarks].insert(0, "IX ");
        }
        if (wp.alarmType == kCriticalTime || wp.alarmType == kCriticalDistance) row[kColRemarks] += "CP ";
        row[kColRemarks] += RemarksOneLine(wp.remarks);
    }

    program_.RefreshSafeTideWindows();
    if (!full) return true;

    if (anchor != -1) {
        double back = 0;
        // Works back from the typed ETA to fill the cells of the earlier rows, leaving wp.eta
        // alone. With 10:00 typed in row 3, a 12 NM leg at 12 kn and a 30 minute stay at the
        // waypoint before, row 2 shows 08:30.
        for (int i = std::min(anchor - 1, rowCount - 2); i >= 0; --i) {
            RowAt(i + 1)[kColEta] =
                FormatEtaCell(EtaAnchorTime - int64_t(back * 3600) - int64_t(EtaZone) * 3600);
            if (i == 0) break;
            back += LegNm(route.waypoints[i - 1]) / LeavingKnots(route, i - 1);
            back += route.waypoints[i - 1].stayMinutes / 60.0;
        }
    }

    if (rowCount > 1) RowAt(1)[kColRadius] = RowAt(1)[kColRot] = kNoValue;
    // No leg leaves the last waypoint. The loop relies on the columns from distance to rate of
    // turn being consecutive in GridColumn.
    if (!drawing && count >= 1)
        for (int c = kColDistance; c <= kColRot; ++c) RowAt(count)[c] = kNoValue;

    UpdateCaption();
    program_.RouteWeatherFollows(routePtr == &core::SecondaryRoute ? 2 : 1);
    std::string content = RouteContent(route);
    const bool changed = routePtr != lastFullRoute_ || content != lastFullContent_;
    // Remembered before the program is told, so that a full pass started from the callback
    // compares with this content.
    lastFullRoute_ = routePtr;
    lastFullContent_ = std::move(content);
    if (changed) program_.RouteChanged();
    else program_.RouteRecalculated();
    return true;
}

void RouteTable::UpdateGridRow(int i) {
    // The rows come from the last UpdateRoute, so a waypoint added since then has no row yet and
    // is passed over.
    if (editInProgress || i < 0 || i >= int(rows_.size()) - 1) return;
    R_typ* routePtr = core::ActiveRoute;
    if (!routePtr) return;
    R_typ& route = *routePtr;
    WP_typ& wp = route.waypoints[i];
    GridRow& row = RowAt(i + 1);
    PositionCells(row, wp);
    const bool drawing = route.state == kStateDrawing;
    if (drawing && i + 1 < core::kRouteSlots) {
        const ce::GeoPoint cursor = program_.ChartCursorPosition();
        // The slot after waypoint i is overwritten with the cursor position, so that the leg
        // measured below ends at the cursor.
        route.waypoints[i + 1].lon = cursor.lon;
        route.waypoints[i + 1].lat = cursor.lat;
    }
    // A leg leaves every waypoint but the last; while drawing, the last one's leg runs to the
    // rubber-band point.
    const bool hasLeg = i < route.count - 1 || (drawing && i == route.count - 1);
    if (hasLeg) {
        ComputeLegDistCourse(route, i);
        // Shows the plain distance between the two positions, because turnArc and legStraight are
        // not renewed here. The totals in the caption likewise stay those of the last UpdateRoute.
        row[kColDistance] = FormatText("%.1f NM", wp.legDistance);
        row[kColCourse] = FormatText("%05.1f°", wp.legCourse);
        TurnCells(route, i, LeavingKnots(route, i));
    } else {
        row[kColDistance] = row[kColCourse] = kNoValue;
    }
    UpdateCaption();
}

void RouteTable::UpdateCaption() {
    const R_typ* route = core::ActiveRoute;
    if (!route) return;
    std::string text;
    if (route->name[0] || route->name2[0]) text = route->name;
    if (route->name2[0]) text += std::string(" /--/ ") + route->name2;
    const std::string time = core::FormatTimeToGo(totalTime, 1.0f, true);
    if (totalTime == 0) totalTime = 1;
    text += FormatText(locked ? "    %d wp     %.1f NM     %s     (locked)" : "    %d wp     %.1f NM     %s",
                       int(route->count), double(totalDist), time.c_str());
    caption_ = text;
}

}  // namespace korvan::objects
