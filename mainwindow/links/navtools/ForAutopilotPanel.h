#pragma once
// The autopilot in the program: the autopilot panel's commands go to the autopilot port as
// track-control sentences, and the autopilot input answers from the main window: the
// track-control panel (pnApMode, btnApTrack, btnApHdg), the track and heading requests, the route
// monitor, the wheel-over distance, the autopilot panel, the curved EBL in its autopilot mode and
// the EMRI link, enabled when [Setup] tc_ap_type is 4.

#include <memory>
#include <optional>

#include "mainwindow/autopilot/TAPForm.h"
#include "navtools/emri/EmriManager.h"
#include "sentences/autopilotinput/AutopilotInput.h"

namespace korvan::mainwindow {

class TForm1;

class ApPanelOfWindow final : public autopilot::ProgramForApPanel {
public:
    explicit ApPanelOfWindow(TForm1& form) : form_(form) {}
    void SendToAutopilot(const autopilot::ApSend& command) override;
    void LayoutPanels() override;
    void RegisterOperatorActivity() override;
    int DayNightMode() const override;
    void ShowDragOutline(std::optional<QRect> globalRect) override;

private:
    TForm1& form_;
};

class AutopilotControlsOfWindow final : public sentences::ProgramForAutopilotInput {
public:
    // The EMRI link is the program's while these controls exist; pnApMode follows the colour
    // scheme.
    AutopilotControlsOfWindow(TForm1& form, autopilot::TAPForm& panel);
    ~AutopilotControlsOfWindow() override;

    // The track-control panel and requests.
    bool StartupFinished() const override;
    void SetModePanelText(const std::string& text) override;
    void SetModePanelColours(sentences::ApPanelColours colours) override;
    void EnableTrackButton(bool on) override;
    void EnableHeadingButton(bool on) override;
    void PressHeadingButton() override;  // as the program, not the operator
    // Below 0 while no heading request waits.
    int HeadingRequestCountdown() const override;
    int TrackRequestCountdown() const override;
    bool RouteMonitoringActive() const override;
    bool PrimaryRouteActive() const override;
    bool TurnInProgress() const override;  // the monitored route's wheel-over line is passed
    // The track-confirmation counter: 1 after the operator's track request, 2 once the
    // autopilot confirmed track mode.
    void AdvanceTrackConfirmation() override;
    // [MenuSetup] wol_dist: in track mode from the autopilot's distance to its wheel-over point,
    // otherwise udWheelover's; a change redraws the wheel-over marks.
    void UpdateWheelOverDistance(bool trackMode, int distanceMetres) override;

    // The autopilot panel.
    bool ApWindowShowing() const override;
    void ShowApWindow(bool show) override;
    bool ApCourseChangePending() const override;
    void ShowApSetCourse(float course) override;
    bool ApSliderIdle() const override;
    void MoveApRateSlider(int rate) override;

    // The curved EBL: shown and in its autopilot mode, it takes the autopilot's course and turn
    // radius, and udCEBLcrs and udCEBLturn show them.
    bool CeblOwnShipMode() const override;
    bool CeblUseActive() const override;
    float CeblCourse() const override;
    float CeblTurn() const override;
    void CeblUpdateOwnShip(float courseDeg, float turnNm) override;
    void SetCeblCourseTenths(int tenths) override;
    void SetCeblTurnHundredths(int hundredths) override;

    bool EmriEnabled() const override { return emri_.enabled; }
    void EmriParsePessa(const std::string& sentence) override { emri_.ParsePESSA(sentence); }
    bool EmriParsePessd(const std::string& sentence) override { return emri_.ParsePESSD(sentence); }

private:
    TForm1& form_;
    autopilot::TAPForm& panel_;
    navtools::EmriManager emri_;
    int colourListener_ = -1;
};

}  // namespace korvan::mainwindow
