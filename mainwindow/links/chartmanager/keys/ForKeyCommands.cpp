/*
 * Turns the key commands of the keypad and control keyboards into actions on the main window. The
 * constructor fills a table from command to action, helped by three functions for the chart, tool
 * and control keyboard entries, and Run looks a command up there and calls what it finds. Many
 * actions first bring a button pair or combo box to its new state and then call the form's handler
 * directly, because setting the state from code does not count as a click. Other actions send
 * synthetic key events to the focused widget. The short functions near the end answer questions
 * about the window's state, and DriverControlKeyboards reads two keyboards through driver
 * functions looked up by name.
 */
#include "mainwindow/links/chartmanager/keys/ForKeyCommands.h"

#include "mainwindow/frame/ProgramWindow.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDial>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "chartmanager/ScaleSteps.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/helpers/AcknowledgeAction.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/navtools/MarkerPanels.h"
#include "mainwindow/toolbars/WindowOpeners.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/messages/VideoMessages.h"
#include "navtools/aislist/TAisListDlg.h"
#include "navtools/marcalc/TMarCalc.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Trace.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow {

using keys::KeyCommand;

namespace {

// The next item of a combo box with `count` choices, for both twins, then its change handler.
void NextItem(QComboBox* box, QComboBox* twin, int count)
{
    // The remainder wraps the last choice to the first: with a count of 3, index 2 gives 0. An
    // empty selection, index -1, also gives 0. The twin takes the computed index and not its own
    // next one, so both boxes agree afterwards. The change handler is left to the caller.
    if (!box) return;
    const int next = (box->currentIndex() + 1) % count;
    box->setCurrentIndex(next);
    if (twin) twin->setCurrentIndex(next);
}

// Inverts the button and copies its resulting state to the twin; inverting each by itself would
// keep a pair that had drifted apart out of step. Nothing here emits clicked, so the callers run
// the handler themselves afterwards.
void Toggle(QToolButton* button, QToolButton* twin)
{
    if (!button) return;
    button->setChecked(!button->isChecked());
    if (twin) twin->setChecked(button->isChecked());
}

// Translates a virtual key code for SendKey. The keys listed have different codes in Qt; for the
// rest the number is passed through, which is right only for digits, capitals and the space, for
// example 0x41 for A in both. Any other key that is to be sent needs its own case here.
Qt::Key QtKeyOf(int virtualKey)
{
    switch (virtualKey) {
    case keys::kVkBack: return Qt::Key_Backspace;
    case keys::kVkTab: return Qt::Key_Tab;
    case keys::kVkReturn: return Qt::Key_Return;
    case keys::kVkCapital: return Qt::Key_CapsLock;
    case keys::kVkEscape: return Qt::Key_Escape;
    default: return Qt::Key(virtualKey);  // digits, capitals and the space share their codes
    }
}

// Both buttons of a pair pressed or released, without running their handler.
void Press(QToolButton* button, QToolButton* twin, bool down)
{
    // Either pointer may be null, so a button without a twin can be passed too.
    for (QToolButton* b : {button, twin})
        if (b) b->setChecked(down);
}

// Uses click and not setChecked so that the button's click handling runs. A choice already made is
// left alone, so pressing the same key twice does not run that handling again.
void Check(QRadioButton* choice)
{
    if (choice && !choice->isChecked()) choice->click();  // as the operator's choice
}

// Accepts null, so the result of a failed lookup can be passed straight in. isVisible is also
// false when a parent is hidden.
bool Shown(const QWidget* widget) { return widget && widget->isVisible(); }

// The chart shows one of the program's cross-hair cursors.
bool CrossHairShown(const TForm1& form)
{
    constexpr std::array kCrossHairCursors{int(loop::kCursorEcdis), 11, 12, 13};
    return std::ranges::find(kCrossHairCursors, form.ChartCursorShown) != kCrossHairCursors.end();
}

// Looks the child up by its object name at each use, so it need not exist when the actions are set
// up. The result is null when there is no such child, and callers must test it.
BearingControls* BearingControlsOf(TForm1& form) { return form.findChild<BearingControls*>("BearingControls"); }
MarkerPanels* MarkerPanelsOf(TForm1& form) { return form.findChild<MarkerPanels*>("MarkerPanels"); }

bool Focused(const QWidget* widget) { return widget && widget->hasFocus(); }

constexpr int kWaypointTextColumn = 12;  // the waypoint table's text column: letters by multi-tap
constexpr int32_t kWorldOverviewStep = 19;     // "Scale W 1:100M"
// A speed below this, in knots, makes the position mark command do nothing; exactly 0.2 still
// places the mark.
constexpr double kPositionMarkMinSogKnots = 0.2;
constexpr int kScrollPanelPointerOffsetPx = 20;
// The wrap count handed to NextItem, so the key reaches only the indexes 0 to 2 of the daylight
// box.
constexpr int kDaylightItems = 3;
constexpr int kLastOrientationByKey = 3;  // the keypad steps north up, the two ship's ups and radar 1
// The highest page index the menu page key steps to; from 5, or from any page beyond it, the key
// goes back to page 0.
constexpr int kLastToolPage = 5;

// One zoom step of the keypad (+1 to the smaller scale, -1 to the larger) about the chart box's
// centre, whatever scale a free zoom left; the pointer goes to the chart's centre after the
// repaint. Nothing beyond the first and last steps.
void ZoomStepAboutTheCentre(TForm1& form, int delta)
{
    chartview::MapView* view = form.MainView.get();
    // A reference into the form's own state: assigning to it below changes the step the form
    // holds.
    int32_t& step = form.Scales.ScaleStep;
    const int32_t next = step + delta;
    // Leaves before the update is begun, so BeginUpdate and EndUpdate stay paired. At step 0 a
    // zoom in gives -1 and ends here.
    if (view == nullptr || form.MapBox == nullptr || next < 0 || next > chartmanager::kLastScaleStep) return;
    const QPoint centre = form.MapBox->rect().center();
    view->BeginUpdate();
    bool moved = false;
    // Zooming out centres while the old scale still applies, zooming in only after the new step
    // has been set. A screen point stands for a different place once the scale changes, so the two
    // calls are not interchangeable. For a delta of +1 or -1 just one of them runs, and moved
    // holds its result.
    if (delta > 0) moved = view->SetCenterAtScreenPoint(centre);
    step = next;
    form.SetScaleStep(false);
    if (delta < 0) moved = view->SetCenterAtScreenPoint(centre);
    view->EndUpdate();
    if (moved) core::ChartRedrawWatch = 0;
    form.ShowDisplayedScale();
    if (form.ChartClicks != nullptr) form.ChartClicks->State.CentreCursorPending = true;
}

}  // namespace

