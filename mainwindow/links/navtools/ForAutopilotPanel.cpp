/*
 * Joins the autopilot panel and the autopilot input to the main window. Commands travel outward
 * from the panel: a set course or rate is remembered in the shared sentence state and then sent on
 * to the autopilot. In the other direction, the input code queries and updates the form's buttons,
 * request counters, wheel-over setting, panel and curved EBL through the controls object. That
 * object also registers its EMRI link and a colour listener for the whole program, and withdraws
 * both when destroyed.
 */
#include "mainwindow/links/navtools/ForAutopilotPanel.h"

#include <QPushButton>

#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/navtools/PanelDragOutline.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/trackcontrol/TrackControlPanel.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/trackcontrol/AutopilotSend.h"
#include "mainwindow/trackcontrol/AutopilotWheelOver.h"
#include "overlay/navtools/CEBLManager.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "routemonitor/RouteMonitor.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

void ApPanelOfWindow::SendToAutopilot(const autopilot::ApSend& command)
{
    // What the panel sent is the set course or rate the autopilot is held to from now on.
    if (command.command == autopilot::ApCommand::SetCourse) sentences::AutopilotSetCourse = command.value;
    // Only set-course and set-rate commands leave a remembered value; any other command is just
    // sent.
    if (command.command == autopilot::ApCommand::SetRateOfTurn) sentences::AutopilotSetRate = command.value;
    trackcontrol::SendToAutopilot({int(command.command), ' ', command.value});
}

void ApPanelOfWindow::ShowDragOutline(std::optional<QRect> globalRect) { ShowPanelDragOutlineAt(form_, globalRect); }

void ApPanelOfWindow::LayoutPanels() { form_.LayoutPanels(); }
void ApPanelOfWindow::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }
int ApPanelOfWindow::DayNightMode() const { return core::CurrentColours().scheme; }

AutopilotControlsOfWindow::AutopilotControlsOfWindow(TForm1& form, autopilot::TAPForm& panel)
    : form_(form), panel_(panel)
{
    // Made after the start-up settings load, which marks the EMRI interface for tc_ap_type 4.
    emri_.enabled = core::IniGlobals.EmriInterfaceActive;
    // The program-wide pointer refers to a member of this object, so it must not outlast it; the
    // destructor takes it back.
    navtools::SetTheEmriManager(&emri_);
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) {
        // Repaints from the last known autopilot state, so a colour change does not have to wait
        // for the next call from the autopilot input.
        PaintApMode(form_, sentences::ApPanelColours(sentences::AutopilotPanelState));
        panel_.update();  // its paint takes the skin of the new mode
    });
}

AutopilotControlsOfWindow::~AutopilotControlsOfWindow()
{
    // The listener captures this object, so it has to be gone before the members are destroyed.
    core::RemoveColourSchemeListener(colourListener_);
    // Cleared only while it still points at this link, so a manager registered later by someone
    // else stays in place.
    if (navtools::TheEmriManager() == &emri_) navtools::SetTheEmriManager(nullptr);
}

// The track-control panel and requests

bool AutopilotControlsOfWindow::StartupFinished() const { return core::StartupComplete; }
void AutopilotControlsOfWindow::SetModePanelText(const std::string& text)
{
    form_.pnApMode->SetCaption(QString::fromStdString(text));
}
void AutopilotControlsOfWindow::SetModePanelColours(sentences::ApPanelColours colours) { PaintApMode(form_, colours); }
void AutopilotControlsOfWindow::EnableTrackButton(bool on) { form_.btnApTrack->setEnabled(on); }
void AutopilotControlsOfWindow::EnableHeadingButton(bool on) { form_.btnApHdg->setEnabled(on); }
void AutopilotControlsOfWindow::PressHeadingButton() { form_.btnApHdgClick(nullptr); }

int AutopilotControlsOfWindow::HeadingRequestCountdown() const
{
    const int left = form_.TrackRequests.headingCountdown;
    // A counter that has run out is reported as -1, never as 0: 3 stays 3, while 0 becomes -1.
    return left > 0 ? left : -1;
}

int AutopilotControlsOfWindow::TrackRequestCountdown() const { return form_.TrackRequests.trackCountdown; }
bool AutopilotControlsOfWindow::RouteMonitoringActive() const { return core::RouteMonitoringActive; }
bool AutopilotControlsOfWindow::PrimaryRouteActive() const { return form_.RouteMonitoringWork().PrimaryRouteActive(); }

