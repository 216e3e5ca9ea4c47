#pragma once
// The program's side of the autopilot input for what the main window does not have: the
// autopilot mode panel (pnApMode), the Track and Heading buttons and the curved EBL. The
// autopilot panel and the EMRI link answer for themselves (AutopilotControlsOfWindow), which
// passes the rest here; connected by the composition root on purpose.

#include <string>

#include "sentences/autopilotinput/AutopilotInput.h"

namespace korvan::mainwindow {

// Start-up finished, no heading or track request counting, no
// route monitored, no windows; the EMRI link takes nothing and refuses nothing.
class NoAutopilotControls final : public sentences::ProgramForAutopilotInput {
public:
    bool StartupFinished() const override { return true; }
    void SetModePanelText(const std::string&) override {}
    void SetModePanelColours(sentences::ApPanelColours) override {}
    void EnableTrackButton(bool) override {}
    void EnableHeadingButton(bool) override {}
    void PressHeadingButton() override {}
    int HeadingRequestCountdown() const override { return -1; }
    int TrackRequestCountdown() const override { return 0; }
    bool RouteMonitoringActive() const override { return false; }
    bool PrimaryRouteActive() const override { return false; }
    bool TurnInProgress() const override { return false; }
    void AdvanceTrackConfirmation() override {}
    void UpdateWheelOverDistance(bool, int) override {}

    bool ApWindowShowing() const override { return false; }
    void ShowApWindow(bool) override {}
    bool ApCourseChangePending() const override { return false; }
    void ShowApSetCourse(float) override {}
    bool ApSliderIdle() const override { return false; }
    void MoveApRateSlider(int) override {}

    bool CeblOwnShipMode() const override { return false; }
    bool CeblUseActive() const override { return false; }
    float CeblCourse() const override { return 0.0f; }
    float CeblTurn() const override { return 0.0f; }
    void CeblUpdateOwnShip(float, float) override {}
    void SetCeblCourseTenths(int) override {}
    void SetCeblTurnHundredths(int) override {}

    bool EmriEnabled() const override { return false; }
    void EmriParsePessa(const std::string&) override {}
    bool EmriParsePessd(const std::string&) override { return true; }
};

}  // namespace korvan::mainwindow
