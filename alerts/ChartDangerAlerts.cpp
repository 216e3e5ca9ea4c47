/*
 * Turns the lists of dangerous chart objects into the safety contour alarm, one alert per chart
 * area and a single alert for all point hazards. UpdateDangerAlerts runs one pass: BeginDangerPass
 * first decides from the ship's state whether it stands still, then the contour list and the
 * danger list are handled, each only when given. LastOwnShipView, DangerCrossCount and
 * DangerClearCount live on between passes and decide how quickly the contour alarm comes and goes.
 */
#include "alerts/ChartDangerAlerts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>

#include "alerts/AlarmManager.h"
#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "platform/win/Trace.h"

namespace korvan::alerts {

namespace {

// Point hazard classes, ascending: beacons, bridge, buoys, overhead cable, conveyor, daymark,
// fishing facility, ice area, light float and vessel, log pond, mooring facility, obstruction,
// offshore platform, oil barrier, pile, overhead pipeline, pylon, sounding, rock, wreck, new
// object.
constexpr std::array<int32_t, 31> kPointHazardClasses{5,  6,  7,  8,  9,  11, 14, 15, 16, 17, 18,
                                                      19, 21, 34, 39, 55, 66, 76, 77, 80, 84, 86,
                                                      87, 89, 90, 93, 98, 129, 153, 159, 163};

constexpr int32_t kContourKey = 1257;
constexpr const char* kContourText = "Crossing safety contour";
constexpr const char* kHazardText = "Navigational hazard, see danger list";
// In standby the ship stands still only if course change, speed and distance moved all stay below
// their limits. The anchor watch test allows up to 0.5 knots and the same 0.01 nautical miles
// (about 18.5 m), and does not look at the course.
constexpr double kStillCourseDeg = 2.0;
constexpr double kStillSpeedKn = 0.2;
constexpr double kAnchorStillSpeedKn = 0.5;
constexpr double kStillDistanceNm = 0.01;
constexpr int32_t kAnchorCrossingPasses = 3;
constexpr int32_t kStandbyClearPasses = 10;
constexpr int32_t kAnchorWatchMode = 2;

double RhumbDistanceNm(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    double distance = 0.0, bearing = 0.0;
    ce::geo::RL_InvPosComputation(from, to, &distance, &bearing);
    return distance;
}

bool IsCheckFailure(const DangerAlertObject& o)
{
    return o.objectClass == kClassCheckFailure || o.objectClass == kClassTooManyObjects;
}

}  // namespace

bool IsPointHazardClass(int32_t classCode)
{
    // The binary search needs the table in ascending order. A new class goes in at its place and
    // the array size grows with it; a size larger than the list would append zeros and break the
    // order.
    return std::binary_search(kPointHazardClasses.begin(), kPointHazardClasses.end(), classCode);
}

bool IsWorldChartDatabase(const std::string& name)
{
    // Exact names, upper and lower case included.
    return name == "World" || name == "Professional+" || name == "OVERVIEW";
}

// What one pass decided before it looks at the lists.
struct AlarmManager::DangerPass {
    bool standby = false;
    bool anchorWatch = false;  // anchor mode 2 with the docking display open and its alarm off
    bool standsStill = false;
    bool includeWorld = false;
    std::optional<OwnShipViewState> view;

