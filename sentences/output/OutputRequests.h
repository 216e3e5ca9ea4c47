#pragma once
// Requests and countdowns that the main thread raises or counts and the periodic output cycle
// consumes: atomics, so both threads may touch them.

#include <atomic>
#include <cstdint>
#include <mutex>

namespace korvan::sentences {

// The cycle must send the bridge-watch (EVE) and emergency-call output.
extern std::atomic<bool> BnwasOutputPending;
// A "$EICRQ,NRM" request to the NAVTEX receiver is due.
extern std::atomic<bool> NrmRequestPending;
// Seconds until the route list goes out again: 0 now, -1 the cleared route was sent. The main
// window's 1-s timer counts it down; route monitoring sets it to 0.
extern std::atomic<int32_t> RouteResendCountdown;
// Short countdown after a route swap, delete, undo or waypoint change.
extern std::atomic<int32_t> RouteChangeCountdown;

// One second off one of the countdowns above (the main window's 1-s timer): above 0 it goes down
// by one; 0 and below stay. Safe against the output cycle setting it meanwhile.
void CountDownSecond(std::atomic<int32_t>& countdown);

// An AIS identification request from a $POLOP query.
struct AisIdentificationRequest {
    int aisIdRequestChannel = -1;  // the input channel 0..18 of the query, -1 none
    double bearingDeg = 0;  // true
    int number = 0;         // two-digit request number
};
void SetAisIdentificationRequest(const AisIdentificationRequest& request);
// Takes the pending request and leaves none.
AisIdentificationRequest TakeAisIdentificationRequest();

// Resets all of the above to their start values (tests, restart of the cycle).
void ResetOutputRequests();

}  // namespace korvan::sentences
