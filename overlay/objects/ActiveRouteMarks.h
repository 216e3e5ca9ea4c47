#pragma once
// The marks of the routes in the two route records, drawn over their legs: each waypoint's
// label (a ring round it with "W n" above, " (!)" when it has remarks) in the route's colour,
// on the primary route an "ETA" box at route monitoring's ETA waypoint in place of its label and
// a wider ring round the waypoint monitoring steers to, the rings of the two marked waypoints
// (core/state/WaypointMarkers.h) in the marked colour,
// the four corner marks of a waypoint's critical point (in the passed style once its flag is set:
// the monitored waypoint two or more beyond it, or its warning given or acknowledged), and,
// while a route is only shown, its critical points off the waypoints with their symbol and
// corner marks. The corners of the point route monitoring warns about are left out while its
// flag is set, so that they blink as the once-a-second tick turns the flag over. The waypoint the operator holds while
// the route in hand is changed has no label. Main thread only.

#include <QPainter>
#include <QPoint>

#include "core/state/RouteRecord.h"
#include "overlay/objects/MarinerObjectPainter.h"

namespace korvan::overlay {

class ActiveRouteMarks {
public:
    ActiveRouteMarks(MarinerObjectPainter& painter, ProgramForMarinerObjects& program)
        : painter_(painter), program_(program)
    {
    }

    // The marks of `route` (nothing while its state is 0); `currentWaypoint` is the waypoint
    // route monitoring steers to (0 for a route not monitored). A waypoint with a critical point
    // two or more before it is flagged passed (approachAck set), so that its warning is not given.
    void DrawActiveRouteMarks(QPainter& canvas, core::R_typ& route, bool primary, int currentWaypoint);

    int LabelsDrawn() const { return labels_; }
    int CriticalMarksDrawn() const { return criticalMarks_; }
    int EtaLabelsDrawn() const { return etaLabels_; }

private:
    // A waypoint's label at the label point `at` (6 left and 12 up of the waypoint); number
    // above 1999: the ETA waypoint.
    void DrawWaypointLabel(QPainter& canvas, QPoint at, int number, const core::WP_typ& wp, bool primary,
                           bool monitored);
    void DrawCorners(QPainter& canvas, QPoint at, bool passed);

    MarinerObjectPainter& painter_;
    ProgramForMarinerObjects& program_;
    int labels_ = 0;
    int criticalMarks_ = 0;
    int etaLabels_ = 0;
    MarinerObjectChoices choices_;  // of the marks being drawn
};

}  // namespace korvan::overlay
