/*
 * Carries the chart view's own-ship danger records over to the alarm manager. The handler fetches
 * both lists from the view, converts each record to the alerts' form and passes the converted
 * lists on, while the caller keeps the original records.
 */
#include "alerts/windows/OwnShipDangerCheck.h"

#include "alerts/AlarmManager.h"
#include "chartview/DangerCheckWorker.h"
#include "chartview/MapView.h"
#include "chartsupport/ObjectClassNames.h"

namespace korvan::alerts {

DangerAlertObject ToDangerAlertObject(const chartview::TDangerObject& record)
{
    DangerAlertObject o;
    o.objectKey = record.objectId.bytes;
    o.databaseName = record.databaseName;
    o.objectClass = record.classCode;
    o.className = chartsupport::GetS57ObjectClassName(record.classCode);
    return o;
}

DangerAlertList ToDangerAlertList(const chartview::DangerList& list)
{
    DangerAlertList out;
    out.reserve(list.size());
    for (const chartview::TDangerObject& record : list) out.push_back(ToDangerAlertObject(record));
    return out;
}

std::optional<OwnShipViewState> OwnShipOfView(const chartview::MapView& view)
{
    const chartview::DangerCheckInputs in = view.DangerCheckInput();
    // Without an own ship the other inputs are not passed on at all, so a caller has to test the
    // optional first.
    if (!in.ownShip) return std::nullopt;
    return OwnShipViewState{in.position, in.courseDeg, in.speedKn};
}

void OwnShipDangerCheckHandler(chartview::MapView& view, AlarmManager& manager, bool includeWorld,
                               chartview::DangerList& contour, chartview::DangerList& dangers)
{
    // Nothing of an earlier check may remain in the caller's lists.
    contour.clear();
    dangers.clear();
    view.GetDangerObjects(contour, dangers);
    const DangerAlertList contourObjects = ToDangerAlertList(contour);
    const DangerAlertList dangerObjects = ToDangerAlertList(dangers);
    // The manager receives pointers to local lists, which end with this function.
    manager.UpdateDangerAlerts(&contourObjects, &dangerObjects, includeWorld);
}

}  // namespace korvan::alerts
