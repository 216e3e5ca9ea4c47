/*
 * Flattens a route into one byte string, so that comparing two strings compares two routes.
 * RouteContent appends the fields in a fixed order, numbers as raw bytes through Put and texts
 * through PutText, and PutWaypoint does the same for a waypoint. Fields go in singly, so padding
 * between struct members stays out of the comparison.
 */
#include "objects/routes/RouteContent.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace korvan::objects {

namespace {

template <class T>
void Put(std::string& out, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// A text with its length, so that neighbouring texts cannot run into each other.
void PutText(std::string& out, const std::string& text)
{
    // Without the length, the texts AB and C would give the same bytes as A and BC.
    Put(out, text.size());
    out += text;
}

void PutWaypoint(std::string& out, const core::WP_typ& wp)
{
    Put(out, wp.lon);
    Put(out, wp.lat);
    Put(out, wp.legSpeed);
    Put(out, wp.xtd);
    Put(out, wp.turnRadius);
    Put(out, wp.stayMinutes);
    Put(out, wp.alarmType);
    Put(out, wp.alarmValue);
    Put(out, wp.legGeometry);
    Put(out, wp.id);
    Put(out, wp.number);
    PutText(out, wp.remarks);
}

}  // namespace

std::string RouteContent(const core::R_typ& route)
{
    std::string out;
    Put(out, route.routeId);
    // strnlen stops at the array's end when there is no terminator, and bytes left behind a
    // terminator make no difference.
    PutText(out, std::string(route.name, strnlen(route.name, sizeof route.name)));
    PutText(out, std::string(route.name2, strnlen(route.name2, sizeof route.name2)));
    Put(out, route.defaultSpeed);
    Put(out, route.defaultXtd);
    Put(out, route.defaultRadius);
    for (const std::string* text : {&route.routeFrom, &route.routeTo, &route.routeOwner, &route.routeTags,
                                    &route.routePassword, &route.alternatives})
        PutText(out, *text);
    // Clamped before it is written, so the number matches the waypoints that follow.
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    Put(out, count);
    for (int i = 0; i < count; ++i) PutWaypoint(out, route.waypoints[i]);
    const int extras = std::clamp<int>(route.extraCount, 0, core::kRouteSlots - core::kRouteExtraFirstSlot);
    Put(out, extras);
    for (int i = 0; i < extras; ++i) PutWaypoint(out, route.waypoints[core::kRouteExtraFirstSlot + i]);
    return out;
}

}  // namespace korvan::objects
