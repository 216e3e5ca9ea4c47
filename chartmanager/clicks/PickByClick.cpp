// The query tool's pick report: a stored object under the pointer goes to the object
// information window; otherwise the chart objects within reach of the click go to the chart
// object inspector under a caption with the picked position.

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
    if (window_.AioInspectorTakesClick(s.CursorPoint, s.CursorGeo)) return;
    chartview::MapView* view = window_.MainView();
    if (view == nullptr) return;
    std::vector<chartview::goGUID> objects;
    if (!view->GetObjectsAt(s.CursorGeo, kObjectHitPx, objects)) objects.clear();
    s.LastPickedId = 0;
    s.PickPosition = s.CursorGeo;
    window_.ShowPickReport(objects, s.CursorGeo, CursorPickCaption(s.CursorGeo));
    window_.PaintOverlay();
}

}  // namespace korvan::chartmanager::clicks
