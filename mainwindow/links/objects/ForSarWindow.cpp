/*
 * Joins the search pattern window to the main window. A click on the route bar button shows the
 * dialog and marks an edit in progress; the dialog then calls back through the adapter, which puts
 * pattern points into the object store and ends a line or route through the main window's own
 * handlers. Hiding the dialog has to come back through the adapter too, as that releases the
 * button and clears the edit mark. While the dialog is visible, the overlay layer draws its
 * preview.
 */
#include "mainwindow/links/objects/ForSarWindow.h"

#include <QTimer>
#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/routes/RouteBarButton.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/sar/SarPattern.h"
#include "overlay/OverlayPainter.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "targets/TSimDlg.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

// The line tool bar's colour buttons, colour 1 red .. 6 black.
const char* const kLineColourButtons[] = {"btnLiRed", "btnLiBlue", "btnLiGreen", "btnLiNinfo", "btnLiMagenta", "btnLiBlack"};

}  // namespace

ce::GeoPoint MainWindowForSarWindowOfForm::OwnShipPosition() const
{
    return ProgramForRouteEditorOfWindow(form_).OwnShipPosition();
}

ce::GeoPoint MainWindowForSarWindowOfForm::ChartCentre() const
{
    return MainWindowForPositionWindowOfForm(form_, objects_).ChartCentre();
}

void MainWindowForSarWindowOfForm::StorePatternPoint(int number, const ce::GeoPoint& at, bool line)
{
    // With the store closed the point is dropped before any drawing state changes; the caller gets
    // no result, only the log tells.
    if (!objects_.open) {
        win::LogError("TSarDlg", "the object store is not open: the search pattern is not stored");
        return;
    }
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.DrawPointIndex = number;
    // StoreObjectPoint takes neither the point number nor the colour as an argument, so both go
    // into the shared drawing state before the call.
    overlay::StoreDrawingState& drawing = objects_.window.drawing;
    drawing.pointNumber = number;
    drawing.sarDrawingColour = LineColour();
    const int kind = line ? objects::kKindLine : objects::kKindRoute;
    objects_.writes.StoreObjectPoint(at, overlay::kSarKindOffset + kind, false);
}

void MainWindowForSarWindowOfForm::FinishStoredLine()
{
    form_.LiOkExecute(nullptr);
    for (QToolButton* b : {form_.SymbolBtn, form_.SymbolBtn2})
        if (b) b->setChecked(true);
    form_.UpdateDataCopyOptions();
    SetOverlayDirty();
}

void MainWindowForSarWindowOfForm::FinishStoredRoute()
{
    // Direction and drawing state are set before RtOkExecute runs, so the handler finds a forward
    // route still being drawn. FinishRouteEditing calls the same handler but leaves both as they
    // are.
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.RouteForward = true;
    core::ActiveRoute->state = chartmanager::clicks::kRouteDrawing;
    form_.RtOkExecute(nullptr);
}

void MainWindowForSarWindowOfForm::FinishRouteEditing() { form_.RtOkExecute(nullptr); }

int MainWindowForSarWindowOfForm::LineColour() const { return int(form_.EditChoices.LineColour); }

QColor MainWindowForSarWindowOfForm::ObjectColour(int colour) const
{
    // Black stands in until the overlay painter exists, since the colour is worked out from its
    // frame.
    if (!form_.OverlayPainter_) return Qt::black;
    return overlay::ToQColor(overlay::ObjectColour(form_.OverlayPainter_->Frame(), colour));
}

void MainWindowForSarWindowOfForm::SetLineColour(int colour)
{
    // Colours count from 1 and the table from 0: colour 6 takes entry 5, btnLiBlack, while 0 or 7
    // changes nothing.
    if (colour < 1 || colour > int(std::size(kLineColourButtons))) return;
    if (auto* button = form_.findChild<QToolButton*>(kLineColourButtons[colour - 1])) {
        // setChecked emits no clicked signal, so the colour handler is called directly with the
        // button as its sender.
        button->setChecked(true);
        form_.LiColourExecute(button);
    }
}

void MainWindowForSarWindowOfForm::SarWindowHidden()
{
    if (btnSar) btnSar->setChecked(false);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EditToolActive = false;
    SetOverlayDirty();
}

void MainWindowForSarWindowOfForm::SetOverlayDirty() { loop::RequestFullRedraw(); }

void MainWindowForSarWindowOfForm::SetTypingHoldOff(int seconds) { form_.SetTypingHoldOff(seconds); }

// Each call starts its own timer and cancels none: calls with 5 and then 2 give two repaints.
// Timers still pending are dropped with the form.
void MainWindowForSarWindowOfForm::SetChartRedrawCountdown(int seconds)
{
    // The QRS grids are in the chart image.
    QTimer::singleShot(seconds * 1000, &form_, [this] { objects_.window.RequestChartRepaint(); });
}

QString MainWindowForSarWindowOfForm::SimulatorCancelCaption() const
{
    const targets::TSimDlg* simulator = targets::SimDlg();
    return simulator != nullptr && simulator->CancelBtn != nullptr ? simulator->CancelBtn->text() : QStringLiteral("Cancel");
}

void SarPatternLayer::Paint(overlay::OverlayCanvas& on, bool)
{
    if (dialog_.isVisible()) {
        // The preview in the grey text colour of the scheme: dim at night as every other window text.
        on.canvas.setPen(QPen(core::ToQColor(core::CurrentColours().Sys(core::COLOR_GRAYTEXT)), 2));
        // A point that cannot be projected returns false; the pan offset is applied only after a
        // successful projection.
        const QRect drawn = dialog_.DrawPattern(on.canvas, [&on](const ce::GeoPoint& p, QPoint& at) {
            if (!on.view.GeoToScreen(p, at)) return false;
            at = overlay::ApplyPanOffset(on.frame, at);
            return true;
        });
        // QRect's right and bottom are the last pixels covered: left 10 and width 20 give right
        // 29.
        if (!drawn.isEmpty()) overlay::AddOverlayDirtyRect(drawn.left(), drawn.top(), drawn.right(), drawn.bottom());
    }
}

SarWindow::SarWindow(TForm1& form, MarinerObjects& objects, overlay::OverlayLayerTable& layers)
    : window(form, objects), form_(form)
{
    dialog = std::make_unique<objects::TSarDlg>(window, &form);
    layer = std::make_unique<SarPatternLayer>(*dialog);
    layers.Set(overlay::OverlayLayer::SarPattern, *layer);
    // Route bar, after "Edit".
    QToolButton* button = AddRouteBarButton(form, "btnSar", "SAR", "Search and rescue pattern");
    // Without the button the dialog and layer still exist, but nothing here opens the window.
    if (button == nullptr) return;
    window.btnSar = button;
    QObject::connect(button, &QToolButton::clicked, dialog.get(), [this] { RtSarExecute(); });
}

SarWindow::~SarWindow() = default;

void SarWindow::RtSarExecute()
{
    // Checked explicitly, so a click while the window is already shown leaves the button down and
    // just raises the window.
    if (window.btnSar) window.btnSar->setChecked(true);
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.EditToolActive = true;
    dialog->show();
    dialog->raise();
    loop::RequestFullRedraw();
}

}  // namespace korvan::mainwindow
