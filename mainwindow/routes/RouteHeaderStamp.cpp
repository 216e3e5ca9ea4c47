/*
 * Rewrites the header record of a stored route after an edit: the record is read by route id,
 * changed in memory and written back through the store's engine. The caller's route supplies the
 * id and the waypoint count and is itself left unchanged.
 */
#include "mainwindow/routes/RouteHeaderStamp.h"

#include <string>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "outside/recordengine/RecordEngine.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void StampRouteHeader(TForm1& form, const core::R_typ& route, RouteHeaderCounts counts)
{
    MarinerObjects* mariners = form.MarinerObjectStore();
    if (mariners == nullptr || !mariners->open) return;
    if (route.routeId == 0 || route.routeId == chartmanager::clicks::kRouteNotStored) return;
    objects::TDbObj& store = mariners->store;
    objects::IdRecord header;
    // The whole record is read first, so the fields not set below go back with the values they
    // had.
    const rec::Status read = store.ReadHeader(objects::kKindRoute, route.routeId, header);
    if (read != rec::kNoError) {
        win::LogError("RtOkExecute", "route " + std::to_string(route.routeId) + " header not read: status " + std::to_string(read));
        return;
    }
    header.time = uint32_t(core::PcClockTime);
    if (counts != RouteHeaderCounts::Kept) {
        // A route of 5 waypoints gets count 5 with WaypointCount but 0 with Zeroed, whatever it
        // holds in memory.
        header.count = counts == RouteHeaderCounts::WaypointCount ? int16_t(route.count) : int16_t(0);
        header.length = 0;
    }
    const rec::Status written = store.Engine().UpdateRecord(objects::kIdFile, rec::Bytes(header));
    if (written != rec::kNoError)
        win::LogError("RtOkExecute", "route " + std::to_string(route.routeId) + " header not stored: status " + std::to_string(written));
}

}  // namespace korvan::mainwindow
