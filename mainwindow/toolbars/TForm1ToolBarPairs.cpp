// Tool buttons that stand on both tool bars and act on more than the display of their twin, and
// the clock panel's toggle.

#include <QToolButton>

#include <vector>

#include "alerts/AlarmManager.h"
#include "core/AlertType.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/toolbars/TDefaultsWin.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/loop/MainLoopState.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {

namespace {

// The AIS vessel watch runs only while AIS targets are shown: with the display off, the area
// alerts it raised are rectified, of every target (the watch keeps one per target slot).
void RectifyVesselWatchAlerts()
{
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    if (manager == nullptr || core::IniGlobals.ais_vessel_watch < 1) return;
    const tagALARM_TYPES type =
        core::IniGlobals.ais_vessel_watch == 1 ? tagALARM_TYPES::AT_AIS_WATCH_WARNING : tagALARM_TYPES::AT_AIS_WATCH_ALARM;
    std::vector<int32_t> keys;
    for (const alerts::TAlarm& alert : manager->Alerts())
        if (alert.Type == type && alert.Active) keys.push_back(alert.Key);
    for (const int32_t key : keys) manager->RectifyAlert(key, type);
}

}  // namespace

void TForm1::AisExecute(QObject*)
{
    core::SettingsBlock.ais_btn_down = AisBtn->isChecked() ? 1 : 0;
    if (!AisBtn->isChecked()) RectifyVesselWatchAlerts();
    loop::RequestFullRedraw();
    // The target window leaves an AIS target it shows.
    targets::TArpaDlg* window = targets::ArpaDlg();
    const int32_t slot = targets::SelectedTarget;
    if (window == nullptr || !window->isVisible() || slot < 0 || slot >= sentences::kTargetSlots) return;
    const int8_t kind = sentences::TargetTable[static_cast<size_t>(slot)].Kind;
    if (kind == sentences::kKindAisVessel || kind == sentences::kKindAisStation) window->hide();
}

void TForm1::ConningBtnClick(QObject*)
{
    if (DockingDisplay* docking = DockingOf(*this)) docking->ConningButtonClick();
}

void TForm1::ClockClick(QObject*)
{
    ClockPanel->setVisible(ClockPanel->isHidden());
    core::IniGlobals.large_clock_visible = !ClockPanel->isHidden();
    LayoutPanels();
}

void TForm1::DefBtnClick(QObject*)
{
    if (auto* window = findChild<TDefaultsWin*>(QString(), Qt::FindDirectChildrenOnly)) window->DefBtnClick();
}

}  // namespace korvan::mainwindow
