/*
 * Hands the drawing tools' state to the overlay. Two layers act when painted: one draws the symbol
 * being placed, the other only shows or hides a panel. The feedback class builds a fresh value
 * from the chart click state, the object store, the cross-bearing panel and the weather window.
 * The index line, the route flags and the warning panel all look at the route that WorkedRoute()
 * returns at that moment.
 */
#include "mainwindow/links/overlay/ForEditingFeedback.h"

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

void PlacedSymbolLayer::Paint(overlay::OverlayCanvas& on, bool)
{
    const edit::EditBarChoices& choices = form_.EditChoices;
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (!choices.SymbolDrawMode || objects == nullptr) return;
    // The symbol is drawn at the shifted cursor, and the dirty rectangle must use the same point
    // or parts of the symbol would stay behind.
    const QPoint at = overlay::ApplyPanOffset(on.frame, on.frame.cursor);
    objects->painter.DrawObjectSymbol(on.canvas, choices.SymbolNumber, at, int(choices.SymbolColour));
    // Reaches further up than down: a point at (100, 100) marks x 80 to 120 and y 75 to 120.
    overlay::AddOverlayDirtyRect(at.x() - 20, at.y() - 25, at.x() + 20, at.y() + 20);
}

void ShowRouteWarningPanel(TForm1& form, const core::R_typ& route)
{
    QWidget* panel = form.WpErrPanel;
    // A route that went (or lost its waypoints) takes its warning with it.
    const bool warn = route.routeId != 0 && route.count >= 2 && route.turnProblem != 0;
    // isHidden() reads the panel's own flag, so a hidden parent window does not count as a change.
    // Returning here keeps repeated paint passes from laying out the panels again.
    if (warn == !panel->isHidden()) return;
    panel->setVisible(warn);
    if (warn) panel->raise();
    form.LayoutPanels();
}

void RouteWarningPanelLayer::Paint(overlay::OverlayCanvas&, bool)
{
    ShowRouteWarningPanel(form_, chartmanager::clicks::WorkedRoute());
}

overlay::DrawingForOverlay DrawingFeedbackOfWindow::Drawing() const
{
    namespace clicks = chartmanager::clicks;
    const clicks::ChartClickState& s = clicks_.State;
    overlay::DrawingForOverlay d;
    if (s.IndexLineState != clicks::kIndexLinePick) {
        d.indexLineMode = 1;
        d.indexLineBearingDeg = s.IndexLineBearing;
        // The leg the line belongs to, as the route in hand holds it.
        const core::R_typ& route = clicks::WorkedRoute();
        // With RouteForward off, the leg is counted from the other end: 5 waypoints make legs 0 to
        // 3, so stored leg 0 becomes 5 - 2 - 0 = 3.
        const int leg = s.RouteForward ? s.IndexLine.leg : route.count - 2 - s.IndexLine.leg;
        // The route in hand may no longer be the line's route or may be shorter; then legKnown
        // stays unset. The upper bound leaves room for the leg's end waypoint.
        if (route.routeId == s.IndexLine.routeId && leg >= 0 && leg < route.count - 1) {
            const core::WP_typ& start = route.waypoints[leg];
            d.legKnown = true;
            d.legStart = {start.lon, start.lat};
            d.legCourseDeg = start.legCourse;
        }
        d.infoLane = core::SettingsBlock.info_lane != 0;
    }
    d.lineShape = s.LineShape;
    d.colour = s.ObjectColour;
    d.pointsPlaced = s.DrawPointIndex;
    d.firstPoint = s.FirstPointGeo;
    d.areaSelection = store_.DataAreaSelectionActive();
    // The weather download area as the weather window took it from the corners: within the
    // model's coverage and its largest area.
    if (const weather::TWeatherDlg2* weather = weather::WeatherDlg2();
        d.areaSelection && form_.WeatherAreaSelecting && weather != nullptr && weather->AreaFromMap && d.pointsPlaced > 0)
        d.weatherArea = weather->AreaRect;
    d.symbolPicked = s.PickedSymbolId != 0 && store_.SymbolTool().move;
    d.crossPanelShown = crossPanel_.Visible();
    d.crossText = crossPanel_.Text();
    const core::R_typ& route = clicks::WorkedRoute();
    d.lineDrawing = s.LineEditMode == clicks::kLineDrawing;
    d.routeDrawing = route.state == clicks::kRouteDrawing && s.MouseLocation == 0;
    d.routeEditing = route.state == clicks::kRouteEditing;
    d.movedWaypoint = s.MovedWaypoint;
    d.lastPoint = s.FirstPointGeo;
    // Compares addresses, not ids: it asks whether the route in hand is the primary record itself.
    d.primaryRoute = &route == &core::PrimaryRoute;
    return d;
}

void DrawingFeedbackOfWindow::SetCursorPosition(const ce::GeoPoint& at) { clicks_.State.CursorGeo = at; }

overlay::MarinerObjectPainter& DrawingFeedbackOfWindow::ObjectPainter() { return objects_.painter; }

// Returns the live record, not a copy, so changes made through it reach the route in hand.
core::R_typ& DrawingFeedbackOfWindow::RouteInHand() { return chartmanager::clicks::WorkedRoute(); }

}  // namespace korvan::mainwindow