// The actions capture this and reach the window through form_, so the object must stay where it
// was built and the form must outlive it. A copy's actions would still run on the first object.
MainWindowForKeyCommands::MainWindowForKeyCommands(TForm1& form) : form_(form)
{
    actions_[KeyCommand::DaylightNext] = [this] {
        NextItem(form_.Daylight, form_.Daylight2, kDaylightItems);
        form_.DaylightChange(form_.Daylight);
    };
    // Copies the action stored just above, so it has to stay below that assignment; placed earlier
    // it would copy an empty entry.
    actions_[KeyCommand::DayDuskNightStep] = actions_[KeyCommand::DaylightNext];
    actions_[KeyCommand::NextOrientation] = [this] {
        if (!form_.DispMode) return;
        // Steps 0, 1, 2, 3 and back to 0. An orientation beyond 3 can be set elsewhere in the box,
        // and from there the key also returns to 0.
        const int index = form_.DispMode->currentIndex();
        const int next = index >= kLastOrientationByKey ? 0 : index + 1;
        form_.DispMode->setCurrentIndex(next);
        if (form_.DispMode2) form_.DispMode2->setCurrentIndex(next);
        form_.DispModeChange(form_.DispMode);
    };
    actions_[KeyCommand::NextMenuPage] = [this] {
        if (!form_.ToolDlg) return;
        const int index = form_.ToolDlg->currentIndex();
        form_.ToolDlg->setCurrentIndex(index >= kLastToolPage ? 0 : index + 1);
    };
    actions_[KeyCommand::ToggleTools] = [this] {
        Toggle(form_.ToolBtn, form_.ToolBtn2);
        form_.ToolsExecute(form_.ToolBtn);
    };
    actions_[KeyCommand::ToggleConning] = [this] {
        Toggle(form_.ConningBtn, form_.ConningBtn2);
        form_.ConningBtnClick(form_.ConningBtn);
    };
    // The keypad's function keys act as the keyboard's: through the main window's key table.
    for (const auto& [command, qtKey] : {std::pair{KeyCommand::FunctionKeyF9, Qt::Key_F9},
                                         {KeyCommand::FunctionKeyF10, Qt::Key_F10},
                                         {KeyCommand::FunctionKeyF12, Qt::Key_F12}})
        actions_[command] = [this, qtKey] {
            int key = qtKey;
            form_.MainFormKeyDown(key, Qt::NoModifier);
        };
    // The window openers' buttons.
    actions_[KeyCommand::EnterPosition] = [this] {
        // click does nothing on a disabled button, so the button's enabled state governs the key
        // as it does the mouse.
        if (auto* button = form_.findChild<QToolButton*>("btnPosition")) button->click();
    };
    actions_[KeyCommand::ShowHideWaypointList] = [this] {
        // Without an active route, marked by route id 0, the key does nothing.
        if (core::ActiveRoute->routeId == 0 || !form_.WpDlg) return;
        form_.activateWindow();
        form_.WpDlg->setVisible(form_.WpDlg->isHidden());
        // Showing a window can take the activation, so the main window asks for it again after the
        // list has appeared.
        form_.activateWindow();
    };
    actions_[KeyCommand::RouteLibraryKey] = [this] {
        // One key leads through the route library step by step. With the object list open it acts
        // as that list's OK; otherwise, with the route button up, it presses the button and runs
        // its handler; with the button already down it opens the route selection, provided that
        // button is enabled. The order matters, because the list can be open while the route
        // button is down.
        MarinerObjects* objects = form_.MarinerObjectStore();
        if (objects != nullptr && objects->objectList && objects->objectList->isVisible())
            return objects->objectList->btnOKClick();
        if (form_.RouteBtn && !form_.RouteBtn->isChecked()) {
            form_.RouteBtn->setChecked(true);
            return form_.RouteExecute(form_.RouteBtn);
        }
        auto* openers = form_.findChild<WindowOpeners*>("WindowOpeners");
        if (openers != nullptr && openers->btnPickRt->isEnabled()) {
            openers->btnPickRt->setChecked(true);
            openers->RtSelectExecute(openers->btnPickRt);
        }
    };
    actions_[KeyCommand::RouteOptions] = [this] {
        if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_)) library->RouteOptionsCommand();
    };
    actions_[KeyCommand::ToggleTargetList] = [] {
        if (auto* list = ProgramWindow<navtools::TAisListDlg>()) list->setVisible(list->isHidden());
    };
    actions_[KeyCommand::ZoomIn] = [this] { ZoomStepAboutTheCentre(form_, -1); };
    actions_[KeyCommand::ZoomOut] = [this] { ZoomStepAboutTheCentre(form_, 1); };
    // Sends the key press only, with no release after it.
    actions_[KeyCommand::Escape] = [this] { SendKey(keys::kVkEscape, false); };
    AddChartActions();
    AddToolActions();
    AddControlKeyboardActions();
    // The autopilot panel's knob, one step (the keys run these only while the panel is shown).
    for (const auto& [command, step] : {std::pair{KeyCommand::AutopilotKnobDown, -1}, {KeyCommand::AutopilotKnobUp, 1}})
        actions_[command] = [this, step] {
            if (auto* panel = form_.findChild<autopilot::TAPForm*>()) panel->iKnob->setValue(panel->iKnob->value() + step);
        };
    // Every command has its action; one without is a fault of this table, said at the start.
    for (int c = int(KeyCommand::None) + 1; c <= int(KeyCommand::ToggleTargetList); ++c)
        if (!actions_.contains(KeyCommand(c)))
            win::LogError("KeyCommands", "the key command " + std::string(keys::CommandName(KeyCommand(c))) + " has no action");
}

