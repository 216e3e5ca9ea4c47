// The two routes the controller reports, assembled from their header and waypoint sentences.

#include <exception>
#include <string>
#include <vector>

#include "navtools/acr/BrunvollData.h"
#include "navtools/acr/BrunvollFields.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"
#include "sentences/validation/EquipmentSentence.h"

namespace korvan::navtools {
namespace {

constexpr std::size_t kHeaderDataFields = 6;
constexpr std::size_t kWaypointDataFields = 10;

// A buffer of another route id or count starts again empty.
void StartBufferFor(BrunvollRoute& route, int routeId, int count)
{
    if (route.routeId == routeId && route.waypointCount == count) return;
    route.routeId = routeId;
    route.waypointCount = count;
    route.records.assign(std::size_t(count), BrunvollWP{});
    route.headerReceived = false;
}

}  // namespace

// $PBRVDP / $PBRVPP: count, number (1..count), route id, A|V shown, legs (count - 1), A|V.
bool BrunvollData::ParseRouteHeader(bool routeP, std::string_view sentence)
{
    return brunvoll::Guarded("ParseRouteHeader", [&] { return ReadRouteHeader(routeP, sentence); });
}

bool BrunvollData::ParseWaypoint(bool routeP, std::string_view sentence)
{
    return brunvoll::Guarded("ParseWaypoint", [&] { return ReadWaypoint(routeP, sentence); });
}

bool BrunvollData::ReadRouteHeader(bool routeP, std::string_view sentence)
{
    const std::vector<std::string> f = sentences::EquipmentSentenceFields(sentence);
    if (f.size() < kHeaderDataFields + 1) return false;
    int count = 0, number = 0, routeId = 0;
    long legs = 0;
    char shown = 0, status = 0;
    if (!brunvoll::TwoDigits(f[1], 1, 99, count) || !brunvoll::TwoDigits(f[2], 1, count, number) ||
        !brunvoll::TwoDigits(f[3], 0, 99, routeId) || !brunvoll::OneOf(f[4], "AV", shown) ||
        !brunvoll::Digits(f[5], legs) || legs != count - 1 || !brunvoll::OneOf(f[6], "AV", status))
        return false;
    BrunvollRoute& route = RouteOf(routeP);
    StartBufferFor(route, routeId, count);
    route.headerReceived = true;
    route.headerShown = shown == 'A';
    CheckComplete(route);
    return true;
}

// $PBRVDW / $PBRVPW: count, number k, route id, ddmm.m, N|S, dddmm.m, E|W, radius (m), course
// change (degrees), L|R.
bool BrunvollData::ReadWaypoint(bool routeP, std::string_view sentence)
{
    const std::vector<std::string> f = sentences::EquipmentSentenceFields(sentence);
    if (f.size() < kWaypointDataFields + 1) return false;
    int count = 0, number = 0, routeId = 0;
    double lat = 0.0, lon = 0.0, radius = 0.0, change = 0.0;
    char ns = 0, ew = 0, side = 0;
    if (!brunvoll::TwoDigits(f[1], 1, 99, count) || !brunvoll::TwoDigits(f[2], 1, count, number) ||
        !brunvoll::TwoDigits(f[3], 0, 99, routeId) || !brunvoll::DegreesMinutes(f[4], 2, 89, lat) ||
        !brunvoll::OneOf(f[5], "NS", ns) || !brunvoll::DegreesMinutes(f[6], 3, 179, lon) ||
        !brunvoll::OneOf(f[7], "EW", ew) || !brunvoll::UnsignedDecimal(f[8], radius) ||
        !brunvoll::UnsignedDecimal(f[9], change) || !(f[10].empty() || brunvoll::OneOf(f[10], "LR", side)))
        return false;
    BrunvollRoute& route = RouteOf(routeP);
    StartBufferFor(route, routeId, count);
    BrunvollWP wp;
    wp.valid = true;
    wp.position = {ce::geo::deg2nrm(ew == 'W' ? -lon : lon), ce::geo::deg2nrm(ns == 'S' ? -lat : lat)};
    wp.turnRadiusM = radius;
    wp.courseChangeDeg = change;
    wp.courseChangeGiven = !f[9].empty();
    wp.leftTurn = side == 'L';
    route.records[std::size_t(number - 1)] = wp;
    CheckComplete(route);
    return true;
}

void BrunvollData::CheckComplete(BrunvollRoute& route)
{
    if (!route.headerReceived) return;
    if (route.waypointCount > 1)
        for (const BrunvollWP& wp : route.records)
            if (!wp.valid) return;
    route.routeId = -1;
    const bool firstShown = route.routeAge < 0;
    route.routeAge = kBrunvollAgeSeconds;
    route.shown = route.headerShown;
    ComputeTurns(route.records);
    route.shownRecords = route.records;
    TraceRoute(route.shownRecords, route.shownTrack);
    if (firstShown && window_ != nullptr) window_->RepaintOverlay();
}

}  // namespace korvan::navtools
