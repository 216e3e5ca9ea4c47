#include "mainwindow/ForAutopilotPanel.h"

#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/trackcontrol/AutopilotSend.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

void ApPanelOfWindow::SendToAutopilot(const autopilot::ApSend& command)
{
    trackcontrol::SendToAutopilot({int(command.command), ' ', command.value});
}

void ApPanelOfWindow::LayoutPanels() { form_.LayoutPanels(); }
void ApPanelOfWindow::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }
int ApPanelOfWindow::DayNightMode() const { return core::CurrentColours().scheme; }

AutopilotControlsOfWindow::AutopilotControlsOfWindow(NoAutopilotControls& rest, autopilot::TAPForm& panel,
                                                     int& trackConfirmation)
    : rest_(rest), panel_(panel), trackConfirmation_(trackConfirmation)
{
    // Made after the start-up settings load, which marks the EMRI interface for tc_ap_type 4.
    emri_.enabled = core::IniGlobals.EmriInterfaceActive;
    navtools::SetTheEmriManager(&emri_);
}

AutopilotControlsOfWindow::~AutopilotControlsOfWindow()
{
    if (navtools::TheEmriManager() == &emri_) navtools::SetTheEmriManager(nullptr);
}

bool AutopilotControlsOfWindow::ApWindowShowing() const { return panel_.isVisible(); }

void AutopilotControlsOfWindow::ShowApWindow(bool show)
{
    if (show) {
        panel_.show();
        panel_.raise();
    } else {
        panel_.hide();
    }
}

bool AutopilotControlsOfWindow::ApCourseChangePending() const { return panel_.CourseChangePending(); }
void AutopilotControlsOfWindow::ShowApSetCourse(float course) { panel_.ShowSetCourse(course); }
bool AutopilotControlsOfWindow::ApSliderIdle() const { return panel_.SliderIdle(); }
void AutopilotControlsOfWindow::MoveApRateSlider(int rate) { panel_.MoveRateSlider(rate); }

}  // namespace korvan::mainwindow
