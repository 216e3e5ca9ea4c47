#pragma once
// The program-wide state of the route transfer that other parts of the program read: whether
// the link to the other chart station is up (both sockets and the capture input open and the
// route query sent), which decides whether changed or activated routes are sent to it.

namespace korvan::routeexchange {

extern bool RouteTransferLinkUp;

// The waiting times of the route transfer's opening attempts after `attempts` failed ones: 1
// second (`shortestSeconds`), after ten failures 60 seconds, after twenty an hour, after thirty
// a day.
int RetryDelaySeconds(int attempts, int shortestSeconds);

// Receive timer ticks (200 ms) until the other station counts as lost after a heartbeat that
// announced `intervalSeconds`: twice the interval and 10 seconds more.
inline int HeartbeatTimeoutTicks(int intervalSeconds) { return intervalSeconds * 10 + 50; }

}  // namespace korvan::routeexchange
