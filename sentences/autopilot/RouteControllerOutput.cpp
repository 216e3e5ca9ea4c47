/*
 * Builds the writes of one output cycle for the route controller. For type 5, a followed route
 * gives the waypoint list when the countdown has run out, and then the cross-track error;
 * otherwise an empty route and an invalid error go out. The countdown is shared through an atomic,
 * and this code only restarts it.
 */
#include "sentences/autopilot/RouteControllerOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "outside/chartengine/geo/Units.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/AutopilotRoute.h"
#include "sentences/output/RouteSentences.h"

namespace korvan::sentences {

std::atomic<int32_t> RouteControllerSendCountdown{-1};

namespace {

constexpr int kWaypointsPerRte = 15;
constexpr int32_t kRouteResendSeconds = 30;

std::string WplSentence(const OutputWaypoint& wp, int number) {
    const auto& p = wp.position;
    return WithNmeaChecksum("$EIWPL," + DegMinFields(ce::geo::nrm2deg(p.lat), false) + (p.lat > 0 ? ",N," : ",S,") +
                            DegMinFields(ce::geo::nrm2deg(p.lon), true) + (p.lon > 0 ? ",E," : ",W,") +
                            std::to_string(number));
}

// The waypoints go out first, numbered from 1, because the RTE sentences refer to them by these
// numbers. With 32 waypoints, (32 + 14) / 15 gives 3 RTE sentences, and the last one lists 31 and
// 32. An empty route adds nothing.
void AppendRouteList(const OutputRoute& route, std::vector<std::string>& out) {
    // The smaller value bounds the index, in case count is larger than the stored list.
    const int count = std::min<int>(route.count, int(route.waypoints.size()));
    for (int i = 0; i < count; ++i) out.push_back(WplSentence(route.waypoints[std::size_t(i)], i + 1));
    const int sentences = (count + kWaypointsPerRte - 1) / kWaypointsPerRte;
    for (int k = 1; k <= sentences; ++k) {
        std::string text = "$EIRTE," + std::to_string(sentences) + "," + std::to_string(k) + ",c,Rt";
        for (int n = (k - 1) * kWaypointsPerRte + 1; n <= std::min(k * kWaypointsPerRte, count); ++n)
            text += "," + std::to_string(n);
        out.push_back(WithNmeaChecksum(text));
    }
}

}  // namespace

int RouteControllerType(int sensorId25) {
    static constexpr struct { int id, type; } kTypes[] = {{51, 1}, {52, 2}, {53, 3}, {55, 4}, {57, 5}};
    for (const auto& t : kTypes)
        if (t.id == sensorId25) return t.type;
    return 0;
}

std::vector<std::string> RouteControllerSentences(const RouteControllerInputs& in,
                                                  std::atomic<int32_t>& sendCountdown,
                                                  const std::optional<std::string>& nextSentence) {
    std::vector<std::string> out;
    if (!in.inUse) return out;
    if (in.controllerType == 5) {
        if (!in.routePresent || !in.routeMonitored || !in.route) {
            // Both sentences are joined into one element, so they go out in a single write.
            out.push_back(WithNmeaChecksum("$EIRTE,1,1,c,") + WithNmeaChecksum("$EIXTE,V,A,,R,N,A"));
        } else {
            // Both -1 and 0 count as due, so the first followed route after the start is sent at
            // once.
            if (sendCountdown.load() <= 0) {
                sendCountdown.store(kRouteResendSeconds);
                AppendRouteList(*in.route, out);
            }
            out.push_back(WithNmeaChecksum("$EIXTE,A,A," + CrossTrackNmText(*in.route) + ",N,A"));
        }
    }
    // Independent of the controller type, and placed after the type-5 output.
    if (nextSentence) out.push_back(WithNmeaChecksum(*nextSentence));
    return out;
}

}  // namespace korvan::sentences
