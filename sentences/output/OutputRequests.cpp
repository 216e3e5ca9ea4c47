/*
 * Hands small pieces of work from the main thread to the output cycle. Flags and countdowns are
 * independent atomics, while the AIS request sits behind a mutex because its fields must change
 * together.
 */
#include "sentences/output/OutputRequests.h"

namespace korvan::sentences {
namespace {

std::mutex aisRequestLock;
AisIdentificationRequest aisRequest;

}  // namespace

std::atomic<bool> BnwasOutputPending{false};
std::atomic<bool> NrmRequestPending{false};
std::atomic<int32_t> RouteResendCountdown{0};
std::atomic<int32_t> RouteChangeCountdown{0};

void CountDownSecond(std::atomic<int32_t>& countdown) {
    int32_t value = countdown.load();
    // A failed exchange reloads the value: when the cycle has stored 60 meanwhile, the loop writes
    // 59, and a stored -1 ends it.
    while (value > 0 && !countdown.compare_exchange_weak(value, value - 1)) {
    }
}

void SetAisIdentificationRequest(const AisIdentificationRequest& request) {
    std::lock_guard lock(aisRequestLock);
    aisRequest = request;
}

AisIdentificationRequest TakeAisIdentificationRequest() {
    std::lock_guard lock(aisRequestLock);
    AisIdentificationRequest taken = aisRequest;
    aisRequest = {};
    return taken;
}

void ResetOutputRequests() {
    BnwasOutputPending = false;
    NrmRequestPending = false;
    RouteResendCountdown = 0;
    RouteChangeCountdown = 0;
    SetAisIdentificationRequest({});
}

}  // namespace korvan::sentences
