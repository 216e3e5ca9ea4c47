/*
 * Turns a route document into the store's records and prepares it for that step. On import,
 * MergeRouteAttributes first carries the stored route's own attributes into an edited file's
 * document, SetRouteDefaults then derives the route-wide defaults from the waypoints, and
 * RouteRecordsOfDocument writes the header, points and index lines. The order matters: the records
 * hold a waypoint's radius, limit or speed as 0 where it equals the route default, so the defaults
 * must be set before the records are made. Numbers are kept as scaled integers, speeds in tenths,
 * radii and limits in hundredths.
 */
#include "routeexchange/navstation/NavStationRouteConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string_view>

#include "core/state/RouteRecord.h"
#include "objects/StoreRecords.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "routeexchange/navstation/NavStationRouteFile.h"

namespace korvan::routeexchange {

namespace {

// A latitude of 90 degrees becomes 54000000 and a longitude of 180 degrees 108000000, both well
// inside int32_t.
constexpr double kStoreUnitsPerDegree = 600000.0;
constexpr double kMaxDefaultSpeedKn = 50;
constexpr double kMaxDefaultNm = 1;
constexpr double kSameWaypointNm = 1.0 / 1852.0;  // one metre
constexpr uint8_t kGreatCircleLeg = 1;

// floor(x * factor + 0.5), held within the field's range (NaN: 0).
template <typename T>
T Rounded(double x, double factor)
{
    const double v = std::floor(x * factor + 0.5);
    // NaN has to be caught before the clamp, which would pass it through to an integer conversion
    // with no defined result. Infinities are held to the range ends by the clamp.
    if (std::isnan(v)) return 0;
    return T(std::clamp(v, double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max())));
}

template <typename T>
T Whole(const Json::Value& v)
{
    // Truncation comes first, so the rounding leaves the whole number alone and adds just the
    // range limit: 7.9 gives 7 and -3.7 gives -3. A value that is not a number gives 0.
    return v.isNumeric() ? Rounded<T>(std::trunc(v.asDouble()), 1) : T(0);
}

double Number(const Json::Value& v) { return v.isNumeric() ? v.asDouble() : 0.0; }

// The one cross-track limit the store keeps: the smaller of the two sides, a side that is
// missing or null counting as 0 (so the route default applies).
double LimitNm(const Json::Value& wp)
{
    return std::min(Number(wp["starboard_deviation"]), Number(wp["port_deviation"]));
}

ce::GeoPoint PositionOf(const Json::Value& wp)
{
    // Unlike Number, asDouble throws on a text, so callers run ValidateRouteDocument before asking
    // for positions.
    return {ce::geo::deg2nrm(wp["longitude"].asDouble()), ce::geo::latDeg2nrm(wp["latitude"].asDouble())};
}

// A failed computation returns infinity: such a pair is never taken for the same waypoint in the
// merge, and it counts as a long leg in the great-circle test.
double RhumbNm(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    double d = 0;
    return ce::geo::RL_InvPosComputation(a, b, &d, nullptr) == 0 ? d : std::numeric_limits<double>::infinity();
}

// The most common key; the smallest among equally common ones.
int64_t MostCommon(const std::map<int64_t, int>& counts)
{
    // The map runs in ascending order and a later value must have a strictly higher count to win,
    // so {0: 2, 120: 2} gives 0. An empty map gives 0 too.
    int64_t best = 0;
    int bestCount = 0;
    for (const auto& [value, count] : counts)
        if (count > bestCount) {
            best = value;
            bestCount = count;
        }
    return best;
}

// A text member: absent or null gives "", a string its value; anything else is an error.
bool TextMember(const Json::Value& object, const char* name, std::string& value, std::string& error)
{
    const Json::Value& v = object[name];
    value.clear();
    if (v.isNull()) return true;
    if (!v.isString()) {
        error = std::string("Error in route to save: illegal ") + name + " value";
        return false;
    }
    value = v.asString();
    return true;
}

// Packs several members into the one text a stored point has: tagged route texts on the first
// waypoint, then image, scale and name. A text_from of "Oslo" becomes "{FR}Oslo" and a line end,
// and a name "A;B" is split into two lines at the semicolon.
bool WaypointText(const Json::Value& route, const Json::Value& wp, bool first, std::string& text, std::string& error)
{
    text.clear();
    std::string value;
    if (first) {
        const std::pair<const char*, const char*> tags[] = {{"text_from", "{FR}"}, {"text_to", "{TO}"},
                                                            {"text_owner", "{OW}"}, {"text_tags", "{TG}"},
                                                            {"seaware_id", "{SW}"}, {"text_pwd", "{PW}"}};
        for (const auto& [member, tag] : tags) {
            if (!TextMember(route, member, value, error)) return false;
            if (!value.empty()) text += tag + value + "\r\n";
        }
    }
    if (wp["image"].isString()) text += "{IM}" + wp["image"].asString() + "\r\n";
    if (wp["scale_change"].isNumeric()) {
        char scale[64];
        // The clamp bounds the printed number to 16 digits and a sign, so the text fits the
        // buffer. A scale_change of 50000 prints as "Scale 1:50000 ".
        std::snprintf(scale, sizeof scale, "Scale 1:%.0f ", std::clamp(wp["scale_change"].asDouble(), -1e15, 1e15));
        text += scale;
    }
    if (!TextMember(wp, "name", value, error)) return false;
    for (char c : value) {
        if (c == ';') text += "\r\n";
        else text += c;
    }
    return true;
}

// The record's general fields are reused here: type holds the index of the waypoint the line
// belongs to, length the bearing in whole degrees and count the distance in hundredths, so 1.25 is
// kept as 125.
void AddIndexLines(const Json::Value& lines, int waypoint, std::vector<objects::StoredIndexLine>& out)
{
    if (!lines.isArray()) return;
    for (const Json::Value& l : lines) {
        if (!l.isObject()) continue;
        objects::StoredIndexLine line;
        line.kind = objects::kKindIndexLine;
        line.lat1 = StoredLatitude(Number(l["start_latitude"]));
        line.lon1 = StoredLongitude(Number(l["start_longitude"]));
        line.lat2 = StoredLatitude(Number(l["stop_latitude"]));
        line.lon2 = StoredLongitude(Number(l["stop_longitude"]));
        line.type = int16_t(waypoint);
        line.length = Whole<uint16_t>(l["bearing"]);
        line.count = Rounded<int16_t>(Number(l["distance"]), 100);
        out.push_back(line);
    }
}

}  // namespace

