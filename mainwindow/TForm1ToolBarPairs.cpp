// Tool buttons that stand on both tool bars and act on more than the display of their twin, and
// the clock panel's toggle.

#include <QToolButton>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/TDefaultsWin.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"

namespace korvan::mainwindow {

void TForm1::AisExecute(QObject*)
{
    core::SettingsBlock.ais_btn_down = AisBtn->isChecked() ? 1 : 0;
    loop::RequestFullRedraw();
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
