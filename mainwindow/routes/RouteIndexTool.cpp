/*
 * Adds a checkable button to the route bar and runs the tool behind it. Qt has already toggled the
 * button when btnRtIndexExecute runs, so the handler reads the new state: up means a second press
 * and goes to Finish, down starts the tool if the active route allows it. The tool shares the
 * chart clicks' state with the other route tools: the start sets EditToolActive, while Release
 * leaves that flag to its caller.
 */
#include "mainwindow/routes/RouteIndexTool.h"

#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/routes/RouteUndo.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

RouteIndexTool::RouteIndexTool(TForm1& form, CrossBearingPanel& crossPanel)
    : QObject(&form), form_(form), crossPanel_(crossPanel)
{
    setObjectName("RouteIndexTool");
    // Route bar, after "Edit".
    btnRtIndex = new QToolButton(form_.RouteBar);
    btnRtIndex->setObjectName("btnRtIndex");
    btnRtIndex->setText("Index");
    btnRtIndex->setToolTip("Parallel index lines of the route");
    btnRtIndex->setCheckable(true);
    btnRtIndex->setAutoRaise(true);
    btnRtIndex->setFocusPolicy(Qt::NoFocus);
    if (form_.btnCalcRt != nullptr) btnRtIndex->stackUnder(form_.btnCalcRt);
    form_.RouteBar->Arrange();
    form_.RouteBar->resize(form_.RouteBar->width(), form_.RouteBar->height() + form_.RouteBar->ButtonHeight());
    connect(btnRtIndex, &QToolButton::clicked, this, [this] { btnRtIndexExecute(btnRtIndex); });
}

bool RouteIndexTool::Down() const { return btnRtIndex->isChecked(); }

void RouteIndexTool::Release()
{
    btnRtIndex->setChecked(false);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->AbandonIndexLineMove();
}

void RouteIndexTool::btnRtIndexExecute(QObject* sender)
{
    if (form_.ChartClicks == nullptr) return;
    if (!btnRtIndex->isChecked()) {
        // Pressed again: the route bar's Finish ends the tool.
        btnRtIndex->setChecked(true);
        // Finish asks Down() when it decides whether to stamp the stored route, so the button has
        // to be checked again before this call.
        return form_.RtOkExecute(sender);
    }
    // Only a route selected for editing takes index lines.
    if (core::ActiveRoute == nullptr || core::ActiveRoute->state != chartmanager::clicks::kRouteSelected) {
        // The click left the button down, so a refused start has to lift it. setChecked does not
        // emit clicked, so this handler is not entered again.
        btnRtIndex->setChecked(false);
        return;
    }
    // The route as it was, for the route bar's undo.
    if (auto* undo = form_.findChild<RouteUndo*>("RouteUndo")) undo->SaveRouteSnapshot("parallel index line edit");
    auto& s = form_.ChartClicks->State;
    // While this is set, Finish ends the tool instead of closing the bar, and the bar's idle
    // countdown keeps starting over.
    s.EditToolActive = true;
    form_.ChartClicks->AbandonIndexLineMove();
    for (QToolButton* b : {form_.BearingBtn, form_.BearingBtn2})
        if (b != nullptr) b->setChecked(false);
    crossPanel_.Clear();
    crossPanel_.Hide();
    form_.EtaPanel->hide();
    form_.CpaPanel->hide();
    form_.pnBrgHint->hide();
    form_.PaintOverlay(false);
}

}  // namespace korvan::mainwindow