// Goes through normalised units before scaling and cuts toward zero, so 10.5 degrees lands at
// about 6300000 and -10.5 at about -6300000.
int32_t StoredLatitude(double degrees)
{
    return int32_t(std::trunc(ce::geo::nrm2deg(ce::geo::latDeg2nrm(degrees)) * kStoreUnitsPerDegree));
}
int32_t StoredLongitude(double degrees)
{
    return int32_t(std::trunc(ce::geo::nrm2deg(ce::geo::deg2nrm(degrees)) * kStoreUnitsPerDegree));
}
double LatitudeOfStored(int32_t stored) { return ce::geo::nrm2deg(ce::geo::latDeg2nrm(stored / kStoreUnitsPerDegree)); }
double LongitudeOfStored(int32_t stored) { return ce::geo::nrm2deg(ce::geo::deg2nrm(stored / kStoreUnitsPerDegree)); }

bool SetRouteDefaults(Json::Value& document)
{
    if (!document.isObject() || !document["routes"].isArray() || document["routes"].empty()) return false;
    Json::Value& route = document["routes"][0];
    if (!route.isObject() || !route["waypoints"].isArray() || route["waypoints"].empty()) return false;
    std::map<int64_t, int> speeds, radii, limits;
    for (const Json::Value& wp : route["waypoints"]) {
        if (!wp.isObject()) continue;
        // Counting scaled integers groups values that the store would not tell apart: 11.98 and
        // 12.04 both count as 120. The factors must match those in RouteRecordsOfDocument, or
        // waypoints would no longer compare equal to the default.
        ++speeds[Rounded<int32_t>(Number(wp["planned_speed"]), 10)];
        ++radii[Rounded<int32_t>(Number(wp["radius_of_turn"]), 100)];
        ++limits[Rounded<int32_t>(LimitNm(wp), 100)];
    }
    // The cap touches the default alone. If most waypoints say 60, the default is 50 and those
    // waypoints keep their own 600 in the records.
    route["std_speed"] = std::min(double(MostCommon(speeds)) / 10.0, kMaxDefaultSpeedKn);
    route["std_radius_of_turn"] = std::min(double(MostCommon(radii)) / 100.0, kMaxDefaultNm);
    route["std_deviation"] = std::min(double(MostCommon(limits)) / 100.0, kMaxDefaultNm);
    return true;
}

