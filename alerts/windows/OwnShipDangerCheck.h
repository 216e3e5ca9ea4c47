#pragma once
// The own-ship danger check's results on their way to the alerts: the chart view's records as
// the danger alerts read them, and the handler that runs after each finished check.

#include <optional>

#include "alerts/ChartDangerAlerts.h"
#include "chartview/DangerRecords.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::alerts {

class AlarmManager;

DangerAlertObject ToDangerAlertObject(const chartview::TDangerObject& record);
DangerAlertList ToDangerAlertList(const chartview::DangerList& list);

// The view's own-ship record; none while the view knows no own-ship position.
std::optional<OwnShipViewState> OwnShipOfView(const chartview::MapView& view);

// After a finished own-ship danger check (main thread): takes the view's two lists (contour
// crossing, other dangers), updates the chart danger alerts with them and leaves them in
// `contour` and `dangers` for the anti-grounding window.
void OwnShipDangerCheckHandler(chartview::MapView& view, AlarmManager& manager, bool includeWorld,
                               chartview::DangerList& contour, chartview::DangerList& dangers);

}  // namespace korvan::alerts
