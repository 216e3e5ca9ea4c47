// The commit of an edited cell of the route editor into the active route and the object
// store, then the recalculation.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

#include "core/route/RouteHelpers.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/info/ObjectInfoText.h"
#include "objects/routes/CellText.h"
#include "objects/routes/RouteTable.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

using core::R_typ;
using core::WP_typ;

namespace {

constexpr int kStateDrawing = 2;

// A typed number below 0 (a negative speed, lane, radius or stop, which the wheel never gives
// either) is taken as 0, the route default or no stop; one beyond the field's range as its
// largest value.
uint16_t Hundredths(double x) { return uint16_t(std::clamp(std::floor(x * 100 + 0.5), 0.0, 65535.0)); }
uint16_t Tenths(double x) { return uint16_t(std::clamp(std::floor(x * 10 + 0.5), 0.0, 65535.0)); }

}  // namespace

void RouteTable::ConnectStore(TDbObj& store, StoreWritesForRouteEditor& writes) {
    store_ = &store;
    writes_ = &writes;
}

bool RouteTable::StoreMissing(const char* where) {
    if (StoreConnected()) return false;
    if (!storeMissingLogged_)
        win::LogError(where, "the object store is not connected: edits stay in the route and are not stored");
    storeMissingLogged_ = true;
    return true;
}

void RouteTable::ApplyCellEdit() {
    if (locked) return;
    if (defaultsChanged) {
        editInProgress = true;
        editRow = 1;
        editCol = 0;
    }
    if (!editInProgress) return;
    Commit();
}

void RouteTable::Commit() {
    storeRouteOnHide = true;
    editInProgress = false;
    turnRadiusRefused = false;
    R_typ* routePtr = core::ActiveRoute;
    const int w = editRow - 1;
    if (routePtr && w >= 0 && w < core::kRouteMaxWaypoints) {
        R_typ& route = *routePtr;
        const int number = program_.RouteForward() ? editRow : route.count - editRow + 1;
        ConvertEdit(route, w);
        const WP_typ& wp = route.waypoints[w];
        if (wp.lat != 0 && wp.lon != 0) {
            if (noStoreWrite == 0) WriteStore(route, w, defaultsChanged ? 1 : number);
            if (route.state == kStateDrawing && route.count < core::kRouteSlots) {
                WP_typ& band = route.waypoints[route.count];
                band.lon = band.lat = 0;
                UpdateGridRow(route.count);
                // The rubber band starts again from a typed last waypoint.
                if (w == route.count - 1) program_.PlaceChartCursor({wp.lon, wp.lat});
            }
            core::ComputeRouteGeometry();  // of ActiveRoute, the route edited
            program_.RouteChanged();
        }
    }
    defaultsChanged = false;
    UpdateRoute(true);
}

void RouteTable::ConvertEdit(R_typ& route, int w) {
    WP_typ& wp = route.waypoints[w];
    switch (editCol) {
        case kColLat:
        case kColLon: {
            const bool isLon = editCol == kColLon;
            if (const auto degrees = ParsePositionCell(editText, isLon)) {
                if (isLon)
                    wp.lon = ce::geo::deg2nrm(*degrees);
                else
                    wp.lat = ce::geo::latDeg2nrm(*degrees);
            } else {
                win::LogError("TWpDlg::ApplyCellEdit", std::string(isLon ? "longitude '" : "latitude '") + editText +
                                                           "' is no position: waypoint " + std::to_string(w + 1) +
                                                           " keeps its position");
            }
            // Legs on both sides of a moved waypoint change their length and course.
            if (w > 0) ComputeLegDistCourse(route, w - 1);
            if (w < route.count - 1) ComputeLegDistCourse(route, w);
            break;
        }
        case kColSpeed:
            wp.legSpeed = Tenths(LeadingNumber(editText));
            break;
        case kColLane:
            wp.xtd = Hundredths(LeadingNumber(editText));
            routeModified = true;
            break;
        case kColRadius: {
            const uint16_t r = Hundredths(LeadingNumber(editText));
            if (program_.TrackControlConfigured() && r > 0 && r < program_.MinTurnRadiusTc()) {
                turnRadiusRefused = true;
                program_.WarnTurnRadiusBelowMinimum();
                break;
            }
            wp.turnRadius = r;
            routeModified = true;
            break;
        }
        case kColRot: {
            const int rot = int(std::floor(LeadingNumber(editText) * 10 + 0.5));
            rotX10_[size_t(w)] = rot;
            const int speed = wp.legSpeed != 0 ? wp.legSpeed : route.defaultSpeed;
            wp.turnRadius = rot > 0 ? uint16_t(std::trunc(speed / (rot * std::numbers::pi / 180.0 * 0.6) + 0.5)) : 0;
            routeModified = true;
            break;
        }
        case kColEta:
            CommitEta(route);
            break;
        case kColDelay:
            wp.stayMinutes = int16_t(std::clamp(LeadingNumber(editText), 0.0, 32767.0));
            program_.WaypointStopChanged();
            break;
        case kColRemarks:
            wp.remarks = editText;
            if (noStoreWrite == 0) WriteRemarks(route, program_.RouteForward() ? editRow : route.count - editRow + 1);
            break;
        default:
            break;
    }
}

