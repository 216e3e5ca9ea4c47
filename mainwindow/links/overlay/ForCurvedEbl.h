#pragma once
// What the curved EBL layer reads of the main window: its curved EBL, own ship, and the turn of
// the monitored route that gives the lead distance to the wheel-over point.

#include "overlay/navtools/CurvedEblLayer.h"

namespace korvan::mainwindow {

class TForm1;
class MainWindowForOverlay;

class MainWindowForCurvedEbl final : public overlay::ProgramForCurvedEbl {
public:
    MainWindowForCurvedEbl(TForm1& form, const MainWindowForOverlay& overlay) : form_(form), overlay_(overlay) {}
    overlay::CEBLManager& CurvedEbl() override;
    // The program keeps no flag of input in the last second: own ship counts as current while
    // its position or course sensor has not timed out, or in replay.
    bool OwnShipCurrent() const override;
    double CourseOverGround() const override;
    double Heading() const override;
    overlay::CurvedEblLeadInput LeadInput() const override;

private:
    TForm1& form_;
    const MainWindowForOverlay& overlay_;
};

}  // namespace korvan::mainwindow
