#pragma once
// The curved EBL's handles on the chart: a click takes up its end point or (Manual mode) its
// final leg, or puts down the one in hand; while one is in hand the pointer sets the panel's
// distance or course. Main thread only.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

// The chart click at the chart position `at`; true when the curved EBL took it.
bool CurvedEblClick(TForm1& form, const ce::GeoPoint& at);
// The handle in hand follows the pointer at `at`: udCEBLdist takes the dragged distance, or in
// Manual mode udCEBLcrs the dragged course, in tenths rounded to the nearest (a course that
// cannot be dragged to leaves it), and the panel passes it on as the operator's own entry.
// True while a handle is in hand and the line is on the chart.
bool FollowCurvedEblDrag(TForm1& form, const ce::GeoPoint& at);
}  // namespace korvan::mainwindow