void MainWindowForKeyCommands::AddChartActions()
{
    actions_[KeyCommand::ScaleWorld100M] = [this] {
        // Step and band are stored before SetScaleStep is called, and they are stored even when
        // there is no chart view to redraw.
        form_.Scales.ScaleStep = form_.Scales.BandStep = kWorldOverviewStep;
        form_.Scales.BandLevel = form_.ScaleBand = chartmanager::kBandGlobal;
        if (!form_.MainView) return;
        form_.MainView->BeginUpdate();
        form_.SetScaleStep(false);
        form_.MainView->EndUpdate();
        form_.ShowDisplayedScale();
    };
    // "Scale W 1:20M" .. "Scale G: 1:3.000": the eight scale band buttons.
    constexpr std::array kBands{KeyCommand::ScaleWorld20M, KeyCommand::ScaleA, KeyCommand::ScaleB, KeyCommand::ScaleC,
                                KeyCommand::ScaleD,        KeyCommand::ScaleE, KeyCommand::ScaleF, KeyCommand::ScaleG};
    // The two checks compare lengths only. Entry n of the commands is paired with entry n of the
    // handlers, so both lists must also keep the same order: ScaleWorld20M goes with
    // GlobalExecute, ScaleA with WorldExecute, and ScaleG with PlanExecute.
    static_assert(kBands.size() == size_t(chartmanager::kScaleBands));
    constexpr std::array kBandHandlers{&TForm1::GlobalExecute,  &TForm1::WorldExecute,    &TForm1::OverviewExecute,
                                       &TForm1::CrossingExecute, &TForm1::CoastalExecute,  &TForm1::ApproachExecute,
                                       &TForm1::HarbourExecute,  &TForm1::PlanExecute};
    static_assert(kBandHandlers.size() == kBands.size());
    for (size_t level = 0; level < kBands.size(); ++level)
        actions_[kBands[level]] = [this, handler = kBandHandlers[level]] { (form_.*handler)(nullptr); };
    actions_[KeyCommand::ChartLegend] = [this] {
        if (auto* button = form_.findChild<QToolButton*>("btnLegend")) button->click();
    };
    actions_[KeyCommand::ChartBase] = [this] { Check(form_.rbBase); };
    actions_[KeyCommand::ChartSelection1] = [this] { Check(form_.rbFull1); };
    actions_[KeyCommand::ChartSelection2] = [this] { Check(form_.rbFull2); };
    actions_[KeyCommand::ChartSelection3] = [this] { Check(form_.rbFull3); };
    actions_[KeyCommand::ToggleDisplayVideo] = [this] {
        // The radar overlay, which the "Overlay" buttons serve, is always there: the video
        // window's visibility is inverted.
        if (!core::IniGlobals.vidorra_enabled) return form_.ShowVideoOnMonitor(0);
        ToggleVideoWindow(form_);
    };
    actions_[KeyCommand::PositionMark] = [this] {
        if (form_.MainLoopWork().ownShip.State().speedKnots < kPositionMarkMinSogKnots) return;
        if (BearingControls* controls = BearingControlsOf(form_)) controls->PlaceMarkAtShip('z');
    };
    actions_[KeyCommand::ScrollPanel] = [this] {
        if (Shown(form_.pnScroll)) return form_.btnScrollOffClick(nullptr);
        // The panel is shown before the pointer is placed, so that the button the pointer goes to
        // is on the screen by then. The automatic buttons are released without running
        // AutoExecute.
        form_.pnScroll->show();
        Press(form_.AutoBtn, form_.AutoBtn2, false);
        QCursor::setPos(form_.btnScrollOff->mapToGlobal(QPoint(kScrollPanelPointerOffsetPx, kScrollPanelPointerOffsetPx)));
    };
    // The table holds pointers to members, and the button itself is read from the form when the
    // key is pressed, not when this loop runs.
    for (const auto& [command, button] :
         {std::pair{KeyCommand::ScrollNW, &TForm1::btnScrollNW}, {KeyCommand::ScrollN, &TForm1::btnScrollN},
          {KeyCommand::ScrollNE, &TForm1::btnScrollNE}, {KeyCommand::ScrollW, &TForm1::btnScrollW},
          {KeyCommand::ScrollE, &TForm1::btnScrollE}, {KeyCommand::ScrollSW, &TForm1::btnScrollSW},
          {KeyCommand::ScrollS, &TForm1::btnScrollS}, {KeyCommand::ScrollSE, &TForm1::btnScrollSE}})
        actions_[command] = [this, button] { (form_.*button)->click(); };
    // Changes only how the two buttons look, as the release command does. AutoOn, in contrast,
    // runs AutoExecute.
    actions_[KeyCommand::PressAuto] = [this] { Press(form_.AutoBtn, form_.AutoBtn2, true); };
    actions_[KeyCommand::AutoOn] = [this] {
        form_.AutoBtn->setChecked(true);
        form_.AutoExecute(form_.AutoBtn);
    };
    actions_[KeyCommand::ReleaseAuto] = [this] { Press(form_.AutoBtn, form_.AutoBtn2, false); };
    // The active marker's origin to the chart cursor and back; with no marker active the chart
    // centred on the chart cursor, the pointer to the chart's centre.
    actions_[KeyCommand::MarkerOffsetOrCentre] = [this] {
        // When a marker took the key the chart stays where it is and the automatic buttons keep
        // their state; the rest runs only if there are no marker panels or no marker was offset.
        if (MarkerPanels* markers = MarkerPanelsOf(form_); markers && markers->OffsetActiveMarker()) return;
        Press(form_.AutoBtn, form_.AutoBtn2, false);
        if (!form_.MainView) return;
        form_.MainView->BeginUpdate();
        const bool moved = form_.MainView->SetCenterAtScreenPoint(form_.LastChartMouse);
        form_.MainView->EndUpdate();
        if (moved) core::ChartRedrawWatch = 0;
        // setPos expects screen coordinates, hence the conversion from the chart box's own.
        QCursor::setPos(form_.MapBox->mapToGlobal(form_.ViewCentre));
    };
    for (const auto& [command, action] :
         {std::pair{KeyCommand::EblSelection, &MarkerPanels::EblSelection}, {KeyCommand::EblOnNext, &MarkerPanels::EblOnNext},
          {KeyCommand::VrmSelection, &MarkerPanels::VrmSelection}, {KeyCommand::VrmOnNext, &MarkerPanels::VrmOnNext}})
        actions_[command] = [this, action] {
            if (MarkerPanels* markers = MarkerPanelsOf(form_)) (markers->*action)();
        };
    actions_[KeyCommand::ReturnAtCrossHair] = [this] {
        if (CrossHairShown(form_)) SendKey(keys::kVkReturn, false);
    };
}

