#pragma once
// The main chart's mouse: every press on the chart box goes through MapBoxClick, which runs the
// action of the tool in force (route drawing and editing, the bearing tool, the query tool) or,
// with no tool, zooms; the mouse move keeps the cursor position and moves whatever an edit has in
// hand; a click on the overview changes its scale step. Main thread only.

#include <QPoint>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "chartmanager/clicks/ChartClickNeeds.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "chartmanager/clicks/CheckRange.h"
#include "chartmanager/clicks/ObjectClickNeeds.h"
#include "chartmanager/clicks/RouteGenerationClickNeeds.h"

namespace korvan::core {
struct R_typ;
struct navtexmsgtyp;
}

namespace korvan::chartmanager::clicks {

class ChartClicks {
public:
    ChartClicks(MainWindowForChartClicks& window, ObjectStoreForChartClicks& objects) : window_(window), objects_(objects) {}

    ChartClickState State;
    // The route generation window: connected once by the program.
    void ConnectRouteGeneration(RouteGenerationForClicks& window) { routeGeneration_ = &window; }
    bool RouteGenerationConnected() const { return routeGeneration_ != nullptr; }

    // ---- Chart box handlers ----
    void MapBoxMouseDown(ClickSender sender, MouseButton button, int x, int y);
    void MapBoxMouseMove(int x, int y);
    void MapBoxMouseUp();
    // The single entry of every chart click; x, y in chart box pixels.
    void MapBoxClick(ClickSender sender, MouseButton button, int x, int y);

    // ---- Overview ----
    // The overview's scale step after a click: left one step larger (down to 3 -> 2), right one
    // step smaller (up to 12 -> 13); false when the click changes nothing.
    struct OverviewAccess {
        bool viewExists = false;
        int panelHeight = 0;
        int32_t overviewStep = 0;
    };
    enum class OverviewAction { None, Recentre, StepChanged };
    OverviewAction OverviewChartClick(MouseButton button, OverviewAccess& access);

    // The route index line tool lets go of what it holds: a stored line picked to be moved and
    // not yet placed goes back where it was; the next click picks again.
    void AbandonIndexLineMove();

private:
    // Chains (ChartClickDispatch.cpp).
    void LeftChain(ClickSender sender, QPoint at);
    void RightChain(QPoint at);
    void MiddleChain(QPoint at);
    void CommonTail(MouseButton button);
    // A left click that no tool took (DefaultPicksByClick.cpp): own ship, a target or a NAVTEX
    // message under it is shown in its window; the monitored route's start or next waypoint is
    // picked; the curved EBL's handle there is taken up or the one in hand put down; else the
    // chart zooms in on it.
    void DefaultChain(ClickSender sender, QPoint at);
    bool TargetClick(QPoint at);
    // The camera marker picked up or dropped; a drop lets the camera's target go. The texts
    // shown for the camera target are emptied always or only when the marker is picked up.
    enum class CameraTexts { Clear, ClearWhenHeld };
    void ToggleCameraMarker(CameraTexts texts);
    bool NavtexClick();
    // A tide or stream object of the charts within 10 pixels of the click goes to the chart
    // engine's tide window; else the piracy incidents there go to the piracy window.
    bool ChartObjectsAndPiracyClick();
    void ZoomInAt(QPoint at);
    void ZoomOutAt(QPoint at);
    bool OwnShipHit(QPoint at) const;
    void ShowPositionInRouteGeneration();

    // EBL/VRM measurement (EblVrmByClick.cpp).
    void MeasureLeftClick(QPoint at);
    void MeasureRightClick(QPoint at);
    void MeasureMiddleClick();
    // False when the operator refused the route or the monitoring stop.
    bool RouteFromMeasurement();
    // The click, or the first light within 19 px of it.
    void SnapToLight(QPoint at, ce::GeoPoint& geo, QPoint& screen) const;

