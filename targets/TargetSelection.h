#pragma once
// The target selection shared by the target window, the chart painting and the windows that
// select targets: slot indexes into the target table, -1 none. Selecting a target anywhere
// means setting SelectedTarget and calling TArpaDlg::ShowTarget. Main thread only.

#include <cstdint>

namespace korvan::targets {

// The slot shown in the target window (0..2000); kept when the window hides.
extern int32_t SelectedTarget;
// The selected slot when it is the drawn member of its association; -1 when not associated.
extern int32_t SelectedAssociated;
// For a selected radar target with a heading: the AIS member of its association.
extern int32_t SelectedAisPartner;

void ResetTargetSelection();

}  // namespace korvan::targets