void MainWindowForKeyCommands::AddToolActions()
{
    actions_[KeyCommand::Acknowledge] = [] { core::HandleAcknowledgeKey(false, false, 0); };
    actions_[KeyCommand::StandardPresentation] = [this] {
        Press(form_.StdBtn, form_.StdBtn2, true);
        form_.StdExecute(nullptr);
    };
    actions_[KeyCommand::StandardOrUserPresentation] = [this] {
        // Asks for the table entry when the key is pressed, so both keys share one way to the
        // standard presentation. With the standard button already down the user presentation
        // follows, so repeated presses can alternate between the two as long as the handlers let
        // the standard button up again.
        if (StandardButtonUp()) return actions_[KeyCommand::StandardPresentation]();
        Press(form_.UserBtn, form_.UserBtn2, true);
        form_.UserExecute(form_.UserBtn);
    };
    actions_[KeyCommand::ToggleRadar] = [this] {
        Toggle(form_.RadarBtn, form_.RadarBtn2);
        form_.RadarExecute(form_.RadarBtn);
    };
    actions_[KeyCommand::SymbolOrLineKey] = [this] {
        // With the symbol or line bar open the key acts as F8, otherwise as F7, in both cases
        // through the main window's key table.
        int key = Shown(form_.SymbBar) || Shown(form_.LineBar) ? Qt::Key_F8 : Qt::Key_F7;
        form_.MainFormKeyDown(key, Qt::NoModifier);
    };
    actions_[KeyCommand::RouteKey] = [this] {
        if (Shown(form_.RouteBar)) {
            // With the route bar open the key works on the route: state 1 leads to the
            // calculation, any other state to the OK button. Only with the bar closed does it
            // toggle the route button.
            if (core::ActiveRoute->state == 1) return form_.RtCalcExecute(nullptr);
            form_.btnRtOk->setChecked(true);
            return form_.RtOkExecute(form_.btnRtOk);
        }
        Toggle(form_.RouteBtn, form_.RouteBtn2);
        form_.RouteExecute(form_.RouteBtn);
    };
    actions_[KeyCommand::ToggleSentenceData] = [this] {
        Toggle(form_.btnNmeaData, nullptr);
        form_.btnNmeaDataClick(form_.btnNmeaData);
    };
    actions_[KeyCommand::Targets] = [this] {
        // Decides between one kind and both. With both buttons up, both are toggled on. With only
        // AIS down, AIS goes off. With radar down and the stored AIS setting 0, only radar goes
        // off. With both down and the setting not 0, both go off. The AIS state comes from two
        // places, the button and the settings block, and the first test uses the setting.
        const bool ais = form_.AisBtn->isChecked(), radar = form_.Arpa1Btn->isChecked();
        const bool aisShown = core::SettingsBlock.ais_btn_down != 0;
        if (radar && !aisShown) return ToggleTargets(true);
        if (ais && !radar) return ToggleTargets(false);
        ToggleTargets(false);
        ToggleTargets(true);
    };
    actions_[KeyCommand::ToggleBearing] = [this] {
        Toggle(form_.BearingBtn, form_.BearingBtn2);
        if (BearingControls* controls = BearingControlsOf(form_)) controls->BearingExecute(form_.BearingBtn);
    };
    actions_[KeyCommand::RouteSwap] = [this] {
        // The handler is called directly, which bypasses the button's own enabled check, so it is
        // tested here.
        if (form_.btnRx->isEnabled()) form_.RtSwapExecute(form_.btnRx);
    };
}

