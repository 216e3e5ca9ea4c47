/*
 * Turns point records into waypoints in two phases. AddPoint converts each record, appends it
 * behind the waypoints the route already held and notes what a join will need. Finish then
 * reverses the loaded part if asked, computes legs, places critical points, joins and has the
 * geometry recomputed. The flags and chart scales in the outcome run parallel to the waypoint
 * slots, so code that moves regular waypoints must move them too.
 */
#include "objects/StoredRouteLoad.h"

#include "core/route/RouteHelpers.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "objects/list/RouteWaypointPick.h"

#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace korvan::objects {

using core::kRouteExtraFirstSlot;
using core::kRouteMaxWaypoints;
using core::kRouteSlots;
using core::WP_typ;

namespace {

constexpr int kMaxExtras = kRouteSlots - kRouteExtraFirstSlot;  // 50
constexpr double kSplitLegNm = 300.0;
constexpr double kJoinNm = 0.2;
constexpr size_t kRemarksMaxBytes = 4800;  // of a point's stored text
constexpr int32_t kUnstoredRouteId = 0xFFFF;  // a route drawn but not stored

ce::GeoPoint PositionOf(const WP_typ& wp) { return {wp.lon, wp.lat}; }

// Gives a value from 0 up to but not including 360. fmod keeps the sign, so -90 stays -90 and
// needs the added turn to become 270.
double Fold360(double deg) {
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

// Value of the tag line ("{FR}Oslo" gives "Oslo") and where the line ends; npos when absent.
struct TagLine {
    std::string value;
    size_t end = std::string_view::npos;  // just past its CR LF
};

// Matches a tag at the start of a line only. In "{FR}Oslo", CR LF, "{TO}Bergen", CR LF, the tag
// {TO} gives "Bergen" with end 22. A tag with nothing after it also sets end, so absence shows in
// end and not in an empty value.
TagLine FindTag(std::string_view text, std::string_view tag) {
    for (size_t at = 0; at < text.size();) {
        size_t eol = text.find('\n', at);
        const size_t next = eol == std::string_view::npos ? text.size() : eol + 1;
        std::string_view line = text.substr(at, next - at);
        if (line.substr(0, tag.size()) == tag) {
            std::string_view value = line.substr(tag.size());
            while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.remove_suffix(1);
            return {std::string(value), next};
        }
        at = next;
    }
    return {};
}

}  // namespace

RouteLoadOptions StationRouteLoadOptions() {
    RouteLoadOptions options;
    options.LastDefSpeed = core::SettingsBlock.wp_spd_std;
    options.LastDefXtd = core::SettingsBlock.wp_index_std;
    options.LastDefTurnRadius = core::SettingsBlock.wp_turn_std;
    options.safetyContourM = core::SettingsBlock.safety;
    options.nonEncTestOn = core::SettingsBlock.ag_world != 0;
    return options;
}

// Takes the current counts as the border between old and loaded waypoints, so the record must be
// in its starting state by now. The route is held by reference and must outlive the load; header
// and options are copied.
StoredRouteLoad::StoredRouteLoad(core::R_typ& route, const IdRecord& header, const RouteLoadOptions& options)
    : route_(route), header_(header), options_(options) {
    oldCount_ = route_.count;
    oldExtraCount_ = route_.extraCount;
    out_.storedForward = options_.forward;
}

void StoredRouteLoad::AddPoint(const PointRecord& point, std::string_view text, bool hasText) {
    const bool critical = point.number > 500;
    // When the record already holds waypoints, no loaded point counts as first, so the old route's
    // defaults, name and texts stay.
    const bool first = !critical && route_.count == 0;
    int slot;
    if (critical) {
        // Once all extra slots are taken, a further critical point overwrites the last one.
        slot = kRouteExtraFirstSlot + std::min<int>(route_.extraCount, kMaxExtras - 1);
        route_.extraCount = int16_t(std::min<int>(route_.extraCount + 1, kMaxExtras));
    } else {
        slot = std::min(route_.count, kRouteMaxWaypoints);
    }
    WP_typ wp;
    wp.lon = ce::geo::deg2nrm(point.lon / 600000.0);
    wp.lat = ce::geo::latDeg2nrm(point.lat / 600000.0);
    if (!critical && previousLegGreatCircle_ && options_.greatCircleSplit) SplitGreatCircle(wp);
    // Picked again because the split may have added waypoints: with 3 waypoints and 2 inserted,
    // this point belongs in slot 5.
    if (!critical) slot = std::min(route_.count, kRouteMaxWaypoints);
    wp.xtd = uint16_t(point.speed);
    wp.stayMinutes = point.temperature;
    wp.turnRadius = point.depth;
    wp.legSpeed = point.windSpeed;
    wp.legGeometry = uint8_t(point.windDirection & 0xFF);
    // In a route's first point these two fields carry the default cross-track distance and speed,
    // which FirstWaypoint reads.
    if (!first) {
        wp.alarmType = point.mark;
        wp.alarmValue = uint16_t(point.alarmValue);
    }
    wp.id = point.id;
    if (critical) {
        const auto course = uint16_t(point.course);
        // Turns the stored waypoint index into a slot of this record: index 2 behind 10 old
        // waypoints gives 12.
        wp.number = uint16_t((course >> 8) * 256 + oldCount_ + (course & 0xFF));
        wp.turnRadius = point.number;
    } else {
        wp.number = uint16_t(readIndex_);
    }
    ++readIndex_;
    out_.wpFlags[size_t(slot)] = uint8_t(point.depthScale & 0xFF);
    if (first) FirstWaypoint(wp, point);
    Texts(wp, text, hasText, first);
    out_.chartScale[size_t(slot)] = core::ChartScaleOfRemarks(wp.remarks);
    if (!critical && options_.joinOnLoad && oldCount_ > 0) NoteJoin(wp, slot);
    // Kept for the next call, since a leg can be split only once its end point is known.
    previousLegGreatCircle_ = !critical && wp.legGeometry == 1 && options_.greatCircleSplit;
    route_.waypoints[slot] = std::move(wp);
    if (!critical && slot < kRouteMaxWaypoints) ++route_.count;
    RememberRouteOne();
}

void StoredRouteLoad::RememberRouteOne() const {
    if (&route_ != &core::PrimaryRoute || header_.id == 0 || header_.id == kUnstoredRouteId) return;
    core::IniGlobals.last_sel_r1_route = header_.id;
    core::IniGlobals.last_sel_r1_wptour = options_.forward;
}

void StoredRouteLoad::SplitGreatCircle(const WP_typ& to) {
    if (route_.count == 0 || route_.count >= kRouteMaxWaypoints) return;
    const WP_typ prev = route_.waypoints[route_.count - 1];
    double d = 0;
    if (ce::geo::InvPosComputation(PositionOf(prev), PositionOf(to), &d, nullptr) != 0 || d <= 0) return;
    // A 650 NM leg gives floor(2.17) + 1 = 3 parts of about 216.7 NM. The added 0.01 makes the
    // three steps reach just past the end.
    const double parts = std::floor(d / kSplitLegNm) + 1;
    ce::geo::TGeoPolygone line;
    if (ce::geo::getOrtodromia(PositionOf(prev), PositionOf(to), d / parts + 0.01, line) != 0) return;
    // Skips the first and last point of the line, which are the leg's own waypoints.
    for (size_t i = 1; i + 1 < line.count() && route_.count < kRouteMaxWaypoints; ++i) {
        WP_typ mid;
        mid.lon = line[i].lon;
        mid.lat = line[i].lat;
        mid.legGeometry = 2;
        mid.turnRadius = prev.turnRadius;
        mid.xtd = prev.xtd;
        mid.legSpeed = prev.legSpeed;
        if (options_.toScreen) options_.toScreen(mid);
        out_.wpFlags[size_t(route_.count)] = 0;
        route_.waypoints[route_.count++] = std::move(mid);
        out_.modified = true;
    }
}

void StoredRouteLoad::FirstWaypoint(WP_typ& wp, const PointRecord& point) {
    // The first point carries the route's defaults; a zero means none was stored and takes the
    // station's value.
    route_.defaultRadius = int16_t(wp.turnRadius != 0 ? wp.turnRadius : options_.LastDefTurnRadius);
    route_.defaultXtd = point.mark != 0 ? point.mark : options_.LastDefXtd;
    route_.defaultSpeed = point.alarmValue != 0 ? point.alarmValue : options_.LastDefSpeed;
    // The safety contour of the route's last check, plus 100 when the non-ENC test was off.
    const int stored = point.course;
    if (stored > 100 && options_.nonEncTestOn) out_.modified = true;
    // A stored 130 is contour 30 with the test off, so 30 is compared here. Exactly 100 is read as
    // contour 100.
    if ((stored > 100 ? stored - 100 : stored) != options_.safetyContourM) out_.modified = true;
    out_.storedTime = header_.time;
    std::string name = win::LoadFixedText(header_.text, sizeof header_.text);
    if (name.empty()) name = "id: " + std::to_string(header_.id);
    if (!options_.forward) name += " (" + options_.retourCaption + ")";
    win::StoreFixedText(route_.name, sizeof route_.name, name);
    std::memset(route_.name2, 0, sizeof route_.name2);
}

void StoredRouteLoad::Texts(WP_typ& wp, std::string_view text, bool hasText, bool first) {
    if (!hasText) {
        wp.remarks.clear();
        // Clears the route texts so that none from an earlier route remains in the record.
        if (first) {
            route_.routeFrom.clear();
            route_.routeTo.clear();
            route_.routeOwner.clear();
            route_.routeTags.clear();
            route_.routePassword.clear();
            out_.lockText.clear();
        }
        return;
    }
    const std::string all = win::Cp1252ToUtf8(text.substr(0, kRemarksMaxBytes));
    if (!first) {
        // For later points the remarks start after the {IM} line; without one the whole text is
        // remarks.
        const TagLine im = FindTag(all, "{IM}");
        wp.remarks = im.end == std::string::npos ? all : all.substr(std::min(im.end, all.size()));
        return;
    }
    struct Field {
        const char* tag;
        std::string* value;
    };
    const Field fields[] = {{"{FR}", &route_.routeFrom}, {"{TO}", &route_.routeTo}, {"{OW}", &route_.routeOwner},
                            {"{TG}", &route_.routeTags}, {"{PW}", &route_.routePassword},
                            {"{SW}", nullptr},           {"{IM}", nullptr}};
    size_t after = 0;
    for (const Field& f : fields) {
        const TagLine line = FindTag(all, f.tag);
        if (f.value) *f.value = line.value;
        // Keeps the furthest tag line's end, so the tags may come in any order. {SW} and {IM} have
        // no target and are listed only so that their lines are left out of the remarks.
        if (line.end != std::string::npos) after = std::max(after, line.end);
    }
    wp.remarks = all.substr(std::min(after, all.size()));
    out_.lockText.clear();
}

int StoredRouteLoad::NearestOldWaypoint(const WP_typ& wp) const {
    return FindNearestRouteWaypoint(route_, PositionOf(wp), oldCount_);
}

// Needs at least one old waypoint, which AddPoint checks. If the loaded points match old waypoints
// 4, none, 7 and 9, joinStart_ is 4, firstLaterMatch_ is 7 and joinEnd_ ends as 9, since each
// later match replaces it.
void StoredRouteLoad::NoteJoin(const WP_typ& wp, int slot) {
    const int near = NearestOldWaypoint(wp);
    if (regularRead_++ == 0) {
        joinStart_ = near;
    } else if (near >= 0) {
        joinEnd_ = near;
        if (firstLaterMatch_ < 0) {
            firstLaterMatch_ = near;
            firstLaterSlot_ = slot;
        }
    }
    double d = 0;
    if (ce::geo::InvPosComputation(PositionOf(wp), PositionOf(route_.waypoints[oldCount_ - 1]), &d, nullptr) == 0 &&
        d <= kJoinNm)
        nearOldLast_.push_back(slot);
}

// Puts the loaded waypoints (old count .. count - 1) into the old part by the join rules.
void StoredRouteLoad::Join() {
    const int first = oldCount_, last = route_.count - 1;
    if (last < first) return;
    // Slots were noted before the reversal; this maps them to where they are now. With loaded
    // slots 5 to 8, slot 6 becomes 7.
    auto final = [&](int slot) { return options_.forward ? slot : first + last - slot; };
    int h = joinStart_, i = joinEnd_;
    // In a reversed load the first point read is now the end of the loaded part.
    if (!options_.forward) std::swap(h, i);
    // The new order as source slots of the record.
    std::vector<int> order;
    auto old = [&](int from, int to) {
        for (int k = from; k < to; ++k) order.push_back(k);
    };
    // Both ends match: the loaded part replaces the old stretch between them. With 10 old and 4
    // loaded waypoints, h = 2 and i = 6, the order is 0, 1, 10, 11, 12, 6, 7, 8, 9.
    if (h >= 0 && i >= 0) {
        old(0, h);
        old(first, last);  // the loaded route without its last waypoint
        old(i, first);
    } else if (h >= 0) {
        old(0, h);
        old(first, last + 1);
    } else if (!nearOldLast_.empty()) {
        // The old route's end was met: its last waypoint is dropped and the loaded part goes on
        // from the latest slot near it.
        int m = first;
        for (const int slot : nearOldLast_) m = std::max(m, final(slot));
        old(0, first - 1);
        old(m, last + 1);
    } else if (firstLaterMatch_ >= 0) {
        old(0, firstLaterMatch_);
        old(final(firstLaterSlot_), last + 1);
    } else {
        // Nothing matched, so the loaded waypoints stay appended as they are.
        return;
    }
    // Built aside because source and target slots overlap; writing in place would overwrite
    // waypoints still to be copied.
    std::vector<WP_typ> moved;
    std::vector<int> newIndex(size_t(last + 1), -1);
    RouteLoadOutcome before = out_;
    for (const int src : order) {
        newIndex[size_t(src)] = int(moved.size());
        out_.wpFlags[moved.size()] = before.wpFlags[size_t(src)];
        out_.chartScale[moved.size()] = before.chartScale[size_t(src)];
        moved.push_back(route_.waypoints[src]);
    }
    for (size_t k = 0; k < moved.size(); ++k) route_.waypoints[k] = std::move(moved[k]);
    route_.count = int32_t(moved.size());
    // Critical points keep their waypoint where it stayed and lose their type where it went.
    for (int e = 0; e < route_.extraCount; ++e) {
        WP_typ& extra = route_.waypoints[kRouteExtraFirstSlot + e];
        // The test keeps the index inside newIndex, where -1 marks a dropped waypoint. In the
        // order 0, 1, 10, 11, 12, 6, 7, 8, 9, a critical point at 7 moves to 6, and one at 3 loses
        // its type.
        const int to = extra.number <= last ? newIndex[extra.number] : -1;
        if (to < 0)
            extra.alarmType = 0;
        else
            extra.number = uint16_t(to);
    }
}

// Call once, after the last AddPoint, as a second call would reverse the route again. Reversal
// comes first because legs depend on neighbouring waypoints, and critical points need the leg
// courses.
RouteLoadOutcome StoredRouteLoad::Finish() {
    if (!options_.forward) ReverseLoaded();
    LegsAndScreen();
    PlaceExtras();
    const bool joined = options_.joinOnLoad && oldCount_ > 0;
    if (joined) {
        Join();
        // The join gave waypoints at the seams new neighbours, so their legs are measured again.
        LegsAndScreen();
    }
    route_.joinOnLoad = joined ? 1 : 0;  // the information window calls the route extended
    // The direction of this route's own slots, whatever route is taken afterwards; a joined
    // load keeps that of the waypoints it was joined to.
    if (!joined) route_.loadedForward = options_.forward ? 1 : 0;
    TurnsAndLengths();
    route_.loadPending = 0;
    return out_;
}

// As the drawing of the active route does: the turns, the turn-problem flag and the lengths of
// the legs, which the route's table, its report, its ETAs and route monitoring add up.
void StoredRouteLoad::TurnsAndLengths() {
    core::R_typ* const active = core::ActiveRoute;
    // The geometry routine is given no route, so this one stands in as the active route during the
    // call; the old pointer must be put back afterwards.
    core::ActiveRoute = &route_;
    core::ComputeRouteGeometry();
    core::ActiveRoute = active;
}

void StoredRouteLoad::ReverseLoaded() {
    const int first = oldCount_, last = route_.count - 1;
    if (last <= first) return;
    std::reverse(route_.waypoints + first, route_.waypoints + last + 1);
    std::reverse(out_.wpFlags.begin() + first, out_.wpFlags.begin() + last + 1);
    std::reverse(out_.chartScale.begin() + first, out_.chartScale.begin() + last + 1);
    for (int e = oldExtraCount_; e < route_.extraCount; ++e) {
        WP_typ& extra = route_.waypoints[kRouteExtraFirstSlot + e];
        // Mirrors the waypoint number within the loaded part: with slots 5 to 8, 6 becomes 7.
        extra.number = uint16_t(first + last - extra.number);
    }
    // A leg's values belong to the waypoint where it begins, which is now the other end.
    for (int i = first; i < last; ++i) {
        // Stored A, B, C with leg speeds 100, 120, 0 now read C 0, B 120, A 100; the loop gives C
        // 120, B 100, A 0. It must run front to back, or B's 120 would be overwritten before C
        // takes it. A zero source leaves the target's value alone.
        WP_typ& to = route_.waypoints[i];
        WP_typ& from = route_.waypoints[i + 1];
        auto move = [](auto& dst, auto& src) {
            if (src != 0) {
                dst = src;
                src = 0;
            }
        };
        move(to.legSpeed, from.legSpeed);
        move(to.xtd, from.xtd);
        move(to.legGeometry, from.legGeometry);
        move(out_.wpFlags[size_t(i)], out_.wpFlags[size_t(i + 1)]);
    }
}

void StoredRouteLoad::LegsAndScreen() {
    for (int i = 0; i < route_.count; ++i) {
        WP_typ& wp = route_.waypoints[i];
        if (options_.toScreen) options_.toScreen(wp);
        // The last waypoint gets its screen point but begins no leg.
        if (i + 1 >= route_.count) continue;
        const WP_typ& next = route_.waypoints[i + 1];
        double d = 0, c = 0;
        if (options_.drawingOrEditing && wp.legGeometry == 1)
            ce::geo::InvPosComputation(PositionOf(wp), PositionOf(next), &d, &c);
        else
            ce::geo::RL_InvPosComputation(PositionOf(wp), PositionOf(next), &d, &c);
        wp.legDistance = d;
        // Two waypoints at one position have no direction, so the course is set to 0.
        wp.legCourse = d == 0 ? 0 : Fold360(ce::geo::rad2deg(c));
    }
}

void StoredRouteLoad::PlaceExtras() {
    for (int e = oldExtraCount_; e < route_.extraCount; ++e) {
        WP_typ& extra = route_.waypoints[kRouteExtraFirstSlot + e];
        const int w = extra.number;
        if (w < 0 || w >= route_.count) continue;
        const WP_typ& at = route_.waypoints[w];
        double course = at.legCourse;
        // Places the point back along the leg that led to the waypoint in stored order. If that
        // leg ran 090, forward gives 090 + 180 = 270; reversed, the waypoint's own leg already
        // runs 270. The first waypoint has no leg before it and uses its own.
        if (options_.forward) course = (w > 0 ? route_.waypoints[w - 1].legCourse : at.legCourse) + 180.0;
        ce::GeoPoint placed{};
        // xtd is the distance in 0.01 NM, so 50 means 0.5 NM. If the computation fails, the stored
        // position stays.
        if (ce::geo::DirPosComputation_f(PositionOf(at), placed, float(ce::geo::deg2rad(Fold360(course))),
                                         float(extra.xtd * 0.01)) == 0) {
            extra.lon = placed.lon;
            extra.lat = placed.lat;
        }
        if (options_.toScreen) options_.toScreen(extra);
    }
}

}  // namespace korvan::objects
