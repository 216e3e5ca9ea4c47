// Areas and positions taken from the chart by click: the data transfer's limited area from two
// corner clicks, and the click handed to the outside chart position link while it asks for one.

#include "chartmanager/clicks/ChartClicks.h"

#include <algorithm>

#include "core/helpers/Formatting.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartmanager::clicks {

namespace {

// "_TGetActive" of the position link reports this while it waits for a chart position.
constexpr int32_t kLinkWantsCursor = 2;
using PositionLinkPutCursor = core::PositionLinkPut;  // "_TPut_Cursor": longitude, latitude

}  // namespace

int32_t LatLonUnits(int32_t chartUnits) { return int32_t(ce::geo::nrm2deg(chartUnits) * core::kLatLonUnitsPerDegree); }

SelectedArea AreaBetween(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    SelectedArea area;
    area.rect = {std::min(a.lon, b.lon), std::min(a.lat, b.lat), std::max(a.lon, b.lon), std::max(a.lat, b.lat)};
    area.west = LatLonUnits(area.rect.west);
    area.south = LatLonUnits(area.rect.south);
    area.east = LatLonUnits(area.rect.east);
    area.north = LatLonUnits(area.rect.north);
    return area;
}

void ChartClicks::AreaCornerClick()
{
    ChartClickState& s = State;
    if (s.DrawPointIndex == 0 && !objects_.AreaMayStartAt(s.CursorGeo)) return;
    ++s.DrawPointIndex;
    if (s.DrawPointIndex == 1) {
        s.FirstPointGeo = s.CursorGeo;
        s.RubberBandOrigin = s.CursorPoint;
        return;
    }
    s.AreaRect = AreaBetween(s.FirstPointGeo, s.CursorGeo);
    s.DrawPointIndex = 0;
    window_.RequestOverlayRedraw();
    objects_.DataAreaSelected(s.AreaRect);
}

bool ChartClicks::PositionLinkTakesClick()
{
    if (!core::PositionLinkActive) return false;
    const auto active = core::DriverEntries.Get<core::PositionLinkGetActive>("_TGetActive");
    const auto put = core::DriverEntries.Get<PositionLinkPutCursor>("_TPut_Cursor");
    if (active == nullptr || put == nullptr || active() != kLinkWantsCursor) return false;
    put(LatLonUnits(State.CursorGeo.lon), LatLonUnits(State.CursorGeo.lat));
    return true;
}

}  // namespace korvan::chartmanager::clicks
