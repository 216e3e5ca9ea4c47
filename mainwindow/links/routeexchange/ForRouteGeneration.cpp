#include "mainwindow/links/routeexchange/ForRouteGeneration.h"

#include <QComboBox>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

#include "alerts/windows/TAlarmDlg.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/routes/RouteBarButton.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/OverlayPainter.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "platform/vcl/KeyboardLayoutSwitch.h"
#include "platform/win/TextCodec.h"
#include "routeexchange/CRoutesManager.h"
#include "sentences/input/InputReading.h"
#include "targets/radar/EchoMask.h"

namespace korvan::mainwindow {

namespace {

constexpr int kCursorReachPx = 10;
// Object colours of the preview.
constexpr int kRestrictionColour = 1, kComputedLegColour = 7, kFallbackLegColour = 1;

QColor Qt(core::ColorRef c) { return QColor(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)); }

}  // namespace

routeexchange::CRoutesManager* MainWindowForRouteGenerationOfForm::EngineLink()
{
    return form_.ChartManager ? &form_.ChartManager->RoutesManager() : nullptr;
}

ce::GeoPoint MainWindowForRouteGenerationOfForm::OwnShipPosition() const
{
    return ProgramForRouteEditorOfWindow(form_).OwnShipPosition();
}

int MainWindowForRouteGenerationOfForm::DraughtDecimetres() const { return core::SettingsBlock.draught; }

std::optional<ce::GeoPoint> MainWindowForRouteGenerationOfForm::ChartCentre() const
{
    if (form_.MapBoxView == nullptr) return std::nullopt;
    return MainWindowForPositionWindowOfForm(form_, objects_).ChartCentre();
}

bool MainWindowForRouteGenerationOfForm::ChartViewExists() const { return form_.MapBoxView != nullptr; }

bool MainWindowForRouteGenerationOfForm::CentreChartOn(const ce::GeoPoint& at)
{
    if (form_.MapBoxView == nullptr) return false;
    for (QToolButton* b : {form_.AutoBtn, form_.AutoBtn2})
        if (b) b->setChecked(false);
    const bool moved = form_.MapBoxView->SetCenter(at);
    if (moved) {
        core::ChartRedrawWatch = 0;  // the seconds since the chart was moved count again
        loop::RequestFullRedraw();
    }
    return moved;
}

void MainWindowForRouteGenerationOfForm::WindowShown(bool shown)
{
    form_.LayoutPanels();
    if (btnCRoutes) btnCRoutes->setChecked(shown);
}

void MainWindowForRouteGenerationOfForm::SetKeypadMode(int mode) { form_.MainLoopWork().keypadPress.entryMode = mode; }

int MainWindowForRouteGenerationOfForm::RestrictionPointState() const
{
    return form_.ChartClicks ? form_.ChartClicks->State.RestrictionPointState : -1;
}

void MainWindowForRouteGenerationOfForm::SetRestrictionDrawState(int state)
{
    if (form_.ChartClicks) form_.ChartClicks->State.RestrictionPointState = state;
}

int MainWindowForRouteGenerationOfForm::ChartToolState() const
{
    return form_.ChartClicks ? form_.ChartClicks->State.ObjectDeleteMode : 0;
}

void MainWindowForRouteGenerationOfForm::SetChartToolState(int state)
{
    if (form_.ChartClicks) form_.ChartClicks->State.ObjectDeleteMode = state;
}

void MainWindowForRouteGenerationOfForm::RequestOverlayRedraw() { loop::RequestFullRedraw(); }

bool MainWindowForRouteGenerationOfForm::LineNearCursor(const ce::GeoPoint& a, const ce::GeoPoint& b) const
{
    if (form_.MapBoxView == nullptr || form_.ChartClicks == nullptr) return false;
    QPoint pa, pb;
    form_.MapBoxView->GeoToScreen(a, pa);
    form_.MapBoxView->GeoToScreen(b, pb);
    const QPoint at = form_.ChartClicks->State.CursorPoint;
    const QPoint reach(kCursorReachPx, kCursorReachPx);
    return targets::SegmentCrossesRect(pa, pb, at - reach, at + reach);
}

