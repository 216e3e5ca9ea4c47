/*
 * Answers the overlay's questions about the main window through small adapters, one for each group
 * of layers. Each query reads the form, the chart click state, the object store or the route
 * records when called, so the adapters cache none of it. Where a window, the click state or the
 * store is missing, most answers fall back to an empty or default value that means nothing to
 * draw. Control also runs the other way: the overlay can switch off a position marker or have
 * stored objects and a wheel-over mark drawn.
 */
#include "mainwindow/links/overlay/ForEditingLayers.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "chartmanager/clicks/ChartClicks.h"

#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForObjectList.h"
#include "mainwindow/TForm1.h"
#include "objects/StoreRecords.h"
#include "objects/windows/ObjectListWindowNeeds.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/objects/StoredObjectPoints.h"
#include "overlay/routes/RouteLegPainter.h"
#include "overlay/targets/ProgramForTargetPainting.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "sentences/input/SensorTimeouts.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

overlay::SensorPointsForOverlay MainWindowForSensorPoints::SensorPoints() const
{
    // Each time-out entry counts as current while it is above zero; at zero or below, its point
    // set is reported as out of date.
    return {.standardPreset = form_.rbStd != nullptr && form_.rbStd->isChecked(),
            .chainsCurrent = core::SensorTimeouts[size_t(sentences::kTimeoutReceivedObjects)] > 0,
            .listsCurrent = core::SensorTimeouts[size_t(sentences::kTimeoutBearingLink)] > 0};
}

overlay::RoutePositionMarker MainWindowForRoutePositionMarkers::Marker(overlay::MarkedRoute route) const
{
    overlay::RoutePositionMarker marker;
    if (!form_.WpDlg) return marker;
    const objects::RouteTable& table = form_.WpDlg->Table();
    const bool primary = route == overlay::MarkedRoute::Primary;
    marker.shown = primary ? table.PlannedPos1Valid : table.PlannedPos2Valid;
    marker.position = primary ? table.PlannedPos1 : table.PlannedPos2;
    // A route id of 0 means the record holds no stored route; the planned position can still be
    // marked valid, so the two are reported separately.
    marker.routeStored = (primary ? core::PrimaryRoute : core::SecondaryRoute).routeId != 0;
    const weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg();
    // Slot 1 is the primary route and slot 2 the secondary. With the routing window visible on
    // slot 2, the primary marker gets true and the secondary gets false.
    marker.weatherRoutingOnOther = routing && routing->isVisible() && routing->SelectedSlot != (primary ? 1 : 2);
    return marker;
}

void MainWindowForRoutePositionMarkers::SwitchOffMarker(overlay::MarkedRoute route)
{
    if (!form_.WpDlg) return;
    // Must be a reference, as the flag is cleared in the editor's own table. Only the valid flag
    // changes; the position stays until it is overwritten.
    objects::RouteTable& table = form_.WpDlg->Table();
    (route == overlay::MarkedRoute::Primary ? table.PlannedPos1Valid : table.PlannedPos2Valid) = false;
}

overlay::MarinerObjectPainter& MainWindowForRoutePositionMarkers::ObjectPainter()
{
    return form_.MarinerObjectStore()->painter;
}

int MainWindowForHoverLabels::HoveredRouteWaypoint() const
{
    // -1 stands for no waypoint, because 0 is a usable index.
    return form_.ChartClicks != nullptr ? form_.ChartClicks->State.HoveredRouteWaypoint : -1;
}

int MainWindowForHoverLabels::HoveredInfoLabel() const
{
    return form_.ChartClicks != nullptr ? form_.ChartClicks->State.HoveredInfoLabel : -1;
}

const std::vector<int32_t>& MainWindowForHoverLabels::HoveredLights() const
{
    // The function returns a reference, so the empty list has to outlive the call; a local one
    // would dangle.
    static const std::vector<int32_t> none;
    return form_.ChartClicks != nullptr ? form_.ChartClicks->State.HoveredLights : none;
}

// The hovered waypoint index is applied to this record, and DrawWheelOverMark uses the same one.
// Both must name the same route, or the mark would belong to another waypoint.
const core::R_typ& MainWindowForHoverLabels::HoveredRoute() const { return core::PrimaryRoute; }

