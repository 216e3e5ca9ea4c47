/*
 * Holds a link flag, initially false, and the retry delay steps.
 */
#include "routeexchange/rtz450/RouteTransferLink.h"

namespace korvan::routeexchange {

bool RouteTransferLinkUp = false;

// Nine attempts still give shortestSeconds, 10 a minute, 20 an hour, 30 a day.
int RetryDelaySeconds(int attempts, int shortestSeconds) {
    if (attempts > 29) return 86400;
    if (attempts > 19) return 3600;
    if (attempts > 9) return 60;
    return shortestSeconds;
}

}  // namespace korvan::routeexchange
