/*
 * Turns one snapshot of the route, the ship's progress and the chosen modes into the finished
 * texts of the ETA list. BuildEtaListRows walks once from the current waypoint to the last,
 * carrying running sums for arrival, time to go and distance to go; a waypoint the filter leaves
 * out still adds to them. The helpers supply leg length, leg speed and cell wording. Nothing is
 * kept between calls.
 */
#include "navtools/etalist/EtaListRows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/helpers/Formatting.h"
#include "platform/win/Com.h"
#include "routemonitor/RoutePanelTexts.h"

namespace korvan::navtools {

namespace {

constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerDay = 1440.0;
constexpr int64_t kSecondsPerDay = 86400;
// Times are cut to whole seconds; this keeps 45 minutes from reading as 44 min 59.999 s.
constexpr double kSecondSlack = 1e-6;
constexpr double kStandstillKnots = 0.01;  // a planned speed of 0 still gives an arrival
constexpr const char* kNoValue = "---";
constexpr const char* kNoEta = "--. --:--";

// Indexed by the number of EtaValue, and the next array by EtaRows, so their order must follow the
// enumerators.
constexpr std::array<const char*, 3> kCaptions{"WP ETAs", "WP TTGs", "WP DTGs"};
constexpr std::array<const char*, 3> kFilterHeaders{"All", "Texts", "Stops"};

template <class Mode>
Mode ModeOf(int32_t stored, int32_t count)
{
    // With a count of 3, a stored 2 is kept, while 3 and -1 both become 0.
    return Mode(stored >= 0 && stored < count ? stored : 0);
}

template <class Mode>
Mode Following(Mode mode, int32_t count)
{
    return Mode((int32_t(mode) + 1) % count);
}

std::string ValueHeader(const EtaListInput& in)
{
    switch (in.valueKind) {
    case EtaValue::Ttg: return "TTG";
    case EtaValue::Dtg: return "DTG";
    case EtaValue::Eta: break;
    }
    return EtaHeaderText(in.timeBase, in.zoneDescriptionHours);
}

int64_t WholeSeconds(double days) { return int64_t(std::floor(days * double(kSecondsPerDay) + kSecondSlack)); }

// Leg i-1's sailed length into waypoint i: its turn arc and its straight part.
double LegIntoNm(const core::R_typ& route, int32_t i)
{
    // Needs i >= 1. BuildEtaListRows meets this by taking the ship's own distance for the first
    // waypoint it visits.
    const core::WP_typ& from = route.waypoints[i - 1];
    return from.turnArc + from.legStraight;
}

// The speed on the leg into waypoint i. The check panel's calculator speed wins while its page
// shows; next comes the leg's own planned speed, even on the actual speed basis; a leg without one
// uses the route default or the speed over ground, depending on the basis.
double LegSpeedKnots(const EtaListInput& in, int32_t i)
{
    const core::R_typ& route = *in.route;
    const uint16_t legTenths = i >= 1 ? route.waypoints[i - 1].legSpeed : 0;
    double knots;
    if (in.check.visible && in.check.etaPageVisible)
        knots = in.check.etaSpeedTenths / 10.0;
    else if (!in.useActualSpeed || legTenths != 0)
        knots = (legTenths != 0 ? legTenths : route.defaultSpeed) / 10.0;
    else
        knots = in.sogKnots;
    // Keeps the caller's division finite: 10 NM at 0.01 kn is 1000 hours, shown as "41 d 16 hr".
    return knots > 0 ? knots : kStandstillKnots;
}

std::string WaypointColumn(int32_t i, const std::string& text, bool last)
{
    if (last) return text.empty() ? core::FormatText("%d(end)", i + 1) : core::FormatText("%d:%s(end)", i + 1, text.c_str());
    return text.empty() ? core::FormatText("%d", i + 1) : core::FormatText("%d:%s", i + 1, text.c_str());
}

}  // namespace

std::string EtaHeaderText(EtaClock base, int32_t zoneDescriptionHours)
{
    switch (base) {
    case EtaClock::Utc: return "ETA (UTC)";
    // A negative number prints its own minus, so only the other format carries a sign; 0 reads
    // "ETA (+0)".
    case EtaClock::ZoneTime: return core::FormatText(zoneDescriptionHours < 0 ? "ETA (%d)" : "ETA (+%d)", zoneDescriptionHours);
    case EtaClock::PcClock: break;
    }
    return "ETA";
}

EtaClock EtaClockOf(int32_t stored) { return ModeOf<EtaClock>(stored, 3); }
EtaRows EtaRowsOf(int32_t stored) { return ModeOf<EtaRows>(stored, 3); }
EtaValue EtaValueOf(int32_t stored) { return ModeOf<EtaValue>(stored, 3); }
EtaClock Next(EtaClock base) { return Following(base, 3); }
EtaRows Next(EtaRows filter) { return Following(filter, 3); }
EtaValue Next(EtaValue kind) { return Following(kind, 3); }

double EtaStartTime(EtaClock base, double pcClock, double programUtc, int32_t zoneDescriptionHours)
{
    switch (base) {
    case EtaClock::Utc: return programUtc;
    // A description of -1 gives UTC plus one hour. The divisor is a double, as integer division
    // would lose the fraction of a day.
    case EtaClock::ZoneTime: return programUtc - zoneDescriptionHours / kHoursPerDay;
    case EtaClock::PcClock: break;
    }
    return pcClock;
}

std::string EtaTtgText(double days)
{
    // A negative time counts as 0 and reads "< 1 min".
    const int64_t seconds = std::max<int64_t>(WholeSeconds(days), 0);
    // Strictly above a day: exactly 24 hours still reads "24 hr 00 min".
    if (seconds > kSecondsPerDay)
        return core::FormatText("%d d %d hr", int(seconds / kSecondsPerDay), int(seconds % kSecondsPerDay / 3600));
    const int hours = int(seconds / 3600);
    const int minutes = int(seconds % 3600 / 60);
    if (hours >= 1) return core::FormatText("%d hr %02d min", hours, minutes);
    if (minutes < 1) return "< 1 min";
    return core::FormatText("%d min", minutes);
}

std::string EtaClockText(double dayNumber)
{
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(dayNumber);
    if (!parts) return kNoEta;
    return core::FormatText("%02d. %02d:%02d", parts->day, parts->hour, parts->minute);
}

std::string EtaRowText(const std::string& remarks, uint32_t chartScale)
{
    // The list shows a remark trimmed, with or without a chart scale taken out of it.
    std::string text = routemonitor::Trimmed(routemonitor::RemarkWithoutScale(remarks, chartScale));
    const auto cr = text.find('\r');
    if (cr != std::string::npos && cr > 0) text.resize(cr);
    return text;
}

bool EtaListAvailable(const EtaListInput& in)
{
    if (in.route == nullptr || !in.monitoringOn || in.route->state == 0) return false;
    // The count is capped before use, so an accepted current waypoint also lies within the
    // record's waypoint limit.
    const int32_t count = std::min(in.route->count, core::kRouteMaxWaypoints);
    return count >= 2 && in.currentWaypoint >= 0 && in.currentWaypoint < count;
}

EtaListRows BuildEtaListRows(const EtaListInput& in)
{
    EtaListRows out;
    out.caption = kCaptions[size_t(in.valueKind)];
    out.filterHeader = kFilterHeaders[size_t(in.rowFilter)];
    out.valueHeader = ValueHeader(in);
    if (!EtaListAvailable(in)) {
        out.rows.push_back({kNoValue, kNoValue, -1, false});
        return out;
    }
    const core::R_typ& route = *in.route;
    const int32_t count = std::min(route.count, core::kRouteMaxWaypoints);
    // On the actual speed basis a speed over ground that is zero, negative or NaN blanks the times
    // of all rows, even for legs with a planned speed; distances still show.
    const bool usableSpeed = in.mainWindowExists && !(in.useActualSpeed && !(in.sogKnots > 0));
    const bool checkMarksListed = in.check.visible && !in.check.etaPageVisible;
    double eta = in.startTime, ttg = 0, dtg = 0;
    for (int32_t i = in.currentWaypoint; i < count; ++i) {
        const double distance = i == in.currentWaypoint ? in.distanceToCurrentNm : LegIntoNm(route, i);
        dtg += distance;  // the distance to go does not depend on a speed
        if (usableSpeed) {
            // Miles over knots gives hours, then days: 5 NM at 10 kn is 0.5 h.
            const double days = distance / LegSpeedKnots(in, i) / kHoursPerDay;
            eta += days;
            ttg += days;
        }
        const int16_t delay = route.waypoints[i].stayMinutes;
        const double stop = delay >= 1 ? delay / kMinutesPerDay : 0.0;
        const uint32_t scale = size_t(i) < in.chartScales.size() ? in.chartScales[size_t(i)] : 0;
        const std::string text = EtaRowText(route.waypoints[i].remarks, scale);
        const bool last = i == count - 1;
        const bool check = i == in.check.waypointA || i == in.check.waypointB;
        const bool filteredOut = (in.rowFilter == EtaRows::Texts && text.empty()) ||
                                 (in.rowFilter == EtaRows::Stops && stop == 0);
        // The selected waypoint, the last one and the check waypoints (while marks are listed)
        // stay despite the filter. A dropped waypoint must still add its stop, or later arrivals
        // would come out too early.
        if (i != in.selectedWaypoint && !last && !(check && checkMarksListed) && filteredOut) {
            eta += stop;
            ttg += stop;
            continue;
        }
        if (out.firstListedWaypoint == -1 && i > in.selectedWaypoint) out.firstListedWaypoint = i;
        EtaListRow row{WaypointColumn(i, text, last), {}, i, check};
        switch (in.valueKind) {
        case EtaValue::Ttg: row.valueText = usableSpeed ? EtaTtgText(ttg) : kNoValue; break;
        case EtaValue::Dtg: row.valueText = core::FormatText("%0.2f NM", dtg); break;
        case EtaValue::Eta: row.valueText = usableSpeed ? EtaClockText(eta) : kNoEta; break;
        }
        // Taken before the push, so it is the index this row is about to get.
        if (i == in.selectedWaypoint) out.selectedRow = int(out.rows.size());
        out.rows.push_back(std::move(row));
        // Added after the row's text, so a row shows the arrival and only later rows include the
        // stop.
        eta += stop;
        ttg += stop;
    }
    return out;
}

}  // namespace korvan::navtools
