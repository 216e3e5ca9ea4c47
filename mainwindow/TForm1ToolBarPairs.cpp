// Tool buttons that stand on both tool bars and act on more than the display of their twin, and
// the clock panel's toggle.

#include <QToolButton>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/TDefaultsWin.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {

void TForm1::AisExecute(QObject*)
{
    core::SettingsBlock.ais_btn_down = AisBtn->isChecked() ? 1 : 0;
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
    toolBarNotes_.Note("the conning and docking display");
    loop::RequestFullRedraw();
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
