#pragma once
// The AIS target list as the main window holds it: the window made once at start-up over the
// main window's target displays, chart view and target window; a right press on either AIS
// button (`TForm1::AisBtnMouseDown`) and the keypad's list key show or hide it, the ten-second
// tick refreshes it while it is visible.

#include <memory>

#include "navtools/aislist/AisListNeeds.h"

namespace korvan::navtools {
class TAisListDlg;
}

namespace korvan::mainwindow {

class TForm1;

class WindowForAisList final : public navtools::MainWindowForAisList {
public:
    explicit WindowForAisList(TForm1& form) : form_(form) {}
    bool AisTargetsShown() const override;
    bool RadarTargetsShown(int radar) const override;
    bool TargetShownOnChart(int32_t slot) const override;
    void RegisterOperatorActivity() override;
    int MainWindowHeight() const override;
    bool MainViewExists() const override;
    bool MainViewShows(const ce::GeoPoint& point) const override;
    void CentreMainViewAndStopAutoMovement(const ce::GeoPoint& point) override;
    void SelectAndShowTarget(int32_t slot) override;

private:
    TForm1& form_;
};

class AisTargetList {
public:
    explicit AisTargetList(TForm1& form);
    ~AisTargetList();
    AisTargetList(const AisTargetList&) = delete;
    AisTargetList& operator=(const AisTargetList&) = delete;

    // The window is made and its right-press buttons hooked.
    bool Connected() const;
    navtools::TAisListDlg* Dialog() const { return dialog_.get(); }

    // Shows the hidden window, hides the shown one.
    void Toggle();
    // The ten-second step: the visible window's refresh.
    void TenSecondRefresh();

private:
    WindowForAisList window_;
    std::unique_ptr<navtools::TAisListDlg> dialog_;
    int hookedButtons_ = 0;
};

}  // namespace korvan::mainwindow
