#include "sentences/targets/TargetLinks.h"

#include <ctime>

namespace korvan::sentences {

TargetInputsState TargetInputs{};

namespace {
TargetLinks defaultLinks;
TargetLinks* registered = nullptr;
}  // namespace

uint32_t TargetLinks::Now() const { return static_cast<uint32_t>(std::time(nullptr)); }

TargetLinks& GetTargetLinks() { return registered ? *registered : defaultLinks; }

void SetTargetLinks(TargetLinks* links) { registered = links; }

}  // namespace korvan::sentences
