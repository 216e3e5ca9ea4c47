// The chart click dispatcher: the entry every click goes through, the left, right and middle
// chains that find the tool in force, and the common tail of clicks that are not consumed.

#include "chartmanager/clicks/ChartClicks.h"

#include <cstdlib>

#include "chartmanager/ScaleSteps.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

// Takes a mouse press on the chart and hands it to one tool. MapBoxMouseDown brings the cursor up
// to date, MapBoxClick deals with pan, notice and acknowledge clicks, and then one chain per
// button runs as a priority list: the first test that takes the click returns, so the order of the
// tests decides which tool wins. The tools share their modes and points through State, which left
// clicks mostly advance and right clicks mostly end. WorkedRoute gives the chains the active
// route, or the primary route when none is active.
core::R_typ& WorkedRoute() { return core::ActiveRoute != nullptr ? *core::ActiveRoute : core::PrimaryRoute; }

void ChartClicks::MapBoxMouseDown(ClickSender sender, MouseButton button, int x, int y)
{
    // A press reaches the chart where the pointer is: the cursor point follows it first, so that
    // every hit test below sees the pressed pixel even when no move was reported before.
    if (QPoint(x, y) != State.CursorPoint) MapBoxMouseMove(x, y);
    MapBoxClick(sender, button, x, y);
}

// Clicks act on the press, so the release counts as operator activity and nothing more.
void ChartClicks::MapBoxMouseUp() { window_.RegisterOperatorActivity(); }

void ChartClicks::MapBoxClick(ClickSender sender, MouseButton button, int x, int y)
{
    // Registered before the first return, so a click that is refused below still counts as
    // activity.
    window_.RegisterOperatorActivity();
    if (!window_.StartupComplete() || x > window_.ScreenWidth()) return;
    const QPoint at(x, y);
    // The middle button acknowledges ahead of everything else; the right button gets its chance
    // late in RightChain, after the tools it may have to end.
    if (button == MouseButton::Middle && window_.AcknowledgeFromChart()) return;

    const bool byMouse = sender == ClickSender::ChartBox;
    // A click on a pan arrow moves the chart and returns before any tool sees it, so panning does
    // not place a point or disturb a tool in use.
    if (window_.PanCursorShownAt(byMouse ? std::optional<QPoint>(at) : std::nullopt)) {
        if (chartview::MapView* view = window_.MainView(); view != nullptr && view->SetCenterAtScreenPoint(at))
            window_.ChartMovedByOperator();
        window_.SetToolDown(ToolButton::Auto, false);
        State.CentreCursorPending = true;
        return;
    }
    if (window_.NoticeTakesClick(at, button)) return;
    // Stored for the rest of this click. Pan and notice clicks have returned by now and leave the
    // previous result standing.
    ownShipHit_ = OwnShipHit(at);
    // The middle button is left out because MiddleChain makes this call itself, once the bearing
    // and LOP tools have declined the click.
    if (button == MouseButton::Left || button == MouseButton::Right) ShowPositionInRouteGeneration();

    switch (button) {
    case MouseButton::Left: LeftChain(sender, at); break;
    case MouseButton::Right: RightChain(at); break;
    case MouseButton::Middle: MiddleChain(at); break;
    case MouseButton::Other: CommonTail(button); break;
    }
}

// The route generation window, while it shows, takes the clicked position into its fields.
void ChartClicks::ShowPositionInRouteGeneration()
{
    if (routeGeneration_ != nullptr && routeGeneration_->WindowVisible())
        routeGeneration_->SetSpecifiedPosition(State.CursorGeo);
}

// Without a drawn own-ship symbol there is no pixel to compare, and the answer is no hit.
bool ChartClicks::OwnShipHit(QPoint at) const
{
    const std::optional<QPoint> own = window_.OwnShipScreen();
    return own.has_value() && WithinPixels(at, *own, kOwnShipHitPx);
}

