/*
 * Builds the read-only texts for a picked object from values passed in, without touching the
 * store. The caption comes from the pick's header and the route's state; the description puts a
 * length line first, where there is one, and then the lines chosen by the object's kind. Header
 * fields are scaled integers whose meaning changes with the kind, so the helpers apply their own
 * factors. The functions keep no state between calls.
 */
#include "objects/info/ObjectDescription.h"

#include <cmath>
#include <ctime>

#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {

namespace {


// Slots below this are shown as waypoints, the rest as critical points. It is also taken off a
// critical point's number to count from 1.
constexpr int kFirstCriticalSlot = 500;
constexpr int16_t kRouteWholeMiles = 30;
constexpr double kKmPerNm = 1.852;
constexpr double kPi = 3.1416;  // as the area texts have always used

using core::FormatText;

// "lat  lon" of a store position (1/600000 degree).
std::string StorePosition(int32_t lat, int32_t lon)
{
    return core::FormatLatLon(lat, false) + "  " + core::FormatLatLon(lon, true);
}

std::string ChartPosition(const ce::GeoPoint& p)
{
    const auto units = [](int32_t nrm) { return int32_t(std::trunc(ce::geo::nrm2deg(nrm) * core::kLatLonUnitsPerDegree)); };
    return StorePosition(units(p.lat), units(p.lon));
}

std::string DateTimeLine(const char* lead, uint32_t time)
{
    LocalStamp t;
    if (!LocalStampOf(time, t)) return {};
    return FormatText("%sDate: %02d/%02d-%4d    Time: %02d:%02d\r\n", lead, t.day, t.month, t.year, t.hour, t.minute);
}

// Zero counts as not measured for temperature and wind, though a wind speed or direction alone
// shows both. Depth has a flag because the caller decides from the raw stored value.
std::string SensorLines(double depthM, double tempC, double windMs, double windDirDeg, bool depthShown)
{
    std::string out;
    if (depthShown) out += FormatText(" Depth:  %.1f m  ", depthM);
    if (tempC != 0) out += FormatText(" Temp:  %.1f \u00B0C ", tempC);
    if (windMs != 0 || windDirDeg != 0) out += FormatText("\r\n Wind:  %.1f m/s   %03.0f \u00B0 ", windMs, windDirDeg);
    return out;
}

const core::WP_typ* RouteSlot(const ObjectDescriptionInput& in, int slot)
{
    if (!in.route || slot < 0 || slot >= core::kRouteSlots) return nullptr;
    return &in.route->waypoints[size_t(slot)];
}

std::string LengthLine(const ObjectDescriptionInput& in, int slot)
{
    const IdRecord& h = in.pick.header;
    if (h.kind < kKindTrack || h.kind > kKindLine || (h.kind == kKindRoute && slot >= kFirstCriticalSlot)) return {};
    if (h.kind == kKindRoute && in.route && in.route->joinOnLoad != 0) {
        // A route joined on load is the one in the record, not the stored one.
        double nm = 0;
        // The last waypoint has no leg after it and is left out: with count 3, slots 0 and 1 are
        // summed.
        for (int i = 0; i + 1 < in.route->count && i < core::kRouteMaxWaypoints; ++i)
            nm += in.route->waypoints[size_t(i)].turnArc + in.route->waypoints[size_t(i)].legStraight;
        return FormatText("Length: %.1f Nm.  %d points\r\n", nm, int(in.route->count));
    }
    if (in.currentTrack) return FormatText(" Length: %.1f NM  %d points\r\n", in.currentTrackNm, in.currentTrackPoints);
    // Routes of this type keep whole miles, other headers tenths: a stored 125 reads as 125 NM
    // here and 12.5 NM below.
    if (h.kind == kKindRoute && h.type == kRouteWholeMiles)
        return FormatText(" Length: %d NM  %d points\r\n", int(h.length), int(h.count));
    return FormatText(" Length: %.1f NM  %d points\r\n", h.length * 0.1, int(h.count));
}

std::string TrackPointLines(const ObjectDescriptionInput& in)
{
    std::string out = FormatText(" Point: %d", in.pick.waypoint + 1);
    if (!in.trackPoint) return out;
    const PointRecord& p = *in.trackPoint;
    out += DateTimeLine("        ", p.time);
    if (p.windSpeed == 0 && p.windDirection == 0) out += StorePosition(p.lat, p.lon) + "\r\n";
    out += FormatText(" Course:  %05.1f \u00B0   Speed:  %.1f kn\r\n", p.course * 0.1, p.speed * 0.1);
    // depthScale picks the unit of the stored depth: 1250 is 125.0 m when it is set and 12.5 m
    // when it is zero.
    const double depth = p.depthScale != 0 ? p.depth * 0.1 : p.depth * 0.01;
    out += SensorLines(depth, p.temperature * 0.01, p.windSpeed * 0.01, p.windDirection * 0.1, p.depth != 0);
    return out;
}

std::string RouteLines(const ObjectDescriptionInput& in, int slot)
{
    const core::WP_typ* wp = RouteSlot(in, slot);
    if (!wp) return {};
    // In a critical-point slot turnRadius carries the point's number, so 501 is shown as Cp 1.
    std::string out = slot < kFirstCriticalSlot ? FormatText(" Wp %d: ", slot + 1)
                                                : FormatText(" Cp %d: ", int(wp->turnRadius) - kFirstCriticalSlot);
    out += ChartPosition({wp->lon, wp->lat});
    if (wp->legDistance > 0) {
        // The opposite course is kept below 360: 350 gives 530 and then 170.
        const double back = std::fmod(wp->legCourse + 180.0, 360.0);
        out += FormatText("\r\n Course: %05.1f \u00B0  (%05.1f \u00B0)", wp->legCourse, back);
        out += FormatText("   Dist.: %.1f Nm.\r\n", wp->legDistance);
        // Zero means the waypoint has no lane width of its own, so the route's default is shown.
        // Both are in hundredths of a mile.
        if (wp->xtd != 0) out += FormatText(" Lane: %.2f Nm.", wp->xtd * 0.01);
        else out += FormatText(" Lane: %.2f Nm. (std)", in.route->defaultXtd * 0.01);
    }
    return out;
}

std::string SymbolLines(const IdRecord& h)
{
    std::string out;
    // For symbols count is compared as a code, not shown as a number of points. Code 51 has no
    // time line for types 6 and 7.
    const bool timed = h.count == 50 || h.count == 54 || h.count == 55 || (h.count == 51 && h.type != 6 && h.type != 7);
    if (timed) out += DateTimeLine(" ", h.time);
    out += StorePosition(h.lat1, h.lon1);
    // Equal latitudes in the header select hundredths of a metre, different ones tenths: 1250
    // reads as 12.5 m or 125.0 m.
    if (h.length != 0) out += FormatText(" Depth: %.1f m\r\n", h.lat1 == h.lat2 ? h.length * 0.01 : h.length * 0.1);
    return out;
}

std::string ShapeLines(const IdRecord& h)
{
    const auto chart = [](int32_t lat, int32_t lon) {
        return ce::GeoPoint{ce::geo::deg2nrm(lon / double(core::kLatLonUnitsPerDegree)),
                            ce::geo::latDeg2nrm(lat / double(core::kLatLonUnitsPerDegree))};
    };
    double d = 0, a = 0;
    // d is the distance between the header's two positions in nautical miles, a its bearing in
    // radians. It serves as a circle's radius and a rectangle's diagonal.
    ce::geo::InvPosComputation(chart(h.lat1, h.lon1), chart(h.lat2, h.lon2), &d, &a);
    const double km2 = kKmPerNm * kKmPerNm;
    switch (h.kind) {
    case kKindCircle:
        return FormatText(" Rad.: %.2f Nm (%.2f km.)\r\n", d, d * kKmPerNm) +
               FormatText(" Area: %.2f Nm (%.2f km.)", d * d * kPi, d * d * kPi * km2);
    case kKindRectangle: {
        // The absolute values keep both sides positive whichever way the diagonal runs. With d 5
        // and a sine of 0.6 the sides are 3 and 4, the area 12.
        const double w = std::abs(std::sin(a) * d), ht = std::abs(std::cos(a) * d);
        return FormatText(" W-E: %.2f Nm (%.2f km.)\r\n", w, w * kKmPerNm) +
               FormatText(" N-S:  %.2f Nm (%.2f km.)\r\n", ht, ht * kKmPerNm) +
               FormatText(" Area: %.2f Nm (%.2f km.)\r\n", w * ht, w * ht * km2);
    }
    default: {
        // For this kind length holds a bearing in tenths of a degree: 1234 is shown as 123.4, with
        // 303.4 as its reverse.
        const double bearing = h.length * 0.1;
        return FormatText(" Bearing: %05.1f \u00B0  (%05.1f \u00B0)\r\n Time:", bearing, std::fmod(bearing + 180.0, 360.0));
    }
    }
}

const char* KindWord(int16_t kind)
{
    switch (kind) {
    case kKindTrack: return "PAST TRACK";
    case kKindRoute: return "ROUTE";
    case kKindLine: return "LINE";
    case kKindSymbol: return "SYMBOL";
    case kKindCircle: return "ZONE";
    case kKindRectangle: return "FIELD";
    case kKindReceived8: return "POSITION LINE";
    default: return "";
    }
}

}  // namespace