std::string MainWindowForRouteGenerationOfForm::CurrentLanguageName() const
{
    return form_.cmbLanguage ? form_.cmbLanguage->currentText().toStdString() : std::string();
}

void MainWindowForRouteGenerationOfForm::ActivateKeyboardLayout(const std::string& name) { layouts_.ActivateLayout(name); }

void MainWindowForRouteGenerationOfForm::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

routeexchange::StopRowColours MainWindowForRouteGenerationOfForm::RowColours(int state, bool selected) const
{
    const core::DerivedColours& c = core::CurrentColours();
    // The scheme's strong colours: warning, caution and safe, dimmed with the scheme at night.
    const core::ColorRef face = state == routeexchange::kTooShallow             ? c.AlarmCounterFace
                                : state == routeexchange::kDepthUnknownOrIgnored ? c.CautionCounterFace
                                                                                 : c.samples.green;
    if (selected) {
        // The state's colour on its own darkened face.
        const QColor text = Qt(face);
        const QColor dark(std::max(0, text.red() - 128), std::max(0, text.green() - 128), std::max(0, text.blue() - 128));
        return {dark, text};
    }
    if (state == routeexchange::kTooShallow) return {Qt(c.AlarmCounterFace), Qt(c.AlarmCounterText)};
    if (state == routeexchange::kDepthUnknownOrIgnored) return {Qt(c.CautionCounterFace), Qt(c.CautionCounterText)};
    return {Qt(c.WindowFace), Qt(c.WindowText)};
}

bool MainWindowForRouteGenerationOfForm::StartNewRoute()
{
    if (form_.WpDlg && form_.WpDlg->isVisible()) form_.WpDlg->hide();
    if (form_.AlarmDlg != nullptr && form_.AlarmDlg->isVisible()) form_.AlarmDlg->hide();
    form_.RtDrawExecute(nullptr);
    const core::R_typ& route = *core::ActiveRoute;
    return route.routeId == 0 && route.state == chartmanager::clicks::kRouteDrawing;
}

void MainWindowForRouteGenerationOfForm::NameNewRoute(const std::string& name)
{
    // The window's text is UTF-8 (cut to the route name's 30 characters there); the route
    // record's name field is Windows-1252.
    core::R_typ& route = *core::ActiveRoute;
    win::StoreFixedText(route.name, sizeof route.name, name);
}

void MainWindowForRouteGenerationOfForm::StoreRoutePoint(const ce::GeoPoint& at, int laneValue)
{
    if (form_.ChartClicks == nullptr || !objects_.open) return;
    auto& s = form_.ChartClicks->State;
    ++s.DrawPointIndex;
    objects_.window.drawing.pointNumber = s.DrawPointIndex;
    // The lane value goes with the point (the route editor's selection start).
    objects_.window.drawing.currentWaypointIndex = laneValue;
    if (!objects_.writes.StoreObjectPoint(at, overlay::kRouteUnderItsName, false)) {
        --s.DrawPointIndex;
        return;
    }
    core::R_typ& route = *core::ActiveRoute;
    if (s.DrawPointIndex >= 1 && s.DrawPointIndex <= core::kRouteMaxWaypoints)
        route.waypoints[std::size_t(s.DrawPointIndex - 1)].number = uint16_t(s.DrawPointIndex - 1);
    if (objects::TWpDlg* editor = form_.WpDlg.get(); editor != nullptr && editor->Grid != nullptr) {
        if (editor->Grid->Row() >= route.count + 2) editor->Grid->SetRow(route.count + 1);
        editor->Grid->SetRowCount(route.count + 2);
        editor->UpdateRoute(true);
        editor->Grid->SetRow(std::min(s.DrawPointIndex + 1, editor->Grid->RowCount() - 1));
    }
}

