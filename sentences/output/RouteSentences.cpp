/*
 * Formats the monitored route as NMEA sentences and sends them to the masked ports and, for some,
 * to the radar socket. RouteSentencesStep sends RMB and APB on each call, but the waypoint list
 * and radar route only when RouteResendCountdown is 0 and no turn is in progress, and then sets it
 * to 60. TemporaryAndClearedRouteStep handles route 65535 without alternatives and the cleared
 * route 0, marking the latter as sent with -1. Route data comes from the cycle's copy; the
 * countdowns are shared with the main thread and may change meanwhile.
 */
#include "sentences/output/RouteSentences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "outside/chartengine/geo/Units.h"
#include "sentences/output/OutputRequests.h"

namespace korvan::sentences {
namespace {

double Lat(const OutputWaypoint& wp) { return ce::geo::nrm2deg(wp.position.lat); }
double Lon(const OutputWaypoint& wp) { return ce::geo::nrm2deg(wp.position.lon); }

const OutputWaypoint& Slot(const OutputRoute& r, int i) {
    // An index outside the list gives a zeroed waypoint, so callers need no range check of their
    // own.
    static const OutputWaypoint none{};
    return i >= 0 && i < int(r.waypoints.size()) ? r.waypoints[std::size_t(i)] : none;
}

double LegSpeedKnots(const OutputRoute& r, int i) {
    // Index -1 comes from a to-waypoint of 0, which has no leg before it; like a stored 0 it
    // selects the route default. A stored 125 gives 12.5 kn.
    const int v = i >= 0 ? Slot(r, i).legSpeed : 0;
    return (v != 0 ? v : r.defaultSpeed) * 0.1;
}
double XtdNm(const OutputRoute& r, int i) {
    const int v = i >= 0 ? Slot(r, i).xtd : 0;
    return (v != 0 ? v : r.defaultXtd) * 0.01;
}
double TurnRadiusNm(const OutputRoute& r, int i) {
    const int v = i >= 0 ? Slot(r, i).turnRadius : 0;
    return (v != 0 ? v : r.defaultRadius) * 0.01;
}

// "ddmm.mmm,H" of a waypoint, with the hemisphere of the stored value (above 0: N or E).
std::string WaypointPositionFields(const OutputWaypoint& wp) {
    return DegMinFields(Lat(wp), false) + (wp.position.lat > 0 ? ",N," : ",S,") + DegMinFields(Lon(wp), true) +
           (wp.position.lon > 0 ? ",E" : ",W");
}

std::string CrossTrackText(const OutputRoute& r) {
    // No leg leads to waypoint 0, so there is no deviation to report.
    if (r.current <= 0) return "0.000,R";
    char text[40];
    std::snprintf(text, sizeof text, "%5.3f,%s", std::fabs(r.crossTrackErrorNm), r.crossTrackErrorNm < 0 ? "L" : "R");
    return text;
}

// The socket lives on the main thread, which sends only while it is connected; the pause between
// separate datagrams is kept here whatever its state, the output thread not knowing it.
void SendRadar(const OutputSettings& s, std::string_view text) {
    if (OutputLinks* links = OutputLinksFor("SendRadar"))
        links->SendToRadarRouteSocket(RadarRouteDatagram(s.routeToRadarPort, text));
    if (s.routeToRadarPort != 15003) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void TrackButtonRule(const OutputSettings& s, const OutputRoute& r) {
    if (RouteChangeCountdown.load() != 0) return;
    const char mode = r.autopilotModeLetter;
    auto modeIn = [mode](std::string_view letters) { return letters.find(mode) != std::string_view::npos; };
    OutputLinks* links = OutputLinksFor("TrackButtonRule");
    if (!links) return;
    if (r.turnInProgress) {
        links->SetTrackButtonEnabled(false);
    } else if (((s.tcApType == 0 || s.tcApType == 2) && !modeIn("VTHED-")) || (s.tcApType == 3 && !modeIn("TNS-"))) {
        // Letters in the list leave the button unchanged rather than disabling it. For type 3, H
        // enables it and T does not; '-' is the letter's start value.
        links->SetTrackButtonEnabled(true);
    }
}

void RadarRoute(CycleContext& cycle) {
    const OutputSettings& s = cycle.state.settings;
    const OutputRoute& r = cycle.state.route;
    // From the waypoint before the to-waypoint; at the route's start (to-waypoint 0) from slot 0, as
    // the route list starts.
    const int base = std::max(r.current - 1, 0);
    std::string group;
    // Six rows go out whatever the route's length. With to-waypoint index 3 and 5 waypoints, base
    // is 2: rows 1 to 3 carry waypoints 3 to 5, the last marked L, and rows 4 to 6 are blank with
    // V.
    for (int seq = 1; seq <= 6; ++seq) {
        const int i = base + seq - 1;
        std::string sentence;
        if (i < r.count) {
            const OutputWaypoint& wp = Slot(r, i);
            // Unless radarXteFix is set, the limit comes from the slot before, whose leg leads to
            // this waypoint; for slot 0 that is index -1 and the route default.
            const double xtd = XtdNm(r, s.radarXteFix ? i : i - 1);
            const char mark = (i + 1 == r.count || seq == 6) ? 'L' : 'A';
            AppendSentence(sentence, "$PAESW,%s,%d,%d,%.2f,%.2f,%c", WaypointPositionFields(wp).c_str(), i + 1, seq,
                           TurnRadiusNm(r, i), xtd, mark);
        } else {
            AppendSentence(sentence, "$PAESW,,,,,,%d,,,V", seq);
        }
        if (s.radarRouteSingleUdp) {
            group += sentence;
        } else {
            SendToMaskedPorts(s, kXmitRoute, sentence);
            SendRadar(s, sentence);
        }
    }
    if (s.radarRouteSingleUdp) {
        SendToMaskedPorts(s, kXmitRoute, group);
        SendRadar(s, group);
    }
}

}  // namespace

std::string DegMinFields(double degrees, bool longitude) {
    // -5.5 as a longitude gives whole -5 and minutes 30, so 00530.000; the sign is dropped and the
    // caller adds the hemisphere.
    int whole = static_cast<int>(degrees);  // toward zero
    double minutes = std::fabs(degrees - whole) * 60.0;
    whole = std::abs(whole);
    // Such minutes could print as 60.000: 10.999995 has 59.9997 and becomes 1100.000 instead of
    // 1060.000.
    if (minutes > 59.9994) {
        minutes = 0.0;
        ++whole;
    }
    char text[24];
    std::snprintf(text, sizeof text, longitude ? "%03d%06.3f" : "%02d%06.3f", whole, minutes);
    return text;
}

std::string RadarRouteDatagram(int routeToRadarPort, std::string_view text) {
    if (routeToRadarPort == 15003) return std::string(text);
    std::string datagram(8, '\0');
    datagram.append(text);
    return datagram;
}

bool RouteOutputDue(const OutputState& state) {
    const OutputRoute& r = state.route;
    // A pending track request lets the output start before monitoring does, but just for type 3.
    return r.routeId != 0 && r.state == 1 && !r.changedFlag && r.RouteStartCountdown == 0 &&
           (r.monitoringActive || (r.trackRequestCountdown > 0 && state.settings.tcApType == 3));
}

void RouteSentencesStep(CycleContext& cycle, const std::function<void()>& autopilotStep) {
    const OutputSettings& s = cycle.state.settings;
    const OutputRoute& r = cycle.state.route;
    const int cur = r.current;
    const std::string xte = CrossTrackText(r);

    // RMB
    const OutputWaypoint& to = Slot(r, cur);
    const double lat = Lat(to), lon = Lon(to);
    // The set course replaces the bearing in RMB while the panel shows; APB below keeps the
    // bearing.
    const double bearing = r.autopilotPanelVisible ? r.autopilotSetCourseDeg : r.bearingToWaypointDeg;
    const bool arrived = r.arrivalCircleEntered || r.perpendicularPassed;
    cycle.OutputText.clear();
    AppendSentence(cycle.OutputText, "$EIRMB,%c,%s,%d,%d,%s,%c,%s,%c,%.2f,%.1f,%.1f,%s,A", cycle.dataStatus, xte.c_str(), cur,
                   cur + 1, DegMinFields(lat, false).c_str(), lat < 0 ? 'S' : 'N', DegMinFields(lon, true).c_str(),
                   lon < 0 ? 'W' : 'E', r.distanceToWaypointNm, bearing, LegSpeedKnots(r, cur - 1), arrived ? "A" : "V");
    SendToMaskedPorts(s, kXmitRmb, cycle.OutputText);

    TrackButtonRule(s, r);
    // The last two counts also fall here, besides the timer. This comes after the button rule,
    // which in this cycle still sees the old value. The exchange keeps a value stored meanwhile
    // from being overwritten.
    int change = RouteChangeCountdown.load();
    while ((change == 1 || change == 2) && !RouteChangeCountdown.compare_exchange_weak(change, change - 1)) {
    }

    // APB
    double legCourse = cur > 0 ? Slot(r, cur - 1).legCourse : 0.0;
    // A course of 359.97 would print as 360.0; it goes out as 000.0.
    if (legCourse > 359.9) legCourse = 0.0;
    cycle.OutputText.clear();
    AppendSentence(cycle.OutputText, "$EIAPB,%c,A,%s,N,%c,%c,%05.1f,T,%d,%05.1f,T,,", cycle.dataStatus, xte.c_str(),
                   r.arrivalCircleEntered ? 'A' : 'V', r.perpendicularPassed ? 'A' : 'V', legCourse, cur + 1,
                   r.bearingToWaypointDeg);
    SendToMaskedPorts(s, kXmitApb, cycle.OutputText);

    // Runs before the resend check, so it is not tied to the route list's schedule.
    if (autopilotStep) autopilotStep();

    // Route list and radar route, never during a turn.
    if (RouteResendCountdown.load() != 0 || r.turnInProgress) return;
    // Set before the list is built, so that a 0 stored during the sends survives and brings
    // another list.
    RouteResendCountdown = 60;
    cycle.OutputText.clear();
    std::string numbers;
    // Ten slots from the one before the to-waypoint; at the route's start (to-waypoint 0) the
    // slot before it does not exist, so nine.
    for (int i = cur - 1; i < cur + 9 && i < r.count; ++i) {
        if (i < 0) continue;
        AppendSentence(cycle.OutputText, "$EIWPL,%s,%d", WaypointPositionFields(Slot(r, i)).c_str(), i + 1);
        numbers += std::to_string(i + 1) + ",";
    }
    AppendSentence(cycle.OutputText, "$EIRTE,1,1,w,Rt,%s", numbers.c_str());
    SendToMaskedPorts(s, kXmitRoute, cycle.OutputText);
    // Such a route reaches the radar as PAESC from TemporaryAndClearedRouteStep instead.
    if (!(r.routeId == 65535 && r.alternativesEmpty)) RadarRoute(cycle);
}

void TemporaryAndClearedRouteStep(CycleContext& cycle) {
    const OutputSettings& s = cycle.state.settings;
    const OutputRoute& r = cycle.state.route;
    // State 3 sends on each call, without waiting for the countdown.
    if (r.routeId == 65535 && r.alternativesEmpty && (RouteResendCountdown.load() == 0 || r.state == 3)) {
        cycle.OutputText.clear();
        AppendSentence(cycle.OutputText, "$PAESC,%s,%.1f,%.2f,%.2f,%.1f,L", cycle.state.navigation.primaryPositionText.c_str(),
                       Slot(r, 0).legCourse, TurnRadiusNm(r, 1), Slot(r, 0).legDistance, Slot(r, 1).legCourse);
        SendToMaskedPorts(s, kXmitRoute, cycle.OutputText);
        SendRadar(s, cycle.OutputText);
    }
    if (RouteResendCountdown.load() >= 0 && !r.turnInProgress && r.routeId == 0) {
        // CountDownSecond leaves -1 alone, so the clearing is sent once until another value is
        // stored.
        RouteResendCountdown = -1;
        cycle.OutputText.clear();
        AppendSentence(cycle.OutputText, "$EIRTE,1,1,w,,");
        SendToMaskedPorts(s, kXmitRoute, cycle.OutputText);
        // Blanks the same six rows that RadarRoute fills, each in its own datagram.
        for (int seq = 1; seq <= 6; ++seq) {
            cycle.OutputText.clear();
            AppendSentence(cycle.OutputText, "$PAESW,,,,,,%d,,,V", seq);
            SendToMaskedPorts(s, kXmitRoute, cycle.OutputText);
            SendRadar(s, cycle.OutputText);
        }
        cycle.OutputText.clear();
        AppendSentence(cycle.OutputText, "$PAESC,,,,,,,,,N");
        SendToMaskedPorts(s, kXmitRoute, cycle.OutputText);
        SendRadar(s, cycle.OutputText);
    }
}

}  // namespace korvan::sentences