bool MergeRouteAttributes(Json::Value& target, const Json::Value& source, std::string& error)
{
    std::string why;
    if (!ValidateRouteDocument(target, why)) {
        error = "Error in target route: " + why;
        return false;
    }
    if (!ValidateRouteDocument(source, why)) {
        error = "Error in source route: " + why;
        return false;
    }
    Json::Value route = target["routes"][0];
    const Json::Value& from = source["routes"][0];
    // The source's value replaces the target's even when it is missing there, in which case the
    // target gets null.
    for (const char* member : {"text_from", "text_to", "text_owner", "text_tags", "seaware_id", "safety_depth"})
        route[member] = from[member];
    Json::Value& targetWps = route["waypoints"];
    const Json::Value& sourceWps = from["waypoints"];
    const Json::ArrayIndex targetCount = targetWps.size();
    const Json::ArrayIndex sourceCount = sourceWps.size();
    for (Json::ArrayIndex a = 0; a < sourceCount; ++a) {
        const Json::Value& wa = sourceWps[a];
        const ce::GeoPoint pa = PositionOf(wa);
        for (Json::ArrayIndex b = 0; b < targetCount; ++b) {
            Json::Value& wb = targetWps[b];
            // A target waypoint is claimed once. On a route A-B-A the second A finds the first one
            // filled and goes on to the third waypoint, so each visit keeps its own attributes.
            if (wb["filled"].isBool() && wb["filled"].asBool()) continue;
            if (!(RhumbNm(pa, PositionOf(wb)) < kSameWaypointNm)) continue;
            wb["filled"] = true;
            for (const char* member : {"image", "scale_change", "stop_duration", "safety_flags"}) wb[member] = wa[member];
            // The first stored point has no room for an alarm: RouteRecordsOfDocument puts route
            // defaults in those fields.
            if (b != 0)
                for (const char* member : {"wp_alarm_type", "wp_alarm_value"}) wb[member] = wa[member];
            const Json::Value& lines = wa["index_lines"];
            // Index lines are carried over when the following waypoint is also unmoved. With A-B-C
            // and C moved, A's lines are copied and B's are not. The two count tests also keep a +
            // 1 and b + 1 inside the arrays.
            if (lines.isArray() && !lines.empty() && a + 1 < sourceCount && b + 1 < targetCount &&
                RhumbNm(PositionOf(sourceWps[a + 1]), PositionOf(targetWps[b + 1])) < kSameWaypointNm)
                wb["index_lines"] = lines;
            break;
        }
    }
    target["routes"][0] = route;
    return true;
}