// Runs from tools that must own the click, through the bearing tool, to route and line drawing and
// editing; what is left goes to DefaultChain. A new tool's place in this list decides which modes
// it overrides.
void ChartClicks::LeftChain(ClickSender sender, QPoint at)
{
    ChartClickState& s = State;
    const core::R_typ& route = WorkedRoute();
    if (window_.DockingPointTakesClick(at)) return;
    if (objects_.DataAreaSelectionActive()) return AreaCornerClick();
    if (window_.ToolDown(ToolButton::Query)) return PickReport();
    if (s.ObjectDeleteMode == kDeleteTracks || s.ObjectDeleteMode == kDeleteLinesAndAreas || s.ObjectDeleteMode == kDeleteSymbols)
        return DeleteObjectsUnderPointer(s.ObjectDeleteMode);
    // May also clear a delete mode whose window is gone and answer false, so the later tests see
    // the corrected state.
    if (RestrictionDeleteClick()) return;
    if (s.TrackColourMode) return RecolourTrackUnderPointer();
    const SymbolToolChoices symbols = objects_.SymbolTool();
    // A symbol held by the move tool is let go when the tool was switched off.
    if (!symbols.move) s.PickedSymbolId = 0;
    if (symbols.place) return PlaceSymbol();
    if (symbols.move) return MoveSymbolClick();
    if (s.ObjectSelectKind == kSelectTrack || s.ObjectSelectKind == kSelectLine) return SelectObjectForEditing();
    // When the route is not to be picked on the chart, the selection mode stays on and the click
    // moves on to the tests below.
    if (s.ObjectSelectKind == kSelectRoute && window_.RoutePickOnChart()) return PickRouteForEditing(sender);
    if (RestrictionPointClick()) return;
    if (window_.LopPlacementTakesClick(at)) return;
    if (window_.BearingListTakesClick(at, MouseButton::Left)) return;
    if (window_.LopPageTakesClick(at)) return;
    // In event mark mode the bearing tool does not claim the click, even with its button down.
    if (window_.ToolDown(ToolButton::Bearing) && !s.EventMarkMode) return MeasureLeftClick(at);

    // The object and route chain.
    if (window_.RendezvousTakesClick(at)) return;
    if (PositionLinkTakesClick()) return;
    if (objects_.LineBarShown() && s.EditToolActive && s.LineShape >= kFirstTwoClickShape) return ShapeClick(at);
    if (route.state == kRouteDrawing || s.LineEditMode == kLineDrawing) return AddDrawnPoint(at);
    if (route.state == kRouteEditing) return EditRouteClick(at);
    if (s.LineEditMode == kLineEditing) return EditLineClick();
    if (window_.ToolDown(ToolButton::RouteIndex)) return IndexLineClick();
    DefaultChain(sender, at);
}

// Ends, cancels or deletes for the tool in force first; the chart zooms out only when no test has
// taken the click.
void ChartClicks::RightChain(QPoint at)
{
    ChartClickState& s = State;
    core::R_typ& route = WorkedRoute();
    if (RestrictionRightClick()) return;
    if (s.ObjectSelectKind == kSelectRoute) {
        if (s.ObjectDeleteMode == kDeleteRoutes) return window_.FinishRouteEditing();
        // Picked on the chart with the right button: the route is taken reversed.
        if (window_.RoutePickOnChart()) return MapBoxClick(ClickSender::None, MouseButton::Left, at.x(), at.y());
    }
    const SymbolToolChoices symbols = objects_.SymbolTool();
    if (symbols.place || symbols.move || s.ObjectDeleteMode == kDeleteSymbols) return objects_.FinishSymbols();
    if (s.EditToolActive && (route.state == kRouteDrawing || s.ObjectDeleteMode == kDeleteRoutes))
        return window_.FinishRouteEditing();
    // Any of these three counts only with the edit tool active and the line bar shown; a line
    // being selected is finished without either.
    const bool lineTool = s.LineEditMode == kLineDrawing || s.ObjectDeleteMode == kDeleteLinesAndAreas ||
                          s.LineShape >= kFirstTwoClickShape;
    if ((s.EditToolActive && objects_.LineBarShown() && lineTool) || s.ObjectSelectKind == kSelectLine)
        return objects_.FinishLine();
    if (window_.BearingListTakesClick(at, MouseButton::Right)) return;
    if (window_.LopMovingEnds()) return;
    if (window_.ToolDown(ToolButton::Query)) {
        window_.SetToolDown(ToolButton::Query, false);
        window_.HidePickReport();
        // The track tool's marks, and the chart unless an area is being selected on it.
        if (window_.ToolDown(ToolButton::Track) || !objects_.DataAreaSelectionActive()) window_.RequestOverlayRedraw();
        return;
    }
    if (s.ObjectDeleteMode == kDeleteTracks || s.TrackCutMode || s.TrackColourMode) return CancelTrackTools();
    // A route that is not stored still consumes the click but deletes nothing. With MovedWaypoint
    // at 1 or more the click goes on down the chain.
    if (route.state == kRouteEditing && s.MovedWaypoint < 1) {
        if (route.routeId != kRouteNotStored) DeleteWaypointsUnderPointer();
        return;
    }
    if (s.LineEditMode == kLineEditing) return DeleteLinePointUnderPointer();
    // Route selection is excluded, so its mode survives when the block near the top let the click
    // through.
    if (s.ObjectSelectKind >= kSelectTrack && s.ObjectSelectKind != kSelectRoute) {
        s.ObjectSelectKind = kSelectNone;
        objects_.DropObjectListRefresh();
        return;
    }
    if (window_.ToolDown(ToolButton::Bearing) && !window_.ToolDown(ToolButton::Calc) && !s.EventMarkMode)
        return MeasureRightClick(at);
    if (objects_.DataDeleteChosen()) {
        objects_.CancelDataDelete();
        window_.HideBearingHints();
        s.DrawPointIndex = 0;
        return;
    }
    if (window_.ToolDown(ToolButton::RouteIndex)) return DeleteIndexLineUnderPointer();
    // CheckRangeClick is reached only while monitoring is active; when it declines, the click goes
    // on.
    if (window_.RouteMonitoringActive() && CheckRangeClick()) return;
    if (window_.LightSelectionTakesClick(at, MouseButton::Right)) return;
    if (window_.ManualUpdateTakesClick(MouseButton::Right, State.CursorGeo)) return window_.PaintOverlay();
    if (window_.AcknowledgeFromChart()) return;

    // Keeps step + 1 in ZoomOutAt within the last step. At the last step there is no zoom, but the
    // common tail still runs.
    if (window_.ScaleStep() < kLastScaleStep) {
        // With the Auto button down and showing its zoom-out image, the scale changes without
        // centring on the click.
        if (window_.ToolDown(ToolButton::Auto) && window_.AutoButtonImage() == kAutoImageZoomOut)
            window_.ZoomOutOneStep();
        else
            ZoomOutAt(at);
    }
    CommonTail(MouseButton::Right);
}