void RouteTable::CommitEta(const R_typ& route) {
    const EtaCell cell = ParseEtaCell(editText);
    if (cell.day == 0) {
        etaAnchorRow = -1;
        return;
    }
    const auto t = EtaCellToUtc(cell, program_.StationTimeUtc(), EtaZone);
    if (!t) {
        etaAnchorRow = -1;
        EtaAnchorTime = -1;
        return;
    }
    if (etaAnchorRow == -1 || etaAnchorRow == editRow || etaAnchorRow > route.count) {
        etaAnchorRow = editRow;
        EtaAnchorTime = *t;
        return;
    }
    // Two times known: the default speed that meets both.
    const bool anchorFirst = etaAnchorRow < editRow;
    const int fromRow = anchorFirst ? etaAnchorRow : editRow;
    const int toRow = anchorFirst ? editRow : etaAnchorRow;
    const int64_t earlier = anchorFirst ? EtaAnchorTime : *t;
    const int64_t later = anchorFirst ? *t : EtaAnchorTime;
    double timedDays = 0, untimedNm = 0;
    if (!core::LegTimesBetweenWaypoints(&route, fromRow - 1, toRow - 1, timedDays, untimedNm)) return;
    const double hours = double(later - earlier) / 3600.0 - timedDays * 24.0;
    if (hours <= 0) return;
    const double needed = untimedNm / hours;
    if (needed > 0 && needed <= 50) {
        // A change of the route's default speed, stored with the route's defaults in this
        // commit and shown in the window's default speed box.
        boxSpeed = int16_t(std::ceil(needed * 10 - 1e-9));
        core::ActiveRoute->defaultSpeed = boxSpeed;
        defaultsChanged = true;
        if (showNeededDefaultSpeed) showNeededDefaultSpeed(boxSpeed);
    }
}

void RouteTable::WriteStore(R_typ& route, int w, int number) {
    if (StoreMissing("TWpDlg::ApplyCellEdit")) return;
    rec::RecordEngine& engine = store_->Engine();
    const WP_typ& wp = route.waypoints[w];
    const bool defaults = defaultsChanged;
    PointRecord point;
    if (engine.ReadEqual(PointIndex, StoreKey::Point(engine, route.routeId, uint16_t(number)), rec::Bytes(point)) !=
        rec::kNoError) {
        // A position typed into the rubber-band row of the route being drawn becomes its next
        // point; any other waypoint missing from the store stays as it is.
        if (route.state == kStateDrawing && !defaults && w == route.count && writes_->StoreRoutePoint({wp.lon, wp.lat}))
            editRow = std::min(editRow, route.count + 1);
        return;
    }
    // The waypoint's symbol bits are not edited here: the record keeps its own.
    const bool forward = program_.RouteForward();
    if (!defaults) {
        // To the nearest unit: a position read from the store comes back unchanged.
        point.lat = NearestStoreUnits(wp.lat);
        point.lon = NearestStoreUnits(wp.lon);
        if (forward) {
            point.speed = int16_t(wp.xtd);
            point.windSpeed = wp.legSpeed;
            point.windDirection = wp.legGeometry;
        }
    }
    if (!defaults) {
        // The first stored point's turn radius field holds the route's default radius (no turn
        // is made at a route's start): an edit of that waypoint keeps the default there.
        point.depth = number == 1 ? uint16_t(route.defaultRadius) : wp.turnRadius;
        point.temperature = wp.stayMinutes;
    } else {
        // The route defaults live in the first waypoint's record.
        point.depth = uint16_t(boxTurn);
        point.mark = boxLane;
        point.alarmValue = boxSpeed;
        point.course = program_.StoredSafetyCoding();
    }
    const rec::Status s = engine.UpdateRecord(kPointFile, rec::Bytes(point));
    if (s != rec::kNoError) {
        win::LogError("TWpDlg::ApplyCellEdit", "rewriting waypoint " + std::to_string(number) + ": status " +
                                                     std::to_string(s));
        return;
    }
    if (!forward && !defaults) {
        // Reversed: the leg that leaves w on the screen arrives at w in stored order.
        PointRecord previous;
        if (engine.ReadPrevious(PointIndex, rec::Bytes(previous)) == rec::kNoError && previous.id == route.routeId) {
            previous.speed = int16_t(wp.xtd);
            previous.windSpeed = wp.legSpeed;
            previous.windDirection = wp.legGeometry;
            if (const rec::Status p = engine.UpdateRecord(kPointFile, rec::Bytes(previous)); p != rec::kNoError)
                win::LogError("TWpDlg::ApplyCellEdit", "rewriting the leg before waypoint " + std::to_string(number) +
                                                             ": status " + std::to_string(p));
        }
    }
}

void RouteTable::WriteRemarks(const R_typ& route, int number) {
    if (StoreMissing("TWpDlg::ApplyCellEdit")) return;
    rec::RecordEngine& engine = store_->Engine();
    // The remarks are the free text after the tagged lines the record may lead with (the
    // route's own texts on its first point, a picture link on any point): those stay. Texts are
    // stored 8-bit, as the route load reads them.
    std::string stored;
    const bool exists = store_->ReadText(route.routeId, uint16_t(number), stored);
    const bool routeText = number == 1;
    ObjectInfoText text = SplitObjectInfoText(stored, routeText);
    text.freeText = win::Utf8ToCp1252(editText);
    const std::string built = BuildObjectInfoText(text, routeText);
    std::vector<uint8_t> record(sizeof(InfoHead) + built.size(), 0);
    InfoHead head;
    head.id = route.routeId;
    head.number = uint16_t(number);
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof head, built.data(), built.size());
    const rec::Status s = exists ? engine.UpdateVarRecord(kInfoFile, record) : engine.InsertVarRecord(kInfoFile, record);
    if (s != rec::kNoError)
        win::LogError("TWpDlg::ApplyCellEdit", "storing remarks of waypoint " + std::to_string(number) + ": status " +
                                                     std::to_string(s));
}

}  // namespace korvan::objects
