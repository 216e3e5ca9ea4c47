/*
 * Connects the parts that the main loop's timers work with and turns the keypad's knobs into
 * actions on the main window. The constructor links the parts by pointers to one another and
 * registers the knobs with the keypad input; the destructor withdraws them. Knob turns then reach
 * sliders or marker panels, and keys go on to the key commands.
 */
#include "mainwindow/ticks/MainLoopParts.h"

#include <QAbstractSlider>
#include <QSlider>

#include "core/startup/DriverLibraries.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/navtools/MarkerPanels.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "sentences/monitor/MonitorCommands.h"

namespace korvan::mainwindow {

namespace {
constexpr int kBrightnessSteps = 10;       // sBrillVal runs 0..10
constexpr int kMonitorBrightnessCommand = 5;
}

// The needs point into this object, so it must stay at its address while they are used, and the
// routes must outlive that use. Members are initialised in declaration order: ownShip must stay
// declared after the three parts it is given.
MainLoopParts::MainLoopParts(TForm1& form, loop::RoutesForMainTick& routes)
    : controls(form), chartViews(form), marinerDanger(form), ownShip(controls, marinerDanger, emergencyPosition), keypadKnobs(form), keyWindow(form)
{
    keypadKnobs.keyCommands = &keyCommands;
    tickNeeds.window = &controls;
    tickNeeds.chart = &chartViews;
    tickNeeds.ownShip = &ownShip;
    tickNeeds.routes = &routes;
    tickNeeds.positionLink = &positionLink;
    sentences::ConnectKeypadWindow(&keypadKnobs);
}

// The keypad input must not keep a pointer to knobs that are about to be destroyed.
MainLoopParts::~MainLoopParts() { sentences::ConnectKeypadWindow(nullptr); }

// Empty once the constructor has run, since it connects all five. A further need must be added
// here to be noticed.
std::vector<std::string_view> MainLoopParts::Missing() const
{
    std::vector<std::string_view> missing;
    if (tickNeeds.window == nullptr) missing.push_back("main tick: window");
    if (tickNeeds.chart == nullptr) missing.push_back("main tick: chart display");
    if (tickNeeds.ownShip == nullptr) missing.push_back("main tick: own ship");
    if (tickNeeds.routes == nullptr) missing.push_back("main tick: routes");
    if (tickNeeds.positionLink == nullptr) missing.push_back("main tick: chart position link");
    return missing;
}

void KeypadKnobsForWindow::HandleKeypadKey(int code, int value)
{
    if (keyCommands) keyCommands->HandleKeypadKey(code, value);
}

void KeypadKnobsForWindow::TurnEbl(double stepDeg)
{
    if (auto* markers = form_.findChild<MarkerPanels*>(QStringLiteral("MarkerPanels"))) markers->TurnEbl(stepDeg);
}

void KeypadKnobsForWindow::StepMonitorBrightness(int direction)
{
    // The knob shows the brilliance panel first, as its drop-down button does.
    if (form_.pnBrill != nullptr && form_.pnBrill->isHidden()) form_.DaylightDropDown(nullptr);
    auto* slider = form_.findChild<QAbstractSlider*>(QStringLiteral("sBrillVal"));
    if (slider == nullptr || direction == 0) return;
    const int position = slider->value();
    const int next = position + direction;
    // A step beyond the range is refused, not clamped: from 10 a step of +1 gives 11, and neither
    // the slider moves nor a command is sent.
    if (next < 0 || next > kBrightnessSteps) return;
    slider->setValue(next);
    sentences::SendMonitorCommand(kMonitorBrightnessCommand);
}

void KeypadKnobsForWindow::StepRadarTransparency(int direction)
{
    // The knob steps the overlay panel's transparency slider while the panel shows; the slider's
    // change applies it as a release of the slider does.
    if (form_.pnRadar == nullptr || form_.slRadarTrans == nullptr || !form_.pnRadar->isVisible() || direction == 0) return;
    QSlider* slider = form_.slRadarTrans;
    // Only the sign of the direction counts, so 3 moves the slider by 1, unlike the brightness
    // knob, which adds the full value.
    const int next = slider->value() + (direction > 0 ? 1 : -1);
    if (next < slider->minimum() || next > slider->maximum()) return;
    slider->setValue(next);
}

void KeypadKnobsForWindow::TurnVrm(double stepNm)
{
    if (auto* markers = form_.findChild<MarkerPanels*>(QStringLiteral("MarkerPanels"))) markers->TurnVrm(stepNm);
}

double KeypadKnobsForWindow::DisplaySizeFactor() const
{
    const float factor = core::SettingsBlock.resolution_factor;
    // Zero, negative and NaN factors all fail this comparison and give 1.
    return factor > 0.0f ? factor : 1.0;
}

}  // namespace korvan::mainwindow
