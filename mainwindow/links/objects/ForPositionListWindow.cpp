#include "mainwindow/links/objects/ForPositionListWindow.h"

#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/keys/OperatorKeys.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"

namespace korvan::mainwindow {

using chartmanager::clicks::kLineDrawing;

bool MainWindowForPositionListOfForm::DrawingRoute() const
{
    const int mode = form_.ChartClicks ? form_.ChartClicks->State.LineEditMode : objects_.window.drawing.drawingMode;
    return mode < kLineDrawing;
}

int32_t MainWindowForPositionListOfForm::CurrentLineId() const { return objects_.window.drawing.currentObjectId; }

void MainWindowForPositionListOfForm::SetCurrentLineId(int32_t id) { objects_.window.SetCurrentObjectId(id); }

int MainWindowForPositionListOfForm::StoredPointCount() const
{
    return form_.ChartClicks ? form_.ChartClicks->State.DrawPointIndex : objects_.window.drawing.pointNumber - 1;
}

// The next point drawn on the chart follows the typed one.
void MainWindowForPositionListOfForm::CountStoredPoint()
{
    if (form_.ChartClicks) ++form_.ChartClicks->State.DrawPointIndex;
    ++objects_.window.drawing.pointNumber;
}

int MainWindowForPositionListOfForm::CurrentLineColour() const { return int(form_.EditChoices.LineColour); }

bool MainWindowForPositionListOfForm::RouteReplicationOn() const { return form_.ReplicationActive; }

void MainWindowForPositionListOfForm::StartReplicationCountdown(int seconds)
{
    userData_.window.SetReplicationCountdown(seconds);
}

uint32_t MainWindowForPositionListOfForm::Now() const { return objects_.window.Now(); }

ce::GeoPoint MainWindowForPositionListOfForm::ChartCentre() const
{
    return MainWindowForPositionWindowOfForm(form_, objects_).ChartCentre();
}

// The entered position is also where an inserted point goes.
void MainWindowForPositionListOfForm::SetEnteredPosition(const ce::GeoPoint& position)
{
    enteredPosition = position;
    objects_.window.drawing.insertPosition = position;
}

void MainWindowForPositionListOfForm::InsertDeleteWaypoint(int index, bool insert)
{
    if (!objects_.open) return;
    if (form_.ChartClicks) objects_.window.drawing.drawingMode = form_.ChartClicks->State.LineEditMode;
    objects_.writes.InsertDeleteWaypoint(index, insert);
}

void MainWindowForPositionListOfForm::RequestRedraw() { objects_.window.RequestChartRepaint(); }

// The chart image redraws the stored routes, and the active route reloads from the store.
void MainWindowForPositionListOfForm::RedrawStoredRoutes() { objects_.window.RequestChartRepaint(); }

void MainWindowForPositionListOfForm::ShowInformationWindow() { objects_.window.ShowInformationWindow(); }

bool MainWindowForPositionListOfForm::RestoreMonitorInput() { return RestoreMonitorInputFor(form_); }

int MainWindowForPositionListOfForm::ChartBoxHeight() const { return form_.MapBox ? form_.MapBox->height() : form_.height(); }

PositionListWindow::PositionListWindow(TForm1& form, MarinerObjects& objects, UserDataOfStore& userData)
    : window(form, objects, userData), dialog(std::make_unique<objects::TListDlg>(window, objects.store, &form)), form_(form)
{
    // Queued: the tool's own handler has set the drawing up when the window fills its rows.
    for (QToolButton* b : {form.btnLiDraw, form.btnDrawRt, form.btnDrawPlusRt})
        if (b) QObject::connect(b, &QToolButton::toggled, dialog.get(), [this] { FollowDrawingTools(); }, Qt::QueuedConnection);
}

void PositionListWindow::FollowDrawingTools()
{
    bool drawing = false;
    for (QToolButton* b : {form_.btnLiDraw, form_.btnDrawRt, form_.btnDrawPlusRt}) drawing = drawing || (b && b->isChecked());
    if (drawing && dialog->isHidden()) {
        // At the chart area's top left, as the other dialogs, placed before it shows: a window
        // placed once shown lands with its client area at the corner asked for its frame until
        // the window manager has framed it.
        form_.LayoutPanels();
        dialog->show();
    } else if (!drawing && !dialog->isHidden()) {
        dialog->hide();
    }
}

}  // namespace korvan::mainwindow