void MainWindowForKeyCommands::AddControlKeyboardActions()
{
    actions_[KeyCommand::EventMark] = [this] {
        // Unlike the position mark command this one has no minimum speed, so it also works with
        // the ship lying still. The letter passed differs as well.
        if (BearingControls* controls = BearingControlsOf(form_)) controls->PlaceMarkAtShip('y');
    };
    actions_[KeyCommand::QueryKey] = [this] {
        // A running query is ended first, and at a cross-hair cursor a new one is then started, so
        // each press there queries afresh. Without the cross-hair the key can only end a query.
        if (form_.QueryBtn->isChecked()) {
            Press(form_.QueryBtn, form_.QueryBtn2, false);
            form_.QueryExecute(form_.QueryBtn);
        }
        if (CrossHairShown(form_)) ClickChartAtCursor();
    };
    actions_[KeyCommand::TargetsCycle] = [this] {
        using sentences::kTimeoutRadarTargets1, sentences::kTimeoutRadarTargets2;
        struct Targets {
            QToolButton *button, *twin;
            void (TForm1::*execute)(QObject*);
            bool available;
        };
        // Built anew at each press, so availability is current: AIS by its enabled button, the
        // radars by a timeout counter above 0. With all three available and all off, the presses
        // give AIS, then AIS and radar 1, then all three, then none. If radar 2 is not available,
        // the third press already switches everything off.
        const std::array kinds{
            Targets{form_.AisBtn, form_.AisBtn2, &TForm1::AisExecute, form_.AisBtn->isEnabled()},
            Targets{form_.Arpa1Btn, form_.Arpa1Btn2, &TForm1::Arpa1Execute, core::SensorTimeouts[size_t(kTimeoutRadarTargets1)] > 0},
            Targets{form_.Arpa2Btn, form_.Arpa2Btn2, &TForm1::Arpa2Execute, core::SensorTimeouts[size_t(kTimeoutRadarTargets2)] > 0}};
        // The first kind that is off and can be shown comes on; when none, all go off.
        for (const Targets& t : kinds)
            if (!t.button->isChecked() && t.available) {
                Press(t.button, t.twin, true);
                return (form_.*t.execute)(t.button);
            }
        // Availability is not tested here, so a kind that was switched on and has since lost its
        // sensor still goes off.
        for (const Targets& t : kinds)
            if (t.button->isChecked()) {
                Press(t.button, t.twin, false);
                (form_.*t.execute)(t.button);
            }
    };
    actions_[KeyCommand::Confirm] = [this] { Confirm(); };
    actions_[KeyCommand::AcknowledgeOrScrollSW] = [this] {
        if (core::HandleAcknowledgeKey(true, false, 0)) loop::HoldOffAcknowledgeKey();
        // Tested after the acknowledge and also when there was nothing to acknowledge: while the
        // counter is above 0 the press ends here and the chart does not scroll.
        if (loop::MainLoop.counters.acknowledgeHoldOff > 0) return;
        Press(form_.AutoBtn, form_.AutoBtn2, false);
        form_.btnScrollSW->click();
    };
}

