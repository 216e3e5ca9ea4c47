#pragma once
// The own-ship danger check's finished pass in the program: the overview view's worker reports
// it on its own thread (the view callback leaves core::DangerCheckPending), the 100 ms pass
// turns that into its danger-results request and runs core::RefreshDangerObjects, which hands
// the view's two lists on the main thread to the chart danger alerts and then to the
// anti-grounding alerts window through this step.

#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

// What the last finished own-ship danger check left for the chart's overlay: whether it found
// a danger (a safety contour crossing or another danger), and the five corners of the zone it
// searched. Main thread only.
struct OwnShipDangerCheckResult {
    bool contourCrossed = false;
    bool dangerFound = false;
    std::vector<ce::GeoPoint> zone;
};
const OwnShipDangerCheckResult& LastOwnShipDangerCheck();

// Nothing without the alert manager or the overview view. Asks for a full chart redraw, so
// the danger highlights of the pass are drawn.
void PassOwnShipDangerObjects(TForm1& form, bool includeWorld);

}  // namespace korvan::mainwindow
