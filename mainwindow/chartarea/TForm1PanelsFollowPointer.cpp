// The tool bars and the side panel whose Hide boxes are ticked follow the pointer over the
// chart: a bar goes when the pointer leaves it for the chart and comes back when the pointer
// reaches its edge; the side panel gives way to the small cursor panel while the pointer is on
// the chart, and stays while an alarm contact is on or track control steers the monitored route.

#include "mainwindow/TForm1.h"

#include <QCheckBox>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/frame/LogoScreen.h"
#include "platform/vcl/Panel.h"
#include "sentences/autopilot/TrackControlCommands.h"

namespace korvan::mainwindow {

namespace {

constexpr int kBarReturnPx = 10;     // a hidden bar comes back this far inside its edge
constexpr int kSideBarReachPx = 30;  // the side tool bar pops up this near the left edge
constexpr int kSidePanelReachPx = 30;

bool Shown(const QWidget* w) { return !w->isHidden(); }

bool setShown(QWidget* widget, bool shown)
{
    if (widget == nullptr || Shown(widget) == shown) return false;
    widget->setVisible(shown);
    return true;
}

}  // namespace

bool TForm1::PointerMoveCounts(QPoint at) const { return core::StartupComplete && at.x() <= ScreenW(); }

void TForm1::PanelsFollowPointer(QPoint at)
{
    const bool vertical = VerticalToolBarMode();
    if (ckHide->isChecked()) {
        QWidget* bar = vertical ? static_cast<QWidget*>(ToolBar2) : ToolBar1;
        const int along = vertical ? at.x() : at.y();
        const int extent = vertical ? bar->width() : bar->height();
        if ((along > extent && setShown(bar, false)) || (along < extent - kBarReturnPx && setShown(bar, true)))
            LayoutPanels();
    }
    if (ckHide2->isChecked()) {
        // The logo closing the bar's foot on high screens comes and goes with the bar.
        if (at.x() < kSideBarReachPx && setShown(ToolBar2, true)) {
            if (ScreenH() >= kLogoScreenHeightPx) {
                pnLogo->show();
                pnLogo->raise();
            }
            LayoutPanels();
        } else if (at.x() > ToolBar2->width() && setShown(ToolBar2, false)) {
            pnLogo->hide();
            LayoutPanels();
        }
    }
    if (!ckHideX->isChecked()) return;
    int limit = ScreenW() - kSidePanelReachPx;
    if (vertical && !ckHide2->isChecked()) limit -= ToolBar2->width();
    const bool trackControlSteers = core::SettingsBlock.tc_ap_type != sentences::kAutopilotAP80 && core::RouteMonitoringActive;
    if (at.x() < limit && Shown(MainPanel) && !core::AlarmRelayOn && !trackControlSteers) {
        MainPanel->hide();
        SlavePanel->show();
        PlaceSidePanelHideBox(SlavePanel);
        LayoutPanels();
    } else if ((at.x() > limit + kBarReturnPx && !Shown(MainPanel)) || (core::AlarmRelayOn && !Shown(MainPanel))) {
        MainPanel->show();
        SlavePanel->hide();
        if (!Shown(ToolBar1)) SlavePanel->move(SlavePanel->x(), ToolBar1->height());
        PlaceSidePanelHideBox(MainPanel);
        LayoutPanels();
    }
}

}  // namespace korvan::mainwindow