    // Route and line drawing and editing (RouteByClick.cpp).
    void AddDrawnPoint(QPoint at);
    void EditRouteClick(QPoint at);
    void MoveSelectedPoint(QPoint at);
    bool DeleteWaypointsUnderPointer();
    // Waypoints and legs of the monitored route that stay put while track control steers it.
    bool MonitoredWaypointLocked(int index) const;
    bool MonitoredLegLocked(int leg) const;
    // Turn drags: a click on a turn arc takes its radius in hand, the next click puts it down.
    bool StartTurnDrag();
    void EndTurnDrag();
    void FollowTurnDrag();
    // Lane drags: a click on a lane's edge takes its width in hand, the next click puts it down;
    // a right click on the edge clears it (LaneDragByClick.cpp).
    bool StartLaneDrag();
    void EndLaneDrag();
    void FollowLaneDrag();
    bool ClearLaneUnderPointer();
    // A turn radius or lane width taken in hand at waypoint or leg `index` (the drag field set,
    // the waypoint after it held), and put down into the stored point.
    void TakeDragInHand(int32_t& drag, int index);
    void ShowInHandAtOnce();
    void PutDragDown(int32_t& drag, bool lane);
    // The stored point of waypoint `w` of the route in hand takes w's turn radius and the lane
    // width of the leg that begins there in stored order: the leg after w, or before it in a
    // route picked reversed.
    void StoreLegValuesOf(int w);
    // The waypoint whose stored point holds the lane of leg `leg` of the route in hand.
    int LaneWaypointOf(int leg) const { return State.RouteForward ? leg : leg + 1; }
    // The waypoint of the monitored route and the leg label under the pointer.
    void HoverTests();

    // Line points by click (LinePointsByClick.cpp).
    void EditLineClick();
    void DeleteLinePointUnderPointer();
    // A waypoint inserted on the edited route's leg under the pointer; true when one was.
    bool InsertWaypointOnLeg();

    // Mariner objects (ObjectsByClick.cpp).
    void DeleteObjectsUnderPointer(int32_t deleteMode);
    void RecolourTrackUnderPointer();
    void PlaceSymbol();
    void MoveSymbolClick();
    void SelectObjectForEditing();
    void ShapeClick(QPoint at);
    void CancelTrackTools();

    // Area selection and position picks (AreaByClick.cpp).
    void AreaCornerClick();
    // The chart position link takes the click while it asks for one; true when it did.
    bool PositionLinkTakesClick();

    // A stored route under the pointer taken for editing (RoutePickByClick.cpp): in its stored
    // order for a real click, reversed for a re-dispatched right click.
    void PickRouteForEditing(ClickSender sender);

    // Route index lines (IndexLinesByClick.cpp): the first click picks a rhumb-line leg of the
    // route in hand or a stored index line as a template, the second places the new line; a
    // right click deletes the index line under the pointer.
    void IndexLineClick();
    void DeleteIndexLineUnderPointer();

    // The monitored route (MonitoredRouteByClick.cpp): the first waypoint of the monitored route
    // within 10 px of the pointer (-1 none); a right click picks an end of the check panel's
    // stretch, a left click the monitor's next waypoint; true when the click picked.
    int32_t MonitoredWaypointUnderPointer() const;
    // The leg of the monitored route under the pointer (its first waypoint's index), -1 none.
    int32_t MonitoredLegUnderPointer() const;
    bool CheckRangeClick();
    // The monitor's start picked while it waits for it, else its next waypoint; true when the
    // click picked.
    bool NextWaypointClick(ClickSender sender);
    bool StartPickClick();

    // Pick report (PickByClick.cpp).
    void PickReport();
    // The stored object under the pointer shown in the object information window; false when
    // none was (StoredPickByClick.cpp).
    bool PickStoredObject();
    // A target whose trail has a dot under the pointer shown in the target window.
    bool TargetTrailPicked();

