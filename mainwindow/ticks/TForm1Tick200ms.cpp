// The main loop's 200 ms pass: the state of the main window on the LEDs of the control-unit
// keyboards, the depth samples of the depth trend, the long presses of Shift+F3 and Shift+F6, and
// the route options window's selection that a refill moved.

#include <QAbstractButton>

#include "chartmanager/keys/MainKeyCommands.h"
#include "alerts/AlarmManager.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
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

loop::KeyboardLedInputs LedInputs(const TForm1& form)
{
    loop::KeyboardLedInputs in;
    // The palette in use (the colour scheme change keeps it in the settings block).
    in.dayScheme = core::SettingsBlock.colour_mode == core::kSchemeDay;
    in.standardDisplay = ButtonDown(form, "StdBtn");
    in.queryDown = ButtonDown(form, "QueryBtn");
    in.targetsShown = ButtonDown(form, "Arpa1Btn") || ButtonDown(form, "Arpa2Btn");
    in.bearingDown = ButtonDown(form, "BearingBtn");
    in.alertIndicatorState = loop::MainLoop.counters.alertIndicatorState;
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
    if (present[0] || present[1]) loop::SendKeyboardLedsIfChanged(parts.keyboardLeds, present, LedInputs(*this), SendLeds);
    parts.depthSamples.sum += sentences::OwnShipSensors.depth;
    ++parts.depthSamples.count;
    keys_->LongPressTick();
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(*this)) library->ApplyPendingSelection();
}

}  // namespace korvan::mainwindow
