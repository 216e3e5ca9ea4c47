/*
 * Holds the current autopilot state behind a shared pointer, and the callback that supplies the
 * route controller's sentences. Publishing fills an object from the pool and then swaps the
 * pointer; readers copy the pointer, not the state. Each of the two has its own mutex.
 */
#include "sentences/autopilot/AutopilotState.h"

#include <mutex>

#include "sentences/SnapshotPool.h"

namespace korvan::sentences {
namespace {

std::mutex stateLock;
std::shared_ptr<const AutopilotState>& Holder() {
    static std::shared_ptr<const AutopilotState> state = std::make_shared<const AutopilotState>();
    return state;
}

std::mutex sourceLock;
std::function<std::optional<std::string>()> controllerSource;

}  // namespace

static SnapshotPool<AutopilotState> statePool;

void PublishAutopilotState(const AutopilotState& state) {
    // Only the main thread replaces the current state, so it may read it without the lock.
    const std::shared_ptr<AutopilotState> next = statePool.Take(Holder().get());
    *next = state;
    // The state is copied before locking, so readers wait only for a pointer assignment.
    std::lock_guard lock(stateLock);
    Holder() = next;
}

std::shared_ptr<const AutopilotState> CurrentAutopilotState() {
    std::lock_guard lock(stateLock);
    return Holder();
}

void SetRouteControllerSentenceSource(std::function<std::optional<std::string>()> source) {
    std::lock_guard lock(sourceLock);
    controllerSource = std::move(source);
}

std::optional<std::string> NextRouteControllerSentence() {
    std::function<std::optional<std::string>()> source;
    {
        std::lock_guard lock(sourceLock);
        // Copied under the lock but called after it, so a slow source, or one that installs
        // another source, does not block on sourceLock.
        source = controllerSource;
    }
    return source ? source() : std::nullopt;
}

}  // namespace korvan::sentences
