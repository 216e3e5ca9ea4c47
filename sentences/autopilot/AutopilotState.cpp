#include "sentences/autopilot/AutopilotState.h"

#include <mutex>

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

void PublishAutopilotState(AutopilotState state) {
    auto next = std::make_shared<const AutopilotState>(std::move(state));
    std::lock_guard lock(stateLock);
    Holder() = std::move(next);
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
        source = controllerSource;
    }
    return source ? source() : std::nullopt;
}

}  // namespace korvan::sentences