    bool Ignored(const DangerAlertObject& o) const { return !includeWorld && IsWorldChartDatabase(o.databaseName); }
};

AlarmManager::DangerPass AlarmManager::BeginDangerPass(const DangerAlertList* dangers) const
{
    DangerPass pass;
    pass.standby = needs_.window->StandbyMode();
    pass.view = needs_.charts->MainViewOwnShip();
    if (pass.standby) {
        // In standby a failed check or a closed chart database counts as standing still, so an
        // empty contour list that may only be missing its data does not clear the alarm. A null
        // list says nothing about failure.
        const bool failed = dangers && std::any_of(dangers->begin(), dangers->end(), IsCheckFailure);
        if (failed || !needs_.charts->ChartDatabaseOpen()) {
            pass.standsStill = true;
        } else if (pass.view && LastOwnShipView &&
                   std::fabs(core::AngleDifference(pass.view->courseDeg, LastOwnShipView->courseDeg)) < kStillCourseDeg &&
                   pass.view->speedKn < kStillSpeedKn) {
            pass.standsStill = RhumbDistanceNm(LastOwnShipView->position, pass.view->position) < kStillDistanceNm;
        }
    }
    const std::optional<bool> anchorAlarm = needs_.charts->DockingAnchorWatchAlarm();
    // Without a docking display there is no alarm value, and the pass does not count as anchor
    // watch.
    pass.anchorWatch = needs_.charts->AnchorMode() == kAnchorWatchMode && anchorAlarm.has_value() && !*anchorAlarm;
    // This can only add to the standby result; it does not take back a standsStill set above.
    if (pass.anchorWatch && pass.view && LastOwnShipView && pass.view->speedKn < kAnchorStillSpeedKn &&
        RhumbDistanceNm(LastOwnShipView->position, pass.view->position) < kStillDistanceNm)
        pass.standsStill = true;
    return pass;
}

void AlarmManager::UpdateContourAlarm(const DangerAlertList& contour, const DangerPass& pass)
{
    const bool crossing = std::any_of(contour.begin(), contour.end(), [&](const DangerAlertObject& o) { return !pass.Ignored(o); });
    // The reference position is kept while the ship stands still, so slow drift adds up: steps of
    // 0.004 nautical miles pass twice and the third, at 0.012, counts as movement. Without a view
    // the reference is emptied, and the next pass has nothing to compare with.
    if (!pass.standsStill) LastOwnShipView = pass.view;
    if (crossing) {
        DangerClearCount = 0;
        // The alarm stays as it is, raised or not, and the crossing count neither grows nor falls
        // back.
        if (pass.anchorWatch && pass.standsStill) return;
        const int32_t threshold = pass.anchorWatch ? kAnchorCrossingPasses : 1;
        // On anchor watch the count goes 1, 2, 3 and the alarm is raised on the third pass in a
        // row; otherwise on the first. Once at the threshold it stays there, and RaiseAlert is
        // called again on each further crossing pass.
        DangerCrossCount = std::min(DangerCrossCount + 1, threshold);
        if (DangerCrossCount >= threshold) RaiseAlert(kContourKey, AT_SAFETY_CONTOUR, kContourText);
        return;
    }
    DangerCrossCount = 0;
    // Standing still in standby halts the clearing without losing the passes counted so far.
    if (pass.standby && pass.standsStill) return;
    const int32_t threshold = pass.standby ? kStandbyClearPasses : 1;
    // Capping at the current threshold lets a change of mode take effect at once: after 7 clear
    // passes in standby, leaving standby gives min(8, 1) = 1 and the alarm is rectified in that
    // pass.
    DangerClearCount = std::min(DangerClearCount + 1, threshold);
    if (DangerClearCount >= threshold) RectifyAlert(kContourKey, AT_SAFETY_CONTOUR);
}

bool AlarmManager::UpdateAreaAndHazardAlerts(const DangerAlertList& dangers, const DangerPass& pass)
{
    const tagALARM_TYPES areaType = SpecialAreaAsWarning ? AT_SPECIAL_AREA_WARNING : AT_SPECIAL_AREA_CAUTION;
    const tagALARM_TYPES hazardType = NavHazardAsWarning ? AT_NAV_HAZARD_WARNING : AT_NAV_HAZARD_CAUTION;
    bool changed = false;
    // Changes an alert in place, without RaiseAlert or RectifyAlert. Stamp, revision and new state
    // are set before QueueAlf is given the alert.
    const auto reviseActive = [&](TAlarm& a, bool active) {
        StampAndRevise(a);
        a.Active = active;
        if (OutputModeValue == 2) QueueAlf(a);
        changed = true;
    };

    // Areas that left the list are rectified.
    for (TAlarm& a : AlertList) {
        if (a.Type != areaType || !a.Active) continue;
        const bool listed = std::any_of(dangers.begin(), dangers.end(),
                                        [&](const DangerAlertObject& o) { return o.objectKey == a.ObjectKey; });
        // Only made inactive here; the alert stays in the list until it is acknowledged as well,
        // and the last loop then removes it.
        if (!listed) reviseActive(a, false);
    }

    bool hazard = false;
    for (const DangerAlertObject& o : dangers) {
        if (pass.Ignored(o)) continue;
        if (IsPointHazardClass(o.objectClass)) {
            // Point hazards are not told apart: one or fifty of them lead to the same single
            // alert, raised or rectified after the loop.
            hazard = true;
            continue;
        }
        // An area that comes back while its inactive alert is still listed takes up that alert
        // again instead of getting a second one. An area whose alert is still active is not found
        // here and goes to RaiseAlert in each pass.
        const auto rectified = std::find_if(AlertList.begin(), AlertList.end(), [&](const TAlarm& a) {
            return a.Type == areaType && !a.Active && a.ObjectKey == o.objectKey;
        });
        if (rectified != AlertList.end()) {
            reviseActive(*rectified, true);
            continue;
        }
        RaiseAlert(SingleKey(areaType), areaType, "Chart area: " + o.className, &o.objectKey, o.databaseName);
    }
    if (hazard)
        RaiseAlert(SingleKey(hazardType), hazardType, kHazardText);
    else
        RectifyAlert(SingleKey(hazardType), hazardType);

    // Acknowledged areas that are no longer active leave the list.
    for (std::size_t i = 0; i < AlertList.size();) {
        TAlarm& a = AlertList[i];
        // The index moves on only when nothing is erased, since erasing brings the next alert to
        // the same place.
        if (a.Type != areaType || !a.Acknowledged || a.Active) {
            ++i;
            continue;
        }
        // Has to come before the erase, after which `a` no longer refers to this alert.
        if (OutputModeValue == 1 && settings_.alarm_send_remove_alr) QueueClosingAlr(a, true);
        AlertList.erase(AlertList.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    return changed;
}

void AlarmManager::UpdateDangerAlerts(const DangerAlertList* contour, const DangerAlertList* dangers, bool includeWorld)
{
    if (SuspendedValue) return;
    // Stays set for the whole pass. Both catch blocks fall through to the reset at the end, so an
    // exception cannot leave it set.
    InDangerUpdate = 1;
    try {
        // Must come before UpdateContourAlarm, which may overwrite the LastOwnShipView that the
        // standstill test compares with.
        DangerPass pass = BeginDangerPass(dangers);
        pass.includeWorld = includeWorld;
        if (contour) UpdateContourAlarm(*contour, pass);
        const bool changed = dangers && UpdateAreaAndHazardAlerts(*dangers, pass);
        // One notification for all direct edits of the area alerts in this pass; what RaiseAlert
        // and RectifyAlert did is not part of `changed`.
        if (changed) NotifyChanged();
    } catch (const std::exception& e) {
        win::LogError("AlarmManager::UpdateDangerAlerts", e.what());
    } catch (...) {
        win::LogError("AlarmManager::UpdateDangerAlerts", "unknown exception");
    }
    InDangerUpdate = 0;
}

}  // namespace korvan::alerts
