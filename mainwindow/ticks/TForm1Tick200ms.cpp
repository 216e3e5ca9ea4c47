// The main loop's 200 ms pass: the state of the main window on the LEDs of the control-unit
// keyboards, the depth samples of the depth trend, the long presses of Shift+F3 and Shift+F6, and
// the route options window's selection that a refill moved.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "alerts/AlarmManager.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/AlertDisplay.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TPositionDlg.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/StringGrid.h"
#include "targets/TAisDbDlg.h"
#include "mainwindow/loop/MainLoopState.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

namespace {

void SendLeds(int keyboard, uint32_t mask)
{
    const auto put = core::DriverEntries.Get<core::KeyboardLedPut>(keyboard == 1 ? "_TKKBPutLedCmd" : "_TKKB2PutLedCmd");
    if (put != nullptr) put(static_cast<int32_t>(mask));
}

bool ButtonDown(const TForm1& form, const char* name)
{
    const auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    return button != nullptr && button->isChecked();
}

bool Shown(const QWidget* window) { return window != nullptr && window->isVisible(); }

// The fields where the operator types text: the position window's latitude and longitude, the
// route editor's grid, the file editor's text and the AIS database window's MMSI and IMO.
bool TextEntryFocused(const TForm1& form)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return false;
    const auto within = [focus](const QWidget* field) {
        return field != nullptr && (focus == field || field->isAncestorOf(focus));
    };
    if (const auto* position = ProgramWindow<objects::TPositionDlg>(); position && (within(position->edLat) || within(position->edLon)))
        return true;
    if (form.WpDlg && within(form.WpDlg->Grid)) return true;
    if (const auto* editor = ProgramWindow<objects::TDlgFileEdit>(); editor && within(editor->Memo)) return true;
    const auto* aisDb = ProgramWindow<targets::TAisDbDlg>();
    return aisDb != nullptr && (within(aisDb->edMmsi) || within(aisDb->edImo));
}

loop::KeyboardLedInputs LedInputs(const TForm1& form)
{
    loop::KeyboardLedInputs in;
    in.bearingMarkAtShip = form.ChartClicks != nullptr && form.ChartClicks->State.EventMarkMode;
    in.marinerObjectsShown = Shown(form.findChild<QWidget*>(QStringLiteral("SymbDlg")));
    in.textEntryFocused = TextEntryFocused(form);
    // The palette in use (the colour scheme change keeps it in the settings block).
    in.dayScheme = core::SettingsBlock.colour_mode == core::kSchemeDay;
    in.standardDisplay = ButtonDown(form, "StdBtn");
    in.queryDown = ButtonDown(form, "QueryBtn");
    in.targetsShown = ButtonDown(form, "AisBtn") || ButtonDown(form, "Arpa1Btn") || ButtonDown(form, "Arpa2Btn");
    in.bearingDown = ButtonDown(form, "BearingBtn");
    in.alertIndicatorState = core::AlertIndicatorState;
    if (const alerts::AlarmManager* manager = alerts::TheAlarmManager) {
        int32_t alarms = 0, warnings = 0, cautions = 0;
        manager->CountActiveAlerts(alarms, warnings, cautions);
        in.warningActive = warnings > 0;
    }
    return in;
}

}  // namespace

void TForm1::iTimers1Timer2(QObject*)
{
    if (!core::StartupComplete) return;
    MainLoopParts& parts = *mainLoop_;
    const std::array<bool, 2> present{core::Keyboard1Present, core::Keyboard2Present};
    // A keyboard in a local mode (its status bit read by the keyboard poll) keeps its lamps.
    parts.keyboardLeds.busy = {parts.keyCommands.KeyboardStatusFlag(1), parts.keyCommands.KeyboardStatusFlag(2)};
    if (present[0] || present[1]) loop::SendKeyboardLedsIfChanged(parts.keyboardLeds, present, LedInputs(*this), SendLeds);
    parts.depthSamples.sum += sentences::OwnShipSensors.depth;
    ++parts.depthSamples.count;
    keys_->LongPressTick();
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(*this)) library->ApplyPendingSelection();
}

}  // namespace korvan::mainwindow
