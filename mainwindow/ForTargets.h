#pragma once
// What the program gives the target store, the AIS decoder and the radar target parsers from
// above them: the alert manager's alerts (AIS vessel watch, lost AtoN and locating device) and
// the PC clock. The chart view, the object store's AIS and Info files, the AIS text message
// store and the target window are not built yet: their neutral side stands in on purpose, so
// positions have no screen point, nothing is stored or shown, and no target is selected.

#include "sentences/targets/NeutralTargetLinks.h"

namespace korvan::mainwindow {

class ProgramForTargets final : public sentences::NeutralTargetLinks {
public:
    void RaiseAlert(int32_t instanceKey, AlertType type, const std::string& text) override;
    void RectifyAlert(int32_t instanceKey, AlertType type) override;
};

}  // namespace korvan::mainwindow
