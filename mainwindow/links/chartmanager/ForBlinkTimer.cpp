/*
 * Answers the blink timer's questions from the main window, the settings and the start-up state,
 * and passes its steps on to them. The keyboard light is handled apart: its brightness file is
 * looked up once at construction, then read or written on each call. Nothing here keeps time or
 * counts phases.
 */
#include "mainwindow/links/chartmanager/ForBlinkTimer.h"

#include <QCheckBox>

#include <fstream>

#include "alerts/windows/TAlarmList.h"
#include "core/helpers/AlertDisplay.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/frame/StatusPanelColours.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "sentences/SentenceLayerNeeds.h"

namespace korvan::mainwindow {

namespace {

constexpr char kScrollLockSuffix[] = "::scrolllock";

}  // namespace

// The first entry with the matching suffix wins. An unreadable folder yields an empty iteration
// through the error code overload, so it ends in the same trace as a folder without such a light.
ScrollLockLamp::ScrollLockLamp(std::filesystem::path ledsFolder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ledsFolder, error)) {
        if (!entry.path().filename().string().ends_with(kScrollLockSuffix)) continue;
        brightness_ = entry.path() / "brightness";
        return;
    }
    win::Trace("ScrollLockLamp", "no Scroll Lock light under " + ledsFolder.string());
}

bool ScrollLockLamp::ScrollLockOn() const
{
    if (!brightness_) return false;
    std::ifstream in(*brightness_);
    int level = 0;
    // A file that can't be opened or parsed counts as off; "1" gives true, "0" gives false.
    return bool(in >> level) && level > 0;
}

bool ScrollLockLamp::ToggleScrollLock()
{
    if (!brightness_) return false;
    // Read before the output stream is opened, because std::ofstream truncates on opening.
    const bool on = ScrollLockOn();
    std::ofstream out(*brightness_);
    out << (on ? 0 : 1) << '\n';
    // The write reaches the file only here, so a refused write shows in the stream state returned
    // next.
    out.flush();
    return bool(out);
}

bool WindowForBlinkTimer::FormsReady() const { return core::WindowsCreated; }

void WindowForBlinkTimer::AdvanceLightRhythms() { form_.LightRhythmCounters.Advance(); }

void WindowForBlinkTimer::SetAlertListBlinkPhase(int32_t phase)
{
    // The form keeps the phase even while no alert list window exists.
    form_.AlertListBlinkPhase = phase;
    if (form_.AlarmList) form_.AlarmList->SetBlinkPhase(phase);
}

void WindowForBlinkTimer::PaintAlertIndicator() { form_.PaintAlertIndicator(); }

// The alert manager holds the blink while a safety contour or navigational hazard alert is
// active, as the last alert display update found it.
bool WindowForBlinkTimer::AlertBlinkHold() const { return core::HazardAlertActive; }

bool WindowForBlinkTimer::KeypadEnabled() const { return core::IniGlobals.enable_keypad > 0; }

void WindowForBlinkTimer::BlinkKeypadLamp() { blinker_.Blink(); }

// While "Standby Mode" is ticked the harbour-mode panel and its lines take the status panel
// colours of the colour scheme in force.
void WindowForBlinkTimer::RefreshHarbourPanelColours()
{
    vcl::Panel* panel = form_.AlarmOffPanel;
    if (panel == nullptr || form_.ckNoAlarm == nullptr || !form_.ckNoAlarm->isChecked()) return;
    TakeStatusPanelColours(*panel);
}

bool WindowForBlinkTimer::DistanceFromLog() const { return core::IniGlobals.dist_from_vlw; }

double WindowForBlinkTimer::OwnSpeedKn() const { return speeds_.SpeedOverGroundInUse(); }

}  // namespace korvan::mainwindow
