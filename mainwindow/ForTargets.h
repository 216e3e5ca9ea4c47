#pragma once
// What the program gives the target store, the AIS decoder and the radar target parsers from
// above them: the alert manager's alerts (AIS vessel watch, lost AtoN and locating device) and
// the PC clock, and the main window's chart view for the targets' screen points. The object
// store's AIS and Info files, the AIS text message store and the target window are not built
// yet: their neutral side stands in on purpose, so nothing is stored or shown, and no target is
// selected.

#include "sentences/targets/NeutralTargetLinks.h"

namespace korvan::mainwindow {

class TForm1;

class ProgramForTargets final : public sentences::NeutralTargetLinks {
public:
    explicit ProgramForTargets(const TForm1& form) : form_(form) {}
    // The point on the main window's chart view; 0, 0 before the view is made.
    sentences::TargetScreenPoint GeoToScreen(const ce::GeoPoint& position) const override;
    void RaiseAlert(int32_t instanceKey, AlertType type, const std::string& text) override;
    void RectifyAlert(int32_t instanceKey, AlertType type) override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