// With the window hidden or absent, the mode is a leftover: it is cleared and the click is offered
// to the next tool. With it showing, the window's own answer decides.
bool ChartClicks::RestrictionDeleteClick()
{
    ChartClickState& s = State;
    if (s.ObjectDeleteMode != kDeleteRestrictions) return false;
    if (routeGeneration_ != nullptr && routeGeneration_->WindowVisible()) return routeGeneration_->DeleteRestrictionAtCursor();
    s.ObjectDeleteMode = kDeleteNone;
    return false;
}

// Alternates between two states: the first click stores an end, the second stores the other and
// adds the line, and the state returns to the first end so that another line can follow at once.
bool ChartClicks::RestrictionPointClick()
{
    ChartClickState& s = State;
    if (s.RestrictionPointState != kRestrictionFirstEnd && s.RestrictionPointState != kRestrictionSecondEnd) return false;
    // Without a route generation window the restriction tool has nothing to draw into.
    if (routeGeneration_ == nullptr) {
        // Switching the tool off here also lets this same click reach the remaining tests.
        s.RestrictionPointState = kRestrictionsOff;
        return false;
    }
    if (s.RestrictionPointState == kRestrictionFirstEnd) {
        // The geographic position is kept for the finished line, the pixel for the rubber band
        // drawn meanwhile.
        s.FirstPointGeo = s.CursorGeo;
        s.RubberBandOrigin = s.CursorPoint;
        s.RestrictionPointState = kRestrictionSecondEnd;
        return true;
    }
    if (s.RestrictionPointState == kRestrictionSecondEnd) {
        s.SecondPointGeo = s.CursorGeo;
        s.SecondPointScreen = s.CursorPoint;
        // If the window is hidden or its Add button is up, no line is added, yet the click is
        // consumed and the pair starts over.
        if (routeGeneration_->WindowVisible() && routeGeneration_->AddDown()) {
            routeGeneration_->AddRestrictionLine(s.FirstPointGeo, s.SecondPointGeo);
            routeGeneration_->UpdateControls();
        }
        s.RestrictionPointState = kRestrictionFirstEnd;
        return true;
    }
    return false;
}

