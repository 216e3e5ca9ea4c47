// A stored route picked on the chart for editing. Its stored numbering is repaired on the way:
// a route whose points lost their consecutive numbers would otherwise be edited at the wrong
// points, so the operator is told from which waypoint on to check it. While the past tracks
// window allows it and no route is in hand, a past track under the pointer becomes a new route
// that is taken the same way.

#include "chartmanager/clicks/ChartClicks.h"

#include <string>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

const char* const kRepairedCaption = "Warning !";

std::string RepairedText(int waypoint)
{
    return "WP " + std::to_string(waypoint) + " is repaired. Check route onward from this wp!";
}

}  // namespace

void ChartClicks::PickRouteForEditing(ClickSender sender)
{
    ChartClickState& s = State;
    StoredObjectUnderPointer hit = objects_.WalkStoredObjects(kStoredRoute, StoreWalk::Select, s.CursorPoint);
    if (!hit.hit && core::SettingsBlock.track2route != 0 && WorkedRoute().routeId == 0) {
        const StoredObjectUnderPointer track = objects_.WalkStoredObjects(kStoredTrack, StoreWalk::Pick, s.CursorPoint);
        if (track.hit) hit = {.hit = true, .id = objects_.RouteFromTrack(track.id)};
    }
    if (!hit.hit || hit.id == 0) return;
    if (const int repaired = objects_.RepairRoutePointNumbers(hit.id); repaired > 0)
        window_.WarnOperator(RepairedText(repaired), kRepairedCaption);
    s.RouteForward = sender != ClickSender::None;
    if (!window_.TakePickedRoute(hit.id, s.RouteForward)) return;
    s.EditToolActive = false;
    window_.RouteChanged();
}

}  // namespace korvan::chartmanager::clicks