void MainWindowForRouteGenerationOfForm::FinishNewRoute()
{
    objects_.window.drawing.currentWaypointIndex = -1;
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.RouteForward = true;
    form_.RtOkExecute(nullptr);
}

void RouteGenerationPreview::PaintChartMarks(QPainter& chartImage)
{
    routeexchange::CRoutesManager* link = form_.ChartManager ? &form_.ChartManager->RoutesManager() : nullptr;
    const chartview::MapView* view = form_.MapBoxView;
    if (link == nullptr || !link->Initialized() || view == nullptr || !form_.OverlayPainter_) return;
    const overlay::OverlayFrame& frame = form_.OverlayPainter_->Frame();
    auto colour = [&](int n) { return overlay::ToQColor(overlay::ObjectColour(frame, n)); };
    auto screen = [&](const ce::GeoPoint& p) {
        QPoint at;
        view->GeoToScreen(p, at);
        return at;
    };
    chartImage.save();
    if (link->ShowPassageOutline() && !link->PassageOutline().empty()) {
        QPolygon outline;
        for (const ce::GeoPoint& p : link->PassageOutline()) outline << screen(p);
        chartImage.setPen(QPen(colour(kRestrictionColour), 3));
        chartImage.setBrush(QBrush(colour(kRestrictionColour), ::Qt::HorPattern));
        chartImage.drawPolygon(outline);
    }
    chartImage.setBrush(::Qt::NoBrush);
    if (dialog_.isVisible()) {
        chartImage.setPen(QPen(colour(kRestrictionColour), 3));
        for (const routeexchange::TCRoutesRestriction& r : link->Restrictions()) chartImage.drawLine(screen(r.Start), screen(r.End));
        for (const routeexchange::TCRoutesLeg& leg : link->Legs()) {
            if (leg.Points.empty()) continue;
            QPolygon line;
            for (const routeexchange::TCRoutesWaypoint& w : leg.Points) line << screen(w.Position);
            chartImage.setPen(leg.Computed ? QPen(colour(kComputedLegColour), 3) : QPen(colour(kFallbackLegColour), 1, ::Qt::DashLine));
            chartImage.drawPolyline(line);
        }
    }
    chartImage.restore();
}

void RefreshRouteGenerationTexts(TForm1& form)
{
    auto* dialog = form.findChild<routeexchange::TCRoutesDlg*>("CRoutesDlg");
    if (dialog != nullptr && dialog->isVisible()) dialog->SpeedButtonKeyClick();
}

RouteGenerationWindow::RouteGenerationWindow(TForm1& form, MarinerObjects& objects, vcl::KeyboardLayoutSwitch& layouts)
    : window(form, objects, layouts)
{
    dialog = std::make_unique<routeexchange::TCRoutesDlg>(window, &form);
    clicks = std::make_unique<RouteGenerationForClicksOfWindow>(*dialog);
    preview = std::make_unique<RouteGenerationPreview>(form, *dialog);
    QToolButton* button = AddRouteBarButton(form, "btnCRoutes", "C-Routes", "Create new route with C-Routes");
    if (button == nullptr) return;
    window.btnCRoutes = button;
    QObject::connect(button, &QToolButton::clicked, dialog.get(), [this] { btnCRoutesClick(); });
    // The draught control pushes the new draught while the window shows.
    if (form.udDraught != nullptr) {
        auto previous = form.udDraught->OnChangingEx;
        form.udDraught->OnChangingEx = [this, previous](bool& allow, int value, vcl::UpDownDirection direction) {
            if (previous) previous(allow, value, direction);
            if (allow) dialog->DraughtChanged();
        };
    }
}

RouteGenerationWindow::~RouteGenerationWindow() = default;

void RouteGenerationWindow::btnCRoutesClick()
{
    if (dialog->isVisible()) {
        dialog->hide();
        return;
    }
    dialog->show();
    dialog->raise();
}

}  // namespace korvan::mainwindow
