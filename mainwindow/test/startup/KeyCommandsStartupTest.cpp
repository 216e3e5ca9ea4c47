// The keypad, control-unit keyboard and F1/F2 commands run on a started window: each command
// in turn, from the state the ones before it left, with the window's visible answer.

#include <gtest/gtest.h>

#include <QDial>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

#include "chartmanager/ScaleSteps.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/chartmanager/keys/ForKeyCommands.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow::test {
namespace {

using keys::KeyCommand;

// Not the opposite of Up: when the two twins disagree both return false, so a command that moves
// only one of the pair fails its step whichever way it is checked.
bool Down(const QToolButton* a, const QToolButton* b) { return a->isChecked() && b->isChecked(); }
bool Up(const QToolButton* a, const QToolButton* b) { return !a->isChecked() && !b->isChecked(); }
// setChecked does not emit clicked, so this sets the look of the pair only. A step that also needs
// what a button's handler does calls that handler itself, as the target steps do with AisExecute
// and Arpa1Execute.
void Set(QToolButton* a, QToolButton* b, bool down)
{
    a->setChecked(down);
    b->setChecked(down);
}

// The autopilot form is looked up as a child of the main window, so it must exist before a knob
// step runs. The step down starts from 0 set by hand and expects -1; the step up leans on that -1
// and expects 0.
QDial* Knob(TForm1& f) { return f.findChild<autopilot::TAPForm*>()->iKnob; }

// One row of the run: before prepares the window, command goes to it, and shows is asked straight
// afterwards, with no wait, so the effect must be visible as soon as Run returns.
struct Step {
    const char* what;
    std::function<void(TForm1&)> before;  // may be empty
    KeyCommand command;
    std::function<bool(TForm1&)> shows;
};

class KeyCommandsStartupTest : public StartedWindowTest {
protected:
    // Destroys the window while the fixture is still whole; the base part goes only afterwards, so
    // the window never outlives what the base destructor takes down.
    ~KeyCommandsStartupTest() override { form.reset(); }
    std::unique_ptr<TForm1> form;
};

TEST_F(KeyCommandsStartupTest, CommandsActOnTheStartedWindow)
{
    ::testing::internal::CaptureStderr();
    // Built here and not in the fixture, so that whatever the constructor writes to stderr falls
    // inside the capture. Fetching the text ends the capture, and later output is not examined.
    form = std::make_unique<TForm1>();
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("has no action"), std::string::npos)
        << "every key command has its action";
    StartShown(*form, true);
    const auto legendButton = [](TForm1& f) { return f.findChild<QToolButton*>("btnLegend"); };
    // Read before the first step because the test does not assume how the radar starts; the toggle
    // step only asks for the other state on both twins.
    const bool radarWasOn = form->RadarBtn->isChecked();
    // Rows lean on one another, so moving or inserting one changes what the next starts from.
    // TargetsCycle, for instance, begins with everything off as Targets left it and goes to AIS,
    // then to radar 1 because its timeout of 5 counts as input, then past radar 2, whose timeout
    // is 0, to all off.
    const std::vector<Step> steps{
        {"scale W 1:100M: step 19 in the global band", {}, KeyCommand::ScaleWorld100M,
         [](TForm1& f) { return f.Scales.ScaleStep == 19 && f.ScaleBand == chartmanager::kBandGlobal; }},
        {"scale C: the crossing band", {}, KeyCommand::ScaleC,
         [](TForm1& f) { return f.ScaleBand == chartmanager::kBandCrossing && f.Scales.BandLevel == chartmanager::kBandCrossing; }},
        {"chart base", {}, KeyCommand::ChartBase, [](TForm1& f) { return f.rbBase->isChecked(); }},
        {"chart selection 2", {}, KeyCommand::ChartSelection2, [](TForm1& f) { return f.rbFull2->isChecked(); }},
        {"chart legend shown", {}, KeyCommand::ChartLegend, [&](TForm1& f) { return legendButton(f)->isChecked(); }},
        {"chart legend hidden", {}, KeyCommand::ChartLegend, [&](TForm1& f) { return !legendButton(f)->isChecked(); }},
        {"radar overlay toggled, twin following", {}, KeyCommand::ToggleRadar,
         [&](TForm1& f) { return f.RadarBtn->isChecked() != radarWasOn && f.RadarBtn2->isChecked() != radarWasOn; }},
        {"scroll panel shown, Auto released", [](TForm1& f) { Set(f.AutoBtn, f.AutoBtn2, true); },
         KeyCommand::ScrollPanel, [](TForm1& f) { return f.pnScroll->isVisible() && Up(f.AutoBtn, f.AutoBtn2); }},
        {"a scroll leaves the scroll panel", {}, KeyCommand::ScrollN, [](TForm1& f) { return f.pnScroll->isHidden(); }},
        {"scroll panel key on a shown panel: its AUTO", [](TForm1& f) { f.pnScroll->show(); },
         KeyCommand::ScrollPanel, [](TForm1& f) { return f.pnScroll->isHidden() && Down(f.AutoBtn, f.AutoBtn2); }},
        {"centring on the chart cursor releases Auto", [](TForm1& f) { Set(f.AutoBtn, f.AutoBtn2, true); },
         KeyCommand::MarkerOffsetOrCentre, [](TForm1& f) { return Up(f.AutoBtn, f.AutoBtn2); }},
        {"release Auto", [](TForm1& f) { Set(f.AutoBtn, f.AutoBtn2, true); }, KeyCommand::ReleaseAuto, [](TForm1& f) { return Up(f.AutoBtn, f.AutoBtn2); }},
        {"press Auto (keypad 0)", {}, KeyCommand::PressAuto, [](TForm1& f) { return Down(f.AutoBtn, f.AutoBtn2); }},
        {"Auto on runs the Auto button", [](TForm1& f) { Set(f.AutoBtn, f.AutoBtn2, false); }, KeyCommand::AutoOn,
         [](TForm1& f) { return Down(f.AutoBtn, f.AutoBtn2); }},
        {"acknowledge key with nothing to acknowledge scrolls SW",
         [](TForm1& f) {
             // No hold-off is left, so the key may scroll. Auto is still down from the step before
             // and the panel is opened here, so both the release and the closing can be seen.
             loop::MainLoop.counters.acknowledgeHoldOff = 0;
             f.pnScroll->show();
         },
         KeyCommand::AcknowledgeOrScrollSW,
         [](TForm1& f) { return Up(f.AutoBtn, f.AutoBtn2) && f.pnScroll->isHidden(); }},
        {"acknowledge key held off: no scroll",
         [](TForm1& f) {
             // The same key with the hold-off at its full count. The last step released Auto, so
             // it is pressed again; staying down shows that no scroll took place.
             loop::MainLoop.counters.acknowledgeHoldOff = loop::TickCounters::kAcknowledgeHoldOffPasses;
             Set(f.AutoBtn, f.AutoBtn2, true);
         },
         KeyCommand::AcknowledgeOrScrollSW, [](TForm1& f) { return Down(f.AutoBtn, f.AutoBtn2); }},
        {"bearing tool on", [](TForm1& f) { Set(f.BearingBtn, f.BearingBtn2, false); }, KeyCommand::ToggleBearing,
         [](TForm1& f) { return Down(f.BearingBtn, f.BearingBtn2); }},
        {"targets: both off come on together",
         [](TForm1& f) {
             // The handlers run after the pairs are set, so the step begins from off as they leave
             // it and not just from the look of the buttons; ais_btn_down is checked as well.
             Set(f.AisBtn, f.AisBtn2, false);
             f.AisExecute(f.AisBtn);
             Set(f.Arpa1Btn, f.Arpa1Btn2, false);
             f.Arpa1Execute(f.Arpa1Btn);
         },
         KeyCommand::Targets,
         [](TForm1& f) { return Down(f.AisBtn, f.AisBtn2) && Down(f.Arpa1Btn, f.Arpa1Btn2) && core::SettingsBlock.ais_btn_down; }},
        {"targets: AIS only on brings radar 1 targets", [](TForm1& f) {
             // AIS is still on from the last step, so only radar 1 is taken off. One of the two
             // being on counts as incomplete: the key brings up the other, and only when both are
             // on does it clear them.
             Set(f.Arpa1Btn, f.Arpa1Btn2, false);
             f.Arpa1Execute(f.Arpa1Btn);
         },
         KeyCommand::Targets, [](TForm1& f) { return Down(f.AisBtn, f.AisBtn2) && Down(f.Arpa1Btn, f.Arpa1Btn2); }},
        {"targets: both on go off together", {}, KeyCommand::Targets,
         [](TForm1& f) { return Up(f.AisBtn, f.AisBtn2) && Up(f.Arpa1Btn, f.Arpa1Btn2) && !core::SettingsBlock.ais_btn_down; }},
        {"targets cycle: AIS first", {}, KeyCommand::TargetsCycle,
         [](TForm1& f) { return Down(f.AisBtn, f.AisBtn2) && Up(f.Arpa1Btn, f.Arpa1Btn2); }},
        {"targets cycle: radar 1 with input", [](TForm1&) { core::SensorTimeouts[sentences::kTimeoutRadarTargets1] = 5; },
         KeyCommand::TargetsCycle, [](TForm1& f) { return Down(f.Arpa1Btn, f.Arpa1Btn2); }},
        {"targets cycle: radar 2 without input, all off",
         [](TForm1&) { core::SensorTimeouts[sentences::kTimeoutRadarTargets2] = 0; }, KeyCommand::TargetsCycle,
         [](TForm1& f) { return Up(f.AisBtn, f.AisBtn2) && Up(f.Arpa1Btn, f.Arpa1Btn2) && Up(f.Arpa2Btn, f.Arpa2Btn2); }},
        {"query key without a cross-hair cursor ends the query",
         [](TForm1& f) {
             // The query is pressed first so that its end can be seen. The cross-hair cursor set
             // in the next step stays for both confirm steps: the first finds the query on and
             // ends it, the second finds it off and starts it.
             Set(f.QueryBtn, f.QueryBtn2, true);
             f.ChartCursorShown = loop::kCursorArrow;
         },
         KeyCommand::QueryKey, [](TForm1& f) { return Up(f.QueryBtn, f.QueryBtn2); }},
        {"query key at the cross-hair cursor queries", [](TForm1& f) { f.ChartCursorShown = loop::kCursorEcdis; },
         KeyCommand::QueryKey, [](TForm1& f) { return Down(f.QueryBtn, f.QueryBtn2); }},
        {"confirm ends the chart query", {}, KeyCommand::Confirm, [](TForm1& f) { return Up(f.QueryBtn, f.QueryBtn2); }},
        {"confirm at the cross-hair cursor queries", {}, KeyCommand::Confirm,
         [](TForm1& f) { return Down(f.QueryBtn, f.QueryBtn2); }},
        {"autopilot knob one step down", [](TForm1& f) { Knob(f)->setValue(0); }, KeyCommand::AutopilotKnobDown,
         [](TForm1& f) { return Knob(f)->value() == -1; }},
        {"autopilot knob one step up", {}, KeyCommand::AutopilotKnobUp, [](TForm1& f) { return Knob(f)->value() == 0; }},
        {"route key opens the route bar", {}, KeyCommand::RouteKey,
         [](TForm1& f) { return !f.RouteBar->isHidden() && Down(f.RouteBtn, f.RouteBtn2); }},
        {"standard display from the Std/User key", [](TForm1& f) { Set(f.StdBtn, f.StdBtn2, false); },
         KeyCommand::StandardOrUserPresentation, [](TForm1& f) { return Down(f.StdBtn, f.StdBtn2); }},
    };
    // Commands enter at the window's end, past key codes, entry modes and press timing.
    MainWindowForKeyCommands& keys = form->MainLoopWork().keyWindow;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // An empty std::function throws when called, hence the test.
        if (step.before) step.before(*form);
        keys.Run(step.command);
        // EXPECT lets the run go on after a failure, so one broken step can also fail later ones
        // that start from its state; look at the first trace.
        EXPECT_TRUE(step.shows(*form));
    }
    // The numbered band commands, in order, press the eight band buttons.
    const KeyCommand bands[] = {KeyCommand::ScaleWorld20M, KeyCommand::ScaleA, KeyCommand::ScaleB, KeyCommand::ScaleC,
                                KeyCommand::ScaleD,        KeyCommand::ScaleE, KeyCommand::ScaleF, KeyCommand::ScaleG};
    // The index is the expected band: ScaleWorld20M gives 0, ScaleC 3 and ScaleG 7. A band added
    // to kScaleBands needs its command in this array, or the loop reads past the end.
    for (int level = chartmanager::kScaleBands - 1; level >= 0; --level) {
        keys.Run(bands[level]);
        EXPECT_EQ(form->ScaleBand, level);
    }
}

}  // namespace
}  // namespace korvan::mainwindow::test
