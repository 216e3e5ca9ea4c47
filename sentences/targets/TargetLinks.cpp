#include "sentences/targets/TargetLinks.h"

#include <ctime>

namespace korvan::sentences {

TargetInputsState TargetInputs{};

namespace {
NoProgramForTargets noProgram;
TargetLinks* connected = nullptr;
}  // namespace

uint32_t NoProgramForTargets::Now() const { return static_cast<uint32_t>(std::time(nullptr)); }

TargetLinks& ConnectedTargetLinks() { return connected ? *connected : noProgram; }

void ConnectTargetLinks(TargetLinks* links) { connected = links; }

bool TargetLinksConnected() { return connected != nullptr; }

}  // namespace korvan::sentences
