// The tool pages beside the overview and the pointer moves that bring bars out.

#include "mainwindow/TForm1.h"

#include <QCursor>
#include <QTabWidget>
#include <QToolButton>

#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/messages/TimeZeroLinkForWindow.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {
constexpr int kRouteBarEdge = 4;        // pixels from the vertical bar's left edge
constexpr int kRouteBarReach = 390;     // down to this height
constexpr int kRouteBarShownPasses = 20;
bool Shown(const QWidget* w) { return !w->isHidden(); }
}  // namespace

void TForm1::ToolsExecute(QObject* sender)
{
    auto* fired = qobject_cast<QToolButton*>(sender);
    const bool down = fired != nullptr ? fired->isChecked() : ToolBtn->isChecked();
    for (QToolButton* b : {ToolBtn, ToolBtn2, ToolBtnX}) b->setChecked(down);
    ResetDataFunctionState();

    ToolDlg->setVisible(down);
    if (down) {
        KeepNumericEditsHigh();
        ToolDlg->raise();
        if (sender != MainPanel && sender != ToolBtnX)
            QCursor::setPos(MainPanel->mapToGlobal(QPoint(60, ToolDlg->y() + 10)));
        ToolBtnX->hide();
    } else {
        ToolBtnX->setVisible(ToolBtnXWanted);
    }
    // The position panel's height goes with the tool pages: the data panels are stacked again at
    // once, so that neither the pages nor the cursor panel lie over them until the next second.
    ArrangeDataPanels(0);
    OverviewResizePending = true;
}

void TForm1::ToolBar2MouseMove(QObject*, QPoint at)
{
    const bool toolBarShown = Shown(ToolBar1) || Shown(ToolBar2);
    if (at.x() > kRouteBarEdge || at.y() >= kRouteBarReach || !RouteBtn->isChecked() || !toolBarShown) return;
    if (Shown(SymbBar) || Shown(LineBar) || Shown(RouteBar)) return;
    RouteBar->show();
    RouteBar->raise();
    RouteBarIdleCountdown = kRouteBarShownPasses;
    LayoutPanels();
}

void TForm1::MainPanelMouseMove(QObject*, QPoint at)
{
    if (!Shown(ToolBar2) || Shown(ToolDlg)) return;
    if (at.x() != MainPanel->width() - 1) return;
    const int miniBottom = MiniPanel->y() + MiniPanel->height();
    if (at.y() < miniBottom - ToolDlg->height() || at.y() > miniBottom) return;
    // The TimeZero view in front keeps the tools panel closed.
    if (TimeZeroLink != nullptr && TimeZeroLink->Enabled() && TimeZeroLink->ViewInFront()) return;
    ToolBtn->setChecked(true);
    ToolBtn2->setChecked(true);
    ToolBtnX->setChecked(true);
    ToolsExecute(MainPanel);
}

}  // namespace korvan::mainwindow
