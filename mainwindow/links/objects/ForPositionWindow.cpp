#include "mainwindow/links/objects/ForPositionWindow.h"

#include <QAbstractButton>
#include <QToolButton>

#include "chartmanager/clicks/ChartClickState.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/keys/OperatorKeys.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/loop/KeypadPolling.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "objects/windows/TSarDlg.h"
#include "targets/TArpaDlg.h"
#include "tides/windows/TTideWin.h"

namespace korvan::mainwindow {

ce::GeoPoint MainWindowForPositionWindowOfForm::ChartCentre() const
{
    if (form_.MapBoxView) {
        ce::GeoPoint centre{};
        form_.MapBoxView->GetViewParameters(nullptr, &centre.lon, &centre.lat, nullptr, nullptr);
        return centre;
    }
    return MainWindowForRouteEditorOfWindow(form_).ChartCentre();
}

void MainWindowForPositionWindowOfForm::PositionWindowShown(bool shown)
{
    windowShown = shown;
    // The keypad types the position's digits while the window is open.
    form_.MainLoopWork().keypadPress.entryMode = shown ? loop::kEntryDigits : loop::kEntryCommands;
    for (const char* name : {"btnPosition", "btnPosition2", "btnPositionX"})
        if (auto* button = form_.findChild<QToolButton*>(name)) button->setChecked(shown);
    form_.LayoutPanels();
}

// The third OK finishes the edit bar in view; the route bar only while its route is drawn or
// edited.
void MainWindowForPositionWindowOfForm::FinishEdit()
{
    const auto shown = [](const QWidget* bar) { return bar != nullptr && !bar->isHidden(); };
    if (shown(form_.SymbBar)) form_.SyOkExecute(form_.btnSyOk);
    if (shown(form_.LineBar)) form_.LiOkExecute(form_.btnLiOk);
    if (shown(form_.RouteBar) && core::ActiveRoute->state > chartmanager::clicks::kRouteSelected)
        form_.RtOkExecute(form_.btnRtOk);
}

bool MainWindowForPositionWindowOfForm::RestoreMonitorInput() { return RestoreMonitorInputFor(form_); }

void MainWindowForPositionWindowOfForm::ReleaseAutoButtons()
{
    for (QToolButton* b : {form_.AutoBtn, form_.AutoBtn2})
        if (b && b->isChecked()) b->setChecked(false);
}

bool MainWindowForPositionWindowOfForm::CentreChartAt(const ce::GeoPoint& position)
{
    if (!form_.MapBoxView) return false;
    const bool moved = form_.MapBoxView->SetCenter(position);
    if (moved) core::ChartRedrawWatch = 0;  // the seconds since the chart was moved count again
    loop::RequestFullRedraw();
    return moved;
}

// Placing symbols, drawing a line or area, drawing a route, or a point in hand while a route is
// edited: only then does the typed position become the next click.
bool MainWindowForPositionWindowOfForm::PlacingOrEditing() const
{
    using chartmanager::clicks::kRouteDrawing;
    using chartmanager::clicks::kRouteEditing;
    const int32_t routeState = core::ActiveRoute->state;
    const bool pointInHand = form_.ChartClicks != nullptr && form_.ChartClicks->State.MovedWaypoint >= 1;
    return form_.EditChoices.SymbolDrawMode || objects_.window.drawing.drawingMode >= 2 || routeState == kRouteDrawing ||
           (routeState == kRouteEditing && pointInHand);
}

QPoint MainWindowForPositionWindowOfForm::GeoToScreen(const ce::GeoPoint& position) const
{
    QPoint pixel;
    if (form_.MapBoxView) form_.MapBoxView->GeoToScreen(position, pixel);
    return pixel;
}

void MainWindowForPositionWindowOfForm::ChartClickAt(const QPoint& pixel)
{
    form_.MapBoxClick(nullptr, 0, pixel.x(), pixel.y());
}

void MainWindowForPositionWindowOfForm::ClosePositionWindow()
{
    if (form_.isVisible()) form_.activateWindow();
    // As the "Pos." button: released, it hides the window.
    if (auto* button = form_.findChild<QToolButton*>("btnPosition"); button != nullptr && button->isChecked())
        button->click();
}

// The step captions are other windows' texts, so that they follow the language file: the search
// pattern window's second start choice, the target window's "Save" and the tide window's close
// button (both of its close buttons carry the same language text).
QString MainWindowForPositionWindowOfForm::StepCaption(int step) const
{
    const auto text = [](const QAbstractButton* button, const char* design) {
        return button != nullptr ? button->text() : QString(design);
    };
    switch (step) {
    case 1: {
        const objects::TSarDlg* sar = ProgramWindow<objects::TSarDlg>();
        return text(sar != nullptr ? sar->rgStartItems[1] : nullptr, "Chart centre");
    }
    case 2: {
        const targets::TArpaDlg* target = targets::ArpaDlg();
        return text(target != nullptr ? target->btnSave : nullptr, "Save");
    }
    case 3: {
        const tides::windows::TTideWin* tide = ProgramWindow<tides::windows::TTideWin>();
        return text(tide != nullptr ? tide->m_btnClose2 : nullptr, "Close");
    }
    default: return {};
    }
}

PositionWindow::PositionWindow(TForm1& form, MarinerObjects& objects)
    : window(form, objects), dialog(std::make_unique<objects::TPositionDlg>(window, &form))
{
}

}  // namespace korvan::mainwindow