bool AutopilotControlsOfWindow::TurnInProgress() const
{
    // The wheel-over flag of the monitor counts only while route monitoring is active; otherwise
    // the monitor is not consulted.
    return core::RouteMonitoringActive && form_.RouteMonitoringWork().Monitor().State().WheelOverPassed;
}

void AutopilotControlsOfWindow::AdvanceTrackConfirmation()
{
    int& step = form_.TrackRequests.confirmationStep;
    // Only a waiting request moves on, from 1 to 2; a step of 0 or 2 stays as it is, so repeated
    // confirmations do no harm to the counter. The confirmed flag is set in each case.
    if (step == 1) step = 2;
    form_.TrackRequests.trackConfirmed = true;
}

void AutopilotControlsOfWindow::UpdateWheelOverDistance(bool trackMode, int distanceMetres)
{
    constexpr int kRedrawSeconds = 2;
    // Outside track mode the reported distance is ignored and the operator's up-down value is
    // used.
    const int wheelOver = trackMode ? trackcontrol::WheelOverFromAutopilot(distanceMetres, core::WheelOverDistance, TurnInProgress())
                                    : form_.udWheelover->Position();
    // An unchanged value ends here, so repeated reports of the same distance do not start the
    // redraw countdown again.
    if (wheelOver == core::SettingsBlock.wol_dist) return;  // a packed field: read and written by value
    core::SettingsBlock.wol_dist = int16_t(wheelOver);
    // Each change sets the countdown back to 2, so a run of quick changes keeps postponing its
    // end.
    form_.WheelOverRedrawCountdown = kRedrawSeconds;
}

// The autopilot panel

bool AutopilotControlsOfWindow::ApWindowShowing() const { return panel_.isVisible(); }

void AutopilotControlsOfWindow::ShowApWindow(bool show)
{
    if (show) {
        panel_.show();
        // Also brings a panel that is already visible but covered to the front.
        panel_.raise();
    } else {
        panel_.hide();
    }
}

bool AutopilotControlsOfWindow::ApCourseChangePending() const { return panel_.CourseChangePending(); }
void AutopilotControlsOfWindow::ShowApSetCourse(float course) { panel_.ShowSetCourse(course); }
bool AutopilotControlsOfWindow::ApSliderIdle() const { return panel_.SliderIdle(); }
void AutopilotControlsOfWindow::MoveApRateSlider(int rate) { panel_.MoveRateSlider(rate); }

// The curved EBL

bool AutopilotControlsOfWindow::CeblOwnShipMode() const
{
    // Both conditions are needed: a curved EBL in autopilot mode that is not shown does not count.
    return form_.CeblManager.show && form_.CeblManager.mode == overlay::CeblMode::Autopilot;
}
bool AutopilotControlsOfWindow::CeblUseActive() const { return form_.CeblManager.useActive; }
float AutopilotControlsOfWindow::CeblCourse() const { return float(form_.CeblManager.courseDeg); }
float AutopilotControlsOfWindow::CeblTurn() const { return float(form_.CeblManager.turnNm); }

void AutopilotControlsOfWindow::CeblUpdateOwnShip(float courseDeg, float turnNm)
{
    overlay::CEBLManager& cebl = form_.CeblManager;
    // The old values are copied first because SetParameters works on the same object.
    const double course = cebl.courseDeg, turn = cebl.turnNm;
    cebl.SetParameters(courseDeg, turnNm, cebl.distanceNm, true);
    // Compares what the curved EBL holds afterwards, not the arguments, so a call that leaves
    // course and turn as they were costs no repaint. The distance is handed back as it was and
    // plays no part.
    if (cebl.courseDeg != course || cebl.turnNm != turn) loop::RequestOverlayRepaint();
}

void AutopilotControlsOfWindow::SetCeblCourseTenths(int tenths)
{
    // The control holds whole tenths of a degree, so 123.4 degrees is position 1234. A position
    // that already matches is not set again.
    if (form_.udCEBLcrs->Position() != tenths) form_.udCEBLcrs->SetPosition(tenths);
}

void AutopilotControlsOfWindow::SetCeblTurnHundredths(int hundredths)
{
    // Same pattern in hundredths: a turn of 0.25 is position 25.
    if (form_.udCEBLturn->Position() != hundredths) form_.udCEBLturn->SetPosition(hundredths);
}

}  // namespace korvan::mainwindow