// The confirm key: the next field of an entry window, the letter case of a text field, the end
// of a chart query, or a query at the cross-hair cursor; the first that applies.
void MainWindowForKeyCommands::Confirm()
{
    // Sends the press and the release together, so the focused field sees one complete stroke of
    // the key.
    const auto capsLock = [this] {
        SendKey(keys::kVkCapital, false);
        SendKey(keys::kVkCapital, true);
    };
    if (const auto* position = form_.findChild<objects::TPositionDlg*>("PositionDlg"); Shown(position)) {
        // Return has to go before Tab. SendKey addresses whichever widget has the focus, and Tab
        // normally moves it, so a Return sent second would reach the next field.
        if (Focused(position->edLon)) SendKey(keys::kVkReturn, false);
        return SendKey(keys::kVkTab, false);
    }
    if (Shown(form_.findChild<navtools::TMarCalc*>()) || Shown(form_.OffsetPanel) || Shown(form_.pnDR))
        return SendKey(keys::kVkTab, false);
    // Each way through this block returns, so while a query is on the route name, the waypoint
    // table and the cross-hair below are not considered.
    if (form_.QueryBtn->isChecked()) {
        const auto* query = ProgramWindow<objects::TQueryDlg>();
        if (query && (Focused(query->Text) || Focused(query->ObjInfo))) return capsLock();
        Press(form_.QueryBtn, form_.QueryBtn2, false);
        return form_.QueryExecute(form_.QueryBtn);
    }
    if (const auto* routes = ProgramWindow<routeexchange::TCRoutesDlg>(); Shown(routes) && Focused(routes->EditRouteName))
        return capsLock();
    // Tests the table's current column and not the focus, so an open waypoint window with its text
    // column selected takes the key before the chart does.
    if (Shown(form_.WpDlg.get()) && form_.WpDlg->Grid && form_.WpDlg->Grid->Col() == kWaypointTextColumn)
        return capsLock();
    // A new query starts only in the command entry mode; in other modes the key does nothing at
    // this point.
    if (form_.MainLoopWork().keypadPress.entryMode == keys::kEntryCommands && CrossHairShown(form_))
        ClickChartAtCursor();
}

