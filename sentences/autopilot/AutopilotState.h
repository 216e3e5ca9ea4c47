#pragma once
// What the autopilot and route controller output reads beyond the output state: route
// monitoring's steering values, the main window's countdowns, the alert manager's stop flags,
// the autopilot's last reports and the route controller's totals. The main thread publishes
// one consistent copy per tick; the output thread takes the whole copy.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sentences/autopilot/AutopilotSteering.h"

namespace korvan::sentences {

struct AutopilotState : AutopilotTickValues {
    std::string certificationCode;  // the NP5500 certification code
    ce::GeoPoint ownPosition{};     // normalised units

    // Route controller on the port of sensor slot 25.
    bool routeControllerInUse = false;
    int routeControllerType = 0;  // RouteControllerType(sensor_id_25)
    bool routePresent = false;
    bool routeMonitored = false;
};

// Main thread: makes `state` the current one.
void PublishAutopilotState(const AutopilotState& state);
// Any thread: the current state (never null; a default one before the first publication).
std::shared_ptr<const AutopilotState> CurrentAutopilotState();

// The route controller's next own sentence (without checksum), or none: wired to the
// controller's manager. Empty: none.
void SetRouteControllerSentenceSource(std::function<std::optional<std::string>()> source);
std::optional<std::string> NextRouteControllerSentence();

}  // namespace korvan::sentences
