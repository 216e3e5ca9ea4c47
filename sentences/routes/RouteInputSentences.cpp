/*
 * Turns WPL and RTE sentences into a route and passes station route transfers to the main window.
 * Positions go straight into the slots of PrimaryRoute, while an RTE leaves its identifiers in
 * receivedRouteIds and starts routeBuildCountdown. RouteBuildSecondTick has to run once a second;
 * at 0 it calls BuildRouteFromRte, which copies the named slots of ActiveRoute to its front,
 * computes the legs and raises RouteChangedFlag. WPL and RTE store nothing unless
 * PrimaryRoute.state is 0.
 */
#include "sentences/routes/RouteInputSentences.h"

#include <memory>

#include "core/helpers/Geometry.h"
#include "core/route/RouteHelpers.h"
#include "sentences/SentenceLayerNeeds.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::sentences {

std::array<int32_t, 10> receivedRouteIds{};
int32_t routeBuildCountdown = 0;
int32_t RouteChangedFlag = 0;

namespace {

constexpr int kRouteTimeoutSeconds = 10;
constexpr int kRouteBuildDelaySeconds = 5;

bool ValidWaypointNumber(int n) { return n >= 1 && n <= 499; }

// The leading digits of a waypoint identifier as a number; -1 when it does not begin with one.
int LeadingNumber(std::string_view text) {
    // Six digits at most keep the value within 999999, so a long identifier cannot overflow the
    // int; "9ABC" gives 9.
    int value = 0, digits = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9' || digits >= 6) break;
        value = value * 10 + (ch - '0');
        ++digits;
    }
    return digits > 0 ? value : -1;
}

bool RouteInput(const DecodeContext& c) {
    if (!SlotPortIs(kSlotRoute, c.channel, c.queue)) return false;
    // Refreshed before the state test, so a sender still counts as alive while its route is
    // refused because one is in use.
    SetSensorTimeout(kTimeoutRoute, kRouteTimeoutSeconds);
    return core::PrimaryRoute.state == 0;
}

void OnWpl(DecodeContext& c, const SentenceFields& f) {
    if (!RouteInput(c)) return;
    ParsedCoordinate latitude, longitude;
    // The 2 here and the 3 below are the degree digits: "5830.000" is 58 degrees 30 minutes,
    // "01020.000" is 10 degrees 20 minutes.
    if (!ParseCoordinate(f.Text(1), 2, f.Letter(2), latitude)) return;
    if (!ParseCoordinate(f.Text(3), 3, f.Letter(4), longitude)) return;
    if (longitude.hemisphere != 'E' && longitude.hemisphere != 'W') return;
    if (latitude.hemisphere != 'N' && latitude.hemisphere != 'S') return;
    const int n = LeadingNumber(f.Text(5));
    if (ValidWaypointNumber(n)) StoreRouteWaypointPosition(n, latitude, longitude);
}

void OnRte(DecodeContext& c, const SentenceFields& f) {
    if (!RouteInput(c)) return;
    // Zeroed first, so a list shorter than ten ends in 0, which the build takes as its end.
    receivedRouteIds.fill(0);
    for (int i = 0; i < 10; ++i) {
        int id = 0;
        if (!f.Integer(5 + i, id)) break;
        receivedRouteIds[static_cast<size_t>(i)] = id;
    }
    routeBuildCountdown = kRouteBuildDelaySeconds;
}

void OnRouteTransfer(DecodeContext& c, const SentenceFields&) {
    MainWindowForSentences* window = MainWindowFor("OnRouteTransfer");
    if (window == nullptr) return;
    window->DecodeRouteSentences(std::string(c.line));
    window->RouteSentenceReceived();
}

}  // namespace


bool StoreRouteWaypointPosition(int n, const ParsedCoordinate& latitude, const ParsedCoordinate& longitude) {
    if (!ValidWaypointNumber(n)) return false;
    double lat = latitude.degrees + latitude.minutes / 60.0;
    // Tested before the sign is applied, so one range serves both hemispheres; written as a
    // negated "inside" test, it turns away NaN too.
    if (!(lat >= 0.0 && lat <= 85.0)) return false;  // a position on the equator is a position
    double lon = longitude.degrees + longitude.minutes / 60.0;
    if (!(lon >= 0.0 && lon <= 180.0)) return false;
    if (longitude.hemisphere == 'W') lon = -lon;
    if (latitude.hemisphere == 'S') lat = -lat;
    core::WP_typ& slot = core::PrimaryRoute.waypoints[n];
    slot.lat = ce::geo::deg2nrm(lat);
    slot.lon = ce::geo::deg2nrm(lon);
    return true;
}

void BuildRouteFromRte() {
    core::R_typ& route = *core::ActiveRoute;
    // The build copies slots onto slots 0..9, which may be named themselves: copy from a
    // snapshot of the route as it stood before.
    const auto before = std::make_unique<core::R_typ>(route);
    // An empty list still runs to the end: the count stays 0, the names are cleared and the flag
    // is set.
    route.count = 0;
    route.extraCount = 0;
    for (int i = 0; i < 10; ++i) {
        const int n = receivedRouteIds[static_cast<size_t>(i)];
        if (!ValidWaypointNumber(n)) break;
        ++route.count;
        core::WP_typ& slot = route.waypoints[i];
        slot = before->waypoints[n];
        // A leg is kept in the waypoint it starts from, so it can be computed only once the next
        // position has been copied.
        if (i > 0) {
            core::WP_typ& previous = route.waypoints[i - 1];
            core::RhumbLineDistBrg(previous.legDistance, previous.legCourse, ce::GeoPoint{previous.lon, previous.lat},
                                   ce::GeoPoint{slot.lon, slot.lat});
        }
        slot.legSpeed = 0;
        slot.xtd = 0;
        slot.turnRadius = 0;
        slot.stayMinutes = 0;
        slot.pendingFlag = 1;
    }
    for (int i = 0; i < 10; ++i) core::ComputeWaypointTurn(i);
    core::UpdateRouteFlag(&route);
    for (int i = 0; i < 10; ++i) core::ComputeRouteLeg(i);
    route.defaultSpeed = core::SettingsBlock.wp_spd_std;
    route.defaultXtd = core::SettingsBlock.wp_index_std;
    route.defaultRadius = core::SettingsBlock.wp_turn_std;
    // The rebuilt primary route is no longer the route library's.
    if (&route == &core::PrimaryRoute && !route.alternatives.empty())
        if (MainWindowForSentences* window = MainWindowFor("BuildRouteFromRte")) window->DropLibraryRoute();
    route.routeId = core::kRouteIdSkipsBearingTest;
    route.routeFrom.clear();
    route.routeTo.clear();
    route.routeOwner.clear();
    route.routeTags.clear();
    route.routePassword.clear();
    // Cleared after the library check above, which reads it to decide whether DropLibraryRoute is
    // called.
    route.alternatives.clear();
    RouteChangedFlag = 1;
}

void RouteBuildSecondTick() {
    if (routeBuildCountdown <= 0) return;
    // The cancelled build does not resume when the state returns to 0; it takes another RTE to
    // start the count again.
    if (core::PrimaryRoute.state > 0) {
        routeBuildCountdown = 0;
        return;
    }
    if (--routeBuildCountdown == 0) BuildRouteFromRte();
}

void RegisterRouteSentenceHandlers() {
    RegisterSentenceHandler(kWPL, OnWpl);
    RegisterSentenceHandler(kRTE, OnRte);
    RegisterSentenceHandler(kPZRVRoute, OnRouteTransfer);
}

}  // namespace korvan::sentences