// AIS targets (AisBtn) or radar 1 targets (Arpa1Btn) on or off, the twin following.
void MainWindowForKeyCommands::ToggleTargets(bool ais)
{
    // The button and its twin are both changed before the handler runs, and the handler gets the
    // main button as its sender.
    QToolButton* button = ais ? form_.AisBtn : form_.Arpa1Btn;
    Toggle(button, ais ? form_.AisBtn2 : form_.Arpa1Btn2);
    if (ais)
        form_.AisExecute(button);
    else
        form_.Arpa1Execute(button);
}

// The chart query at the chart cursor: the query buttons pressed, then a left click there, a
// synthetic one (no sender).
void MainWindowForKeyCommands::ClickChartAtCursor()
{
    // The query is switched on before the click, so that the click falls within it. The order of
    // these calls must be kept.
    Press(form_.QueryBtn, form_.QueryBtn2, true);
    form_.QueryExecute(form_.QueryBtn);
    form_.MapBoxClick(nullptr, int(chartmanager::clicks::MouseButton::Left), form_.LastChartMouse.x(),
                      form_.LastChartMouse.y());
}

void MainWindowForKeyCommands::Run(KeyCommand command)
{
    if (command == KeyCommand::None) return;
    // Uses find because the index operator would insert an empty entry for an unknown command, and
    // calling that would throw. An unknown command is logged instead.
    const auto it = actions_.find(command);
    if (it != actions_.end()) {
        it->second();
        return;
    }
    win::LogError("KeyCommands", "the key command " + std::string(keys::CommandName(command)) + " has no action");
}