bool LocalStampOf(uint32_t time, LocalStamp& out)
{
    const std::time_t t = std::time_t(time);
    std::tm parts{};
    if (localtime_r(&t, &parts) == nullptr) return false;
    // tm counts months from 0 and years from 1900. When the conversion fails, out is left as it
    // was.
    out = {parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_hour, parts.tm_min};
    return true;
}

int ShownRouteSlot(const ObjectPick& pick, bool storedForward)
{
    const int slot = pick.waypoint;
    // Slot 503 becomes 504, for example; the last slot has no next one and stays.
    if (pick.header.kind == kKindRoute && slot >= kFirstCriticalSlot && !storedForward && slot + 1 < core::kRouteSlots)
        return slot + 1;
    return slot;
}

std::string ObjectInfoCaption(const ObjectDescriptionInput& in)
{
    const IdRecord& h = in.pick.header;
    const int slot = in.pick.waypoint;
    std::string out = h.kind > kKindRoute ? "Mariner object: " : "";
    out += KindWord(h.kind);
    if (h.kind == kKindRoute) {
        out += !in.pick.storedPoint ? " LEG" : slot < kFirstCriticalSlot ? " WP" : " Critical Point";
        // An extended route is not also marked (retour); critical points and empty routes get
        // neither mark.
        if (in.route && in.route->count != 0 && slot < kFirstCriticalSlot) {
            if (in.route->joinOnLoad != 0) out += " (extended)";
            else if (!in.storedForward) out += " (retour)";
        }
    }
    out += FormatText("  (id: %ld)", long(h.id));
    LocalStamp t;
    if (LocalStampOf(h.time, t)) out += FormatText("  %02d / %02d - %d  %02d:%02d", t.day, t.month, t.year, t.hour, t.minute);
    if (in.locked) out += " (locked)";
    return out;
}