overlay::Colour MainWindowForHoverLabels::WindowColour() const { return targets_.WindowColour(); }

bool MainWindowForHoverLabels::DrawWheelOverMark(QPainter& canvas, int w, QPoint offset)
{
    return routes_.DrawWheelOverMark(canvas, core::PrimaryRoute, w, offset);
}

overlay::EditedLineForOverlay MainWindowForEditedLine::EditedLine() const
{
    overlay::EditedLineForOverlay line;
    const chartmanager::clicks::ChartClicks* clicks = form_.ChartClicks;
    MarinerObjects* objects = form_.MarinerObjectStore();
    // Only editing a stored line passes here; a line still being drawn has another mode and leaves
    // the result at its defaults.
    if (clicks == nullptr || objects == nullptr || clicks->State.LineEditMode != chartmanager::clicks::kLineEditing)
        return line;
    const int32_t id = objects->window.drawing.currentObjectId;
    // Id 0 means no current object, so there are no stored points to fetch. The editing flag is
    // set only after this test.
    if (id == 0) return line;
    line.editing = true;
    line.colour = clicks->State.ObjectColour;
    line.points = overlay::StoredPointsOf(objects->store, id);
    line.movedPoint = clicks->State.MovedWaypoint;
    return line;
}

overlay::ObjectSelectionForOverlay MainWindowForObjectSelection::ObjectSelection() const
{
    overlay::ObjectSelectionForOverlay s;
    const MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->objectListSide) return s;
    const MainWindowForObjectListOfForm& list = *objects->objectListSide;
    s.mode = list.objectToolBar;
    // Drag kind 0 is itself a kind of drag, so this compares with zero instead of testing for a
    // non-zero value.
    s.chartDragged = form_.ChartDragKind == 0;
    // Finds the button by its object name, so renaming it in the form makes this report false
    // without an error. It reads the checked state, not a mouse press.
    const auto down = [this](const char* name) {
        const auto* button = form_.findChild<QAbstractButton*>(QString::fromLatin1(name));
        return button != nullptr && button->isChecked();
    };
    s.pickOrAddRouteDown = down("btnPickRt") || down("btnAddRt");
    s.libraryTab = objects->objectList && objects->objectList->listIsLibrary;
    s.showAllRoutesSelect = objects->program.showAllRoutesSelect;
    s.highlightedRouteId = list.highlightRouteId;
    s.libraryKey = list.highlightLibraryKey;
    return s;
}

// Draws all of one kind through the painter that also serves the chart image. Any mode other than
// tracks, routes or lines draws nothing, as does a store that is not open. The cast of the mode to
// an object kind relies on the equalities asserted below.
void MainWindowForObjectSelection::DrawObjectsOfSelection(QPainter& overlay, int mode)
{
    // The object list's tool kinds are the store's object kinds: 1 tracks, 2 routes, 3 lines.
    static_assert(objects::kListTracks == objects::kKindTrack && objects::kListRoutes == objects::kKindRoute &&
                  objects::kListLines == objects::kKindLine);
    MarinerObjects* mariners = form_.MarinerObjectStore();
    if (mariners == nullptr || !mariners->open) return;
    if (mode == objects::kListTracks || mode == objects::kListRoutes || mode == objects::kListLines)
        mariners->chartImageObjects.PaintKindOver(overlay, int16_t(mode));
}

std::vector<ce::GeoPoint> MainWindowForObjectSelection::StoredPoints(int32_t id)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    return objects != nullptr ? overlay::StoredPointsOf(objects->store, id) : std::vector<ce::GeoPoint>{};
}

// Copies the waypoints out, so the caller holds no pointer into the library. An unknown key or a
// null route gives an empty list, the same result as a route without waypoints.
std::vector<ce::GeoPoint> MainWindowForObjectSelection::LibraryRoutePoints(const std::string& key)
{
    std::vector<ce::GeoPoint> points;
    const core::R_typ* route = nullptr;
    if (!library_.GetRoute(key, &route) || route == nullptr) return points;
    // Longitude comes first in each point.
    for (int i = 0; i < route->count; ++i) points.push_back({route->waypoints[i].lon, route->waypoints[i].lat});
    return points;
}

}  // namespace korvan::mainwindow