// Ends one mode per click, drawing before deleting. The mode is reset whether or not the window
// shows; the window's button is released only when it does.
bool ChartClicks::RestrictionRightClick()
{
    ChartClickState& s = State;
    const bool shown = routeGeneration_ != nullptr && routeGeneration_->WindowVisible();
    if (s.RestrictionPointState == kRestrictionFirstEnd || s.RestrictionPointState == kRestrictionSecondEnd) {
        s.RestrictionPointState = kRestrictionsOff;
        if (shown) {
            routeGeneration_->ReleaseAdd();
            routeGeneration_->UpdateControls();
        }
        return true;
    }
    if (s.ObjectDeleteMode == kDeleteRestrictions) {
        s.ObjectDeleteMode = kDeleteNone;
        if (shown) {
            routeGeneration_->ReleaseDel();
            routeGeneration_->UpdateControls();
        }
        return true;
    }
    return false;
}

void ChartClicks::MiddleChain(QPoint at)
{
    if (window_.ToolDown(ToolButton::Bearing) && !State.EventMarkMode) return MeasureMiddleClick();
    if (window_.LopFromRadarTakesClick(at)) return;
    ShowPositionInRouteGeneration();
    if (chartview::MapView* view = window_.MainView(); view != nullptr && view->SetCenterAtScreenPoint(at))
        window_.ChartMovedByOperator();
    // Refreshed even when there is no view or the centre did not move.
    objects_.RefreshSortedObjectList();
    CommonTail(MouseButton::Middle);
}

void ChartClicks::CommonTail(MouseButton button)
{
    window_.WeatherPointGraphAt(State.CursorGeo);
    // The middle button releases Auto in any case, other buttons only while Auto carries its
    // release image.
    if (button == MouseButton::Middle || window_.AutoButtonImage() == kAutoImageRelease)
        window_.SetToolDown(ToolButton::Auto, false);
    State.CentreCursorPending = true;
    window_.FocusZoomPanel();
}

// Zoom in one step on the clicked position: the chart is centred on it first, so that the
// position the operator pointed at stays in view at the larger scale.
void ChartClicks::ZoomInAt(QPoint at)
{
    // Returning before BeginUpdate keeps the begin and end calls paired. A lower step number is a
    // larger scale, so step 8 becomes 7.
    chartview::MapView* view = window_.MainView();
    if (view == nullptr) return;
    view->BeginUpdate();
    if (view->SetCenterAtScreenPoint(at)) window_.ChartMovedByOperator();
    window_.SetScaleStepValue(window_.ScaleStep() - 1);
    window_.ApplyScaleStep();
    view->EndUpdate();
}

// Zoom out: centred on the click; a view at its step's scale goes one step smaller, a view at a
// free scale snaps back to its step's scale.
void ChartClicks::ZoomOutAt(QPoint at)
{
    chartview::MapView* view = window_.MainView();
    if (view == nullptr) return;
    view->BeginUpdate();
    if (view->SetCenterAtScreenPoint(at)) window_.ChartMovedByOperator();
    const int32_t step = window_.ScaleStep();
    // An exact match with the step's table value means the view is on its step: step 5 becomes 6.
    // At any other scale the step stays 5, and ApplyScaleStep brings the view back to it.
    if (view->GetScale() == double(FixedScales[size_t(step)])) window_.SetScaleStepValue(step + 1);
    window_.ApplyScaleStep();
    view->EndUpdate();
}

// Changes nothing but the step in `access` and leaves the chart to the caller, who acts on the
// returned value. Left goes down to step 2 and right up to step 13: a left click at 3 gives 2, and
// another is refused. Buttons other than these two ask for a recentre, whatever the step.
ChartClicks::OverviewAction ChartClicks::OverviewChartClick(MouseButton button, OverviewAccess& access)
{
    constexpr int kMinPanelHeight = 11;
    constexpr int32_t kSmallestOverviewStep = 13;
    constexpr int32_t kLargestOverviewStep = 2;
    window_.RegisterOperatorActivity();
    // The view is tested first, so a click without an overview chart does not trigger the
    // acknowledge action.
    if (!access.viewExists || window_.AcknowledgeFromChart()) return OverviewAction::None;
    if (access.panelHeight < kMinPanelHeight) return OverviewAction::None;
    if (button == MouseButton::Right && access.overviewStep >= kSmallestOverviewStep) return OverviewAction::None;
    if (button == MouseButton::Left && access.overviewStep <= kLargestOverviewStep) return OverviewAction::None;
    if (button == MouseButton::Left) --access.overviewStep;
    else if (button == MouseButton::Right) ++access.overviewStep;
    else return OverviewAction::Recentre;
    return OverviewAction::StepChanged;
}

}  // namespace korvan::chartmanager::clicks
