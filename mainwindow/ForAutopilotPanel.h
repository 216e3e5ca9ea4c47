#pragma once
// The autopilot panel in the program: its commands go to the autopilot port as track-control
// sentences, and the autopilot input shows, hides and feeds it. The EMRI autopilot's reports go
// to the program's EMRI link, enabled when [Setup] tc_ap_type is 4. The mode panel, the track and
// heading buttons and the curved EBL are not built: their answers stay the neutral ones of
// NoAutopilotControls.

#include <memory>

#include "mainwindow/NoAutopilotControls.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "navtools/emri/EmriManager.h"

namespace korvan::mainwindow {

class TForm1;

class ApPanelOfWindow final : public autopilot::ProgramForApPanel {
public:
    explicit ApPanelOfWindow(TForm1& form) : form_(form) {}
    void SendToAutopilot(const autopilot::ApSend& command) override;
    void LayoutPanels() override;
    void RegisterOperatorActivity() override;
    int DayNightMode() const override;

private:
    TForm1& form_;
};

class AutopilotControlsOfWindow final : public sentences::ProgramForAutopilotInput {
public:
    // `trackConfirmation`: the main window's track-confirmation counter (1 after the operator's
    // track request, 2 once the autopilot confirmed track mode).
    // The EMRI link is the program's while these controls exist.
    AutopilotControlsOfWindow(NoAutopilotControls& rest, autopilot::TAPForm& panel, int& trackConfirmation);
    ~AutopilotControlsOfWindow() override;

    bool StartupFinished() const override { return rest_.StartupFinished(); }
    void SetModePanelText(const std::string& text) override { rest_.SetModePanelText(text); }
    void SetModePanelColours(sentences::ApPanelColours colours) override { rest_.SetModePanelColours(colours); }
    void EnableTrackButton(bool on) override { rest_.EnableTrackButton(on); }
    void EnableHeadingButton(bool on) override { rest_.EnableHeadingButton(on); }
    void PressHeadingButton() override { rest_.PressHeadingButton(); }
    int HeadingRequestCountdown() const override { return rest_.HeadingRequestCountdown(); }
    int TrackRequestCountdown() const override { return rest_.TrackRequestCountdown(); }
    bool RouteMonitoringActive() const override { return rest_.RouteMonitoringActive(); }
    bool PrimaryRouteActive() const override { return rest_.PrimaryRouteActive(); }
    bool TurnInProgress() const override { return rest_.TurnInProgress(); }
    void AdvanceTrackConfirmation() override
    {
        if (trackConfirmation_ == 1) trackConfirmation_ = 2;
    }
    void UpdateWheelOverDistance(bool on, int metres) override { rest_.UpdateWheelOverDistance(on, metres); }

    // The autopilot panel.
    bool ApWindowShowing() const override;
    void ShowApWindow(bool show) override;
    bool ApCourseChangePending() const override;
    void ShowApSetCourse(float course) override;
    bool ApSliderIdle() const override;
    void MoveApRateSlider(int rate) override;

    bool CeblOwnShipMode() const override { return rest_.CeblOwnShipMode(); }
    bool CeblUseActive() const override { return rest_.CeblUseActive(); }
    float CeblCourse() const override { return rest_.CeblCourse(); }
    float CeblTurn() const override { return rest_.CeblTurn(); }
    void CeblUpdateOwnShip(float course, float turn) override { rest_.CeblUpdateOwnShip(course, turn); }
    void SetCeblCourseTenths(int tenths) override { rest_.SetCeblCourseTenths(tenths); }
    void SetCeblTurnHundredths(int hundredths) override { rest_.SetCeblTurnHundredths(hundredths); }

    bool EmriEnabled() const override { return emri_.enabled; }
    void EmriParsePessa(const std::string& sentence) override { emri_.ParsePESSA(sentence); }
    bool EmriParsePessd(const std::string& sentence) override { return emri_.ParsePESSD(sentence); }

private:
    NoAutopilotControls& rest_;
    autopilot::TAPForm& panel_;
    int& trackConfirmation_;
    navtools::EmriManager emri_;
};

}  // namespace korvan::mainwindow