    // The restriction tools of the route generation window (ChartClickDispatch.cpp): the delete
    // tool before the track and symbol tools, the two ends of a new restriction after the object
    // selection; true when they took the click.
    bool RestrictionDeleteClick();
    bool RestrictionPointClick();
    bool RestrictionRightClick();

    MainWindowForChartClicks& window_;
    RouteGenerationForClicks* routeGeneration_ = nullptr;
    ObjectStoreForChartClicks& objects_;
    bool ownShipHit_ = false;  // the click lies within 11 px of own ship
};

// A dragged turn radius or lane width in nautical miles as stored: clamped to 0.01 .. 1.00 and
// counted in whole hundredths, rounded down.
uint16_t DragHundredths(double nm);
// The turn radius a drag stores: DragHundredths, raised to the track control's smallest radius
// (hundredths) while track control is available and the result is above 0 but below it.
uint16_t DraggedTurnRadius(double nm, bool trackControlAvailable, uint16_t smallestRadius);

// The monitored route rebuilt to start at own ship: waypoint 0 takes own ship's position and
// pixel, the waypoints from `index` follow as waypoints 1, 2, ...; on a leg (`waypointHit`
// false, the leg from waypoint `index` to the next) the new waypoint 1 is the click. The legs
// from own ship (and, on a leg, from the click) get their rhumb-line distance and course. False,
// with the route unchanged, for an index outside the route or a route that would overflow.
bool StartRouteAtOwnShip(core::R_typ& route, int32_t index, bool waypointHit, const ce::GeoPoint& own, QPoint ownScreen,
                         const ce::GeoPoint& click, QPoint clickScreen);

// Where waypoint `waypoint` of the route before StartRouteAtOwnShip(route, index, waypointHit,
// ...) stands after it; -1 when it was dropped or, on a leg, when the click took its place.
int32_t WaypointAfterStartAtOwnShip(int32_t waypoint, int32_t index, bool waypointHit);
// The check panel's stretch on the same route after StartRouteAtOwnShip: each waypoint end
// follows its waypoint, own ship stays own ship; an end whose waypoint was dropped or replaced
// by the click leaves no stretch to measure, so both ends are cleared.
CheckRangeEnds CheckRangeAfterStartAtOwnShip(CheckRangeEnds ends, int32_t index, bool waypointHit);

// 1/600000 degree of a chart coordinate, truncated toward zero.
int32_t LatLonUnits(int32_t chartUnits);
// The rectangle spanned by two corners, whichever corner came first.
SelectedArea AreaBetween(const ce::GeoPoint& a, const ce::GeoPoint& b);

// Which targets a click may pick: AIS targets while they are shown, radar targets while their
// radar's targets are shown.
struct PickableTargets {
    bool ais = false;
    bool radar1 = false;  // numbers below 3000
    bool radar2 = false;  // numbers from 3000
};
// The target a click at `at` picks: the first pickable target whose symbol lies within 11 px that
// is not the one `selected`, else the selected one when it lies there; -1 none. Clicks on a
// place where several targets lie step through them.
int32_t TargetPickedAt(const std::vector<TargetOnChart>& targets, QPoint at, int32_t selected, PickableTargets pickable);

// The NAVTEX message whose marker (its first position or one of its further positions, at the
// pixel `pixelOf` gives) lies within 10 px of `at`, among the messages the NAVTEX window lists on
// the chart; -1 none. The search starts after `lastPicked` and wraps, so that clicks on markers
// lying together step through them; messages read (and not kept) are found only after all
// others. `ring` holds the 300 messages of the NAVTEX ring.
int32_t NavtexMessageAt(std::span<const core::navtexmsgtyp> ring, int32_t lastPicked, QPoint at,
                        const std::function<std::optional<QPoint>(const ce::GeoPoint&)>& pixelOf);

// The route record the route tools work on (core::ActiveRoute).
core::R_typ& WorkedRoute();

}  // namespace korvan::chartmanager::clicks