// Fills the records and bounds as it goes, so a false return can leave them half written;
// JsonToRoute passes local variables and uses them only on success.
bool RouteRecordsOfDocument(const Json::Value& document, int32_t id, uint32_t time, int16_t safetyDepthSetting,
                            objects::StoredRouteRecords& records, ce::GeoPoint& southWest, ce::GeoPoint& northEast,
                            std::string& error)
{
    std::string why;
    if (!ValidateRouteDocument(document, why)) {
        error = "Error in route to save: " + why;
        return false;
    }
    const Json::Value& route = document["routes"][0];
    const Json::Value& wps = route["waypoints"];
    if (wps.size() < 2) {
        error = "Cannot save a route with less than 2 waypoints.";
        return false;
    }
    if (wps.size() > Json::ArrayIndex(kStoredRouteMaxWaypoints)) {
        error = core::TooManyWaypointsText(wps.size());
        return false;
    }
    const int count = int(wps.size());
    const uint16_t defaultRadius = Rounded<uint16_t>(Number(route["std_radius_of_turn"]), 100);
    const int16_t defaultLimit = Rounded<int16_t>(Number(route["std_deviation"]), 100);
    const int16_t defaultSpeed = Rounded<int16_t>(Number(route["std_speed"]), 10);

    records = {};
    objects::IdRecord& header = records.header;
    header.kind = objects::kKindRoute;
    header.id = id;
    header.time = time;
    header.type = objects::kStoredRouteType;
    win::StoreFixedText(header.text, sizeof header.text, StripRouteId(route["route_name"].asString()));
    for (int i = 0; i < count; ++i) {
        const Json::Value& wp = wps[Json::ArrayIndex(i)];
        const bool first = i == 0;
        const ce::GeoPoint at = PositionOf(wp);
        if (first) {
            southWest = northEast = at;
        } else {
            southWest = {std::min(southWest.lon, at.lon), std::min(southWest.lat, at.lat)};
            northEast = {std::max(northEast.lon, at.lon), std::max(northEast.lat, at.lat)};
        }
        objects::StoredRoutePoint p;
        objects::PointRecord& point = p.point;
        point.lat = StoredLatitude(wp["latitude"].asDouble());
        point.lon = StoredLongitude(wp["longitude"].asDouble());
        point.time = time;
        // The first point doubles as the holder of the route defaults: depth is the radius, mark
        // the limit, alarmValue the speed and course the safety depth. In later points depth is
        // the waypoint's own radius, and mark and alarmValue describe its alarm.
        if (first) {
            header.lat1 = point.lat;
            header.lon1 = point.lon;
            point.depth = defaultRadius;
            point.mark = defaultLimit;
            point.alarmValue = defaultSpeed;
            point.course =
                route["safety_depth"].isNull() ? safetyDepthSetting : Whole<int16_t>(route["safety_depth"]);
        } else {
            const uint16_t radius = Rounded<uint16_t>(Number(wp["radius_of_turn"]), 100);
            // 0 stands for the route default: with a default of 50, a radius of 0.5 is stored as 0
            // and one of 0.3 as 30. Limit and speed below follow the same rule.
            point.depth = radius == defaultRadius ? 0 : radius;
            point.mark = Whole<int16_t>(wp["wp_alarm_type"]);
            point.alarmValue = Whole<int16_t>(wp["wp_alarm_value"]);
        }
        const int16_t limit = Rounded<int16_t>(LimitNm(wp), 100);
        point.speed = limit == defaultLimit ? 0 : limit;
        const uint16_t speed = Rounded<uint16_t>(Number(wp["planned_speed"]), 10);
        point.windSpeed = speed == uint16_t(defaultSpeed) ? 0 : speed;
        const bool last = i + 1 == count;
        // A leg becomes a great circle just when rhumbline is explicitly false and the leg is long
        // enough; a missing member leaves the field alone. The test for the last waypoint must
        // come before the access to i + 1.
        if (wp["rhumbline"].isBool() && !wp["rhumbline"].asBool() && !last &&
            RhumbNm(at, PositionOf(wps[Json::ArrayIndex(i + 1)])) > kGreatCircleLegAboveNm)
            point.windDirection = kGreatCircleLeg;
        point.temperature = Whole<int16_t>(wp["stop_duration"]);
        point.depthScale = Whole<int16_t>(wp["safety_flags"]);
        if (!WaypointText(route, wp, first, p.text, error)) return false;
        records.points.push_back(std::move(p));
        AddIndexLines(wp["index_lines"], i, records.indexLines);
    }
    return true;
}

}  // namespace korvan::routeexchange
