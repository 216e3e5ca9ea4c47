#pragma once
// What the chart clicks need of the route generation window while it is shown: the clicked
// position for its "Pos" choice, the restriction lines drawn with two clicks and the restriction
// under the pointer deleted with one.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::chartmanager::clicks {

// Values of ChartClickState::RestrictionPointState.
enum RestrictionDrawing : int32_t { kRestrictionsOff = -1, kRestrictionFirstEnd = 1, kRestrictionSecondEnd = 2 };

class RouteGenerationForClicks {
public:
    virtual ~RouteGenerationForClicks() = default;
    virtual bool WindowVisible() const = 0;
    virtual void SetSpecifiedPosition(const ce::GeoPoint& at) = 0;
    virtual bool AddDown() const = 0;
    virtual void AddRestrictionLine(const ce::GeoPoint& a, const ce::GeoPoint& b) = 0;
    // True when a restriction was deleted (the click is used up).
    virtual bool DeleteRestrictionAtCursor() = 0;
    virtual void ReleaseAdd() = 0;
    virtual void ReleaseDel() = 0;
    virtual void UpdateControls() = 0;
};

}  // namespace korvan::chartmanager::clicks
