#pragma once
// Output to the separate route controller on the port of sensor slot 25: for the type-5
// controller the route as WPL and RTE (when it becomes present and monitored, then about every
// 30 s), the cross-track error every cycle, or an empty route and an invalid XTE when no route
// is monitored; for every type the controller's own next sentence.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sentences/output/OutputState.h"

namespace korvan::sentences {

// Controller type from sensor_id_25: 51→1, 52→2, 53→3, 55→4, 57→5, else 0.
int RouteControllerType(int sensorId25);

struct RouteControllerInputs {
    bool inUse = false;
    int controllerType = 0;
    bool routePresent = false;    // route totals of the main window
    bool routeMonitored = false;
    const OutputRoute* route = nullptr;
};

// Seconds until the type-5 route list goes out again: -1 at start, set to 30 here when sent,
// counted down once a second by the main window while >= 0.
extern std::atomic<int32_t> RouteControllerSendCountdown;

// The writes of one cycle in order (each with checksum and CR LF; one element is one write).
// `nextSentence` is the controller's own next sentence without checksum, if any.
std::vector<std::string> RouteControllerSentences(const RouteControllerInputs& in,
                                                  std::atomic<int32_t>& sendCountdown,
                                                  const std::optional<std::string>& nextSentence);

}  // namespace korvan::sentences