std::string ObjectInfoDescription(const ObjectDescriptionInput& in)
{
    const IdRecord& h = in.pick.header;
    const int slot = in.pick.waypoint;
    std::string out = LengthLine(in, slot);
    switch (h.kind) {
    case kKindTrack: out += TrackPointLines(in); break;
    case kKindRoute: out += RouteLines(in, slot); break;
    case kKindSymbol: out += SymbolLines(h); break;
    case kKindCircle:
    case kKindRectangle:
    case kKindReceived8: out += ShapeLines(h); break;
    default: break;
    }
    return out;
}

// The values arrive in the units shown, so nothing is scaled. Sensor values of zero are left out,
// while position, course and speed are always given.
std::string OwnTrackPointDescription(const OwnTrackPointInfo& p)
{
    std::string out = FormatText(" Point: %d", p.index + 1);
    if (p.time != 0) out += DateTimeLine("        ", p.time);
    out += ChartPosition(p.position) + "\r\n";
    out += FormatText(" Course:  %05.1f \u00B0   Speed:  %.1f kn\r\n", p.courseDeg, p.speedKn);
    if (p.depthM > 0) out += FormatText(" Depth:  %.1f m  ", p.depthM);
    if (p.waterTempC != 0) out += FormatText(" Temp:  %.1f \u00B0C", p.waterTempC);
    if (p.windMs != 0 || p.windDirDeg != 0) out += FormatText("\r\n Wind:  %.1f m/s   %03.0f \u00B0 ", p.windMs, p.windDirDeg);
    return out;
}

}  // namespace korvan::objects
