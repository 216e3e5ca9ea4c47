// The query tool's pick report: a stored object under the pointer goes to the object
// information window; otherwise, with the AIS targets shown, a target whose trail runs there goes
// to the target window; else the overlay's notices or the chart objects within reach of the
// click go to their inspectors, the chart's under a caption with the picked position.

#include "chartmanager/clicks/ChartClicks.h"

#include <vector>

#include "chartmanager/Objinspctor.h"
#include "chartview/MapView.h"

namespace korvan::chartmanager::clicks {

void ChartClicks::PickReport()
{
    ChartClickState& s = State;
    if (window_.AcknowledgeFromChart()) return;
    objects_.HideObjectInformation();
    if (PickStoredObject()) return;
    s.LastPickedId = 0;
    if (window_.ToolDown(ToolButton::Ais) && TargetTrailPicked()) return;
    if (window_.AioInspectorTakesClick(s.CursorPoint, s.CursorGeo)) return;
    chartview::MapView* view = window_.MainView();
    if (view == nullptr) return;
    std::vector<chartview::goGUID> objects;
    if (!view->GetObjectsAt(s.CursorGeo, kObjectHitPx, objects)) objects.clear();
    s.PickPosition = s.CursorGeo;
    window_.ShowPickReport(objects, s.CursorGeo, CursorPickCaption(s.CursorGeo));
    window_.PaintOverlay();
}

// A dot of a target's trail under the pointer shows that target in the target window.
bool ChartClicks::TargetTrailPicked()
{
    for (const TargetTrailOnChart& trail : window_.TargetTrailsOnChart())
        for (const QPoint& dot : trail.points)
            if (WithinObjectHit(dot, State.CursorPoint)) {
                window_.SelectAndShowTarget(trail.slot);
                return true;
            }
    return false;
}

}  // namespace korvan::chartmanager::clicks
