#include "targets/TargetSelection.h"

namespace korvan::targets {

int32_t SelectedTarget = -1;
int32_t SelectedAssociated = -1;
int32_t SelectedAisPartner = -1;

void ResetTargetSelection() { SelectedTarget = SelectedAssociated = SelectedAisPartner = -1; }

}  // namespace korvan::targets