void MainWindowForKeyCommands::SendKey(int virtualKey, bool up)
{
    // Without a focused widget the key is dropped. sendEvent delivers before it returns, so the
    // event can live on the stack and callers can rely on the order of several keys.
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const Qt::Key key = QtKeyOf(virtualKey);
    // Text fields insert an event's text and not its key code, so printable codes from 0x20 to
    // 0x7E carry their character: 0x41 carries "A". Return, Tab and the like carry none.
    const QString text = virtualKey >= 0x20 && virtualKey < 0x7F ? QString(QChar(virtualKey)) : QString();
    QKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

unsigned MainWindowForKeyCommands::ShortcutCommandOf(int functionKey) const
{
    // Any number other than 1 yields the F2 setting.
    return functionKey == 1 ? core::SettingsBlock.F1_sel : core::SettingsBlock.F2_sel;
}

int MainWindowForKeyCommands::VideoShown() const { return form_.ExternalVideoShown() ? 1 : 0; }

void MainWindowForKeyCommands::RestoreMonitorInput(int) { form_.RestoreMonitorInput(); }

// A missing button counts as not up, which sends the combined presentation key to the user
// presentation.
bool MainWindowForKeyCommands::StandardButtonUp() const { return form_.StdBtn && !form_.StdBtn->isChecked(); }

// A negative sensor index means that no position sensor is in use.
bool MainWindowForKeyCommands::OwnPositionValid() const { return form_.PositionSensorInUse() >= 0; }

bool MainWindowForKeyCommands::AutopilotPanelVisible() const
{
    return Shown(form_.findChild<autopilot::TAPForm*>());
}

bool MainWindowForKeyCommands::ScrollPanelVisible() const { return form_.pnScroll && form_.pnScroll->isVisible(); }

void MainWindowForKeyCommands::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

bool DriverControlKeyboards::Enabled(int keyboard) const
{
    // Keyboards are numbered from 1; a number other than 1 or 2 is reported as not enabled.
    return keyboard == 1 ? core::Keyboard1Present : keyboard == 2 ? core::Keyboard2Present : false;
}

uint32_t DriverControlKeyboards::Status(int keyboard)
{
    // Any number other than 1 selects the second keyboard's function, so callers must pass 1 or 2.
    // If the library does not supply the function the status reads 0.
    const auto status = core::DriverEntries.Get<core::DriverStatus>(keyboard == 1 ? "_TKKBGetStat" : "_TKKB2GetStat");
    return status ? uint32_t(status()) : 0;
}

uint32_t DriverControlKeyboards::Key(int keyboard)
{
    // A missing driver function gives the same 0 as an idle keyboard, so callers cannot tell the
    // two apart from this value.
    const auto key = core::DriverEntries.Get<core::KeyboardGetKey>(keyboard == 1 ? "_TKKBGetKB" : "_TKKB2GetKB");
    return key ? uint32_t(key()) : 0;  // 0: no key
}

bool MainWindowForKeyCommands::CRoutesDialogVisible() const
{
    const QWidget* dialog = ProgramWindow<routeexchange::TCRoutesDlg>();
    return dialog != nullptr && dialog->isVisible();
}

}  // namespace korvan::mainwindow
