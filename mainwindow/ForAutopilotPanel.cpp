#include "mainwindow/ForAutopilotPanel.h"

#include "core/colours/ColourScheme.h"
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
