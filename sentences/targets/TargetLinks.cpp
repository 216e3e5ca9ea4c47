/*
 * Holds one borrowed pointer to the connected links; until it is set, the getter reports the
 * missing need and throws, so no caller gets a reference made from null.
 */
#include "sentences/targets/TargetLinks.h"

#include <stdexcept>

#include "core/MissingNeed.h"

namespace korvan::sentences {

TargetInputsState TargetInputs{};

namespace {
TargetLinks* connected = nullptr;
}  // namespace

TargetLinks& ConnectedTargetLinks() {
    if (connected == nullptr) {
        core::LogMissingNeed("the target store", "the target links", "the sentence layer");
        throw std::logic_error("the target links are not connected");
    }
    return *connected;
}

void ConnectTargetLinks(TargetLinks* links) { connected = links; }

bool TargetLinksConnected() { return connected != nullptr; }

}  // namespace korvan::sentences
