// RTZ document to route record. In RTZ the leg element of waypoint i describes the leg that
// arrives at it; in the record the leg is held on the waypoint where it begins, so RTZ
// waypoint i's leg values land on record waypoint i - 1.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "routefiles/RtzAcceptor.h"
#include "routefiles/RtzManager.h"
#include "routefiles/RtzText.h"
#include "routefiles/RtzValueKinds.h"
#include "platform/win/Trace.h"

namespace korvan::routefiles {

namespace {

// A leg marked as orthodrome gets legGeometry 1 from this length on, the limit included: 300 NM
// gives 1, 299.9 NM gives 0.
constexpr double kGreatCircleMinimumNm = 300;

// One waypoint as read from RTZ; distances in 0.01 NM, speeds in 0.1 kn.
struct RTZWpInfo {
    int32_t id = 0;
    std::string name;
    double lat = 0, lon = 0;
    // In the radius, the two XTD widths and the speeds, 0 stands for not given, which is why the
    // search for route defaults leaves zeros out.
    int32_t radius = 0, starboardXTD = 0, portsideXTD = 0;
    int32_t orthodrome = 0;
    int32_t speedMin = 0, speedMax = 0;
    std::string legReport, legInfo, legNote1, legNote2;  // escaped, as read
    // Manual and calculated schedule values are held apart because both lists may name the same
    // waypoint; the choice between them is made when the record is filled.
    int32_t manualSpeed = 0, manualStay = 0, calculatedSpeed = 0, calculatedStay = 0;
};

// floor(value x scale + 0.5), kept within 32 bits.
int32_t Scaled(const std::optional<std::string>& text, double scale)
{
    // Halves go up: "0.25" at scale 10 is 2.5, plus 0.5 is 3, so the result is 3. Missing text
    // counts as 0. The clamp must come before the cast, since casting a double outside the int32_t
    // range is undefined and DecimalValue can return HUGE_VAL.
    const double v = std::floor(DecimalValue(text ? *text : "") * scale + 0.5);
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// The whole text must be one 32-bit integer. "12" gives 12, while "12a", an empty text and a
// number above 2147483647 give the caller's invalid value.
int32_t IdValue(const std::string& text, int32_t invalid)
{
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : invalid;
}

// The first speed that is not 0 wins, in the order manual, calculated, maximum, minimum. With no
// manual speed, a calculated 125 and a maximum of 180, the leg gets 125, which is 12.5 kn. 0 means
// the waypoint has no speed at all.
int32_t LegSpeedOf(const RTZWpInfo& wp)
{
    for (int32_t speed : {wp.manualSpeed, wp.calculatedSpeed, wp.speedMax, wp.speedMin}) {
        if (speed != 0) return speed;
    }
    return 0;
}

// The value with the longest run among the sorted values; the smallest wins a tie.
int32_t MostFrequentValue(std::vector<int32_t> values, int32_t otherwise)
{
    if (values.empty()) return otherwise;
    std::sort(values.begin(), values.end());
    int32_t best = values.front();
    size_t bestRun = 0;
    // Sorting puts equal values side by side, so each pass measures one run from i to j and then
    // jumps to the next. {100, 50, 100} sorts to 50, 100, 100 with runs of 1 and 2, so 100 is
    // returned. The strict comparison below keeps the earlier, smaller value on a tie.
    for (size_t i = 0; i < values.size();) {
        size_t j = i;
        while (j < values.size() && values[j] == values[i]) ++j;
        if (j - i > bestRun) bestRun = j - i, best = values[i];
        i = j;
    }
    return best;
}

// Saturates instead of wrapping: for uint16_t, 70000 becomes 65535 and -5 becomes 0.
template <typename T>
T Clamped(int64_t value)
{
    return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

void ApplyLeg(const RTZ::LegType& leg, RTZWpInfo& wp, bool zeroMeansOne)
{
    const auto xtd = [&](const std::optional<std::string>& v, int32_t& out) {
        if (!v) return;
        out = Scaled(v, 100);
        if (zeroMeansOne && out == 0) out = 1;
    };
    xtd(leg.GetStarboardXTD(), wp.starboardXTD);
    xtd(leg.GetPortsideXTD(), wp.portsideXTD);
    if (leg.GetSpeedMin()) wp.speedMin = Scaled(leg.GetSpeedMin(), 10);
    if (leg.GetSpeedMax()) wp.speedMax = Scaled(leg.GetSpeedMax(), 10);
    if (leg.geometryType == RTZ::LegType::Orthodrome) wp.orthodrome = 1;
    if (leg.GetLegReport()) wp.legReport = *leg.GetLegReport();
    if (leg.GetLegInfo()) wp.legInfo = *leg.GetLegInfo();
    if (leg.GetLegNote1()) wp.legNote1 = *leg.GetLegNote1();
    if (leg.GetLegNote2()) wp.legNote2 = *leg.GetLegNote2();
}

std::string Trimmed(std::string_view text)
{
    // The cast matters where char is signed: bytes above 127, as in UTF-8 letters, would be
    // negative there and be cut off as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32 || c == 127; };  // blanks and control characters
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// CR, LF and CR LF each end one line. Empty lines inside the text are kept, but a break at the
// very end adds no empty line: "a\r\n\r\nb" gives "a", "" and "b", and "a\r\n" gives "a" alone.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The loop runs one step past the last character so that a last line without a break is stored
    // too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            if (i < text.size() || start < i) lines.emplace_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

// The text to remove must not be empty: an empty text is found at every position and the loop
// would not end.
void RemoveAll(std::string& text, std::string_view what)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// Joins the texts of a waypoint while they are still escaped; the caller unescapes the result as a
// whole. The first text present gets no heading, whichever it is: name "Buoy" and legInfo "Keep
// north" give "Buoy", the heading "Nice to know:" and "Keep north" on three lines.
std::string RemarksOf(const RTZWpInfo& wp)
{
    if (wp.name.empty() && wp.legReport.empty() && wp.legNote1.empty() && wp.legNote2.empty()) return wp.legInfo;
    const std::pair<const std::string*, const char*> parts[] = {
        {&wp.name, ""}, {&wp.legReport, "\r\nReporting Information:\r\n"}, {&wp.legInfo, "\r\nNice to know:\r\n"},
        {&wp.legNote1, "\r\nETD/ETA notes:\r\n"}, {&wp.legNote2, "\r\nLocal remarks:\r\n"},
    };
    std::string remarks;
    for (const auto& [part, heading] : parts) {
        if (part->empty()) continue;
        if (!remarks.empty()) remarks += heading;
        remarks += *part;
    }
    return remarks;
}

}  // namespace

// Fills the record in stages: read the waypoints over a copy of the default waypoint, add the
// schedule values by waypoint id, split the route name and the first legInfo, settle the route
// defaults, then write the waypoints. The defaults must be known before the last stage, which
// stores only values that differ from them. The record is reset once validation has passed, so a
// later failure leaves it cleared or partly filled. The count is set last.
bool RTZManager::RTZtoRTYP(core::R_typ* route, RtzDocument* holder)
{
    static constexpr std::string_view kOp = "RTZtoRTYP";
    try {
        if (!route) return Fail(kOp, "Missing KORVAN route pointer"), false;
        const RTZ::route* document = Slot(holder).get();
        if (!document) return Fail(kOp, "No RTZ data loaded"), false;
        // The readings below rely on the value forms checked here. ValidateRTZ reports its own
        // reason, so no other message is added.
        if (!ValidateRTZ(holder)) return false;
        LastError.clear();
        *route = core::R_typ{};

        const RTZ::RouteInfoType* info = document->GetRouteInfo();
        if (!info) return Fail(kOp, "Failed to retrieve RTZ routeInfo"), false;
        if (!info->GetRouteName()) return Fail(kOp, "Failed to retrieve RTZ routeInfo routeName"), false;
        const RTZ::WaypointsType* waypoints = document->GetWaypoints();
        if (!waypoints) return Fail(kOp, "Failed to retrieve RTZ waypoints"), false;

        // Every waypoint starts as a copy of this one, which is how values of the default waypoint
        // are inherited.
        RTZWpInfo pattern;
        if (const RTZ::DefaultWaypointType* def = waypoints->GetDefaultWaypoint()) {
            if (def->GetRadius()) pattern.radius = Scaled(def->GetRadius(), 100);
            if (const RTZ::LegType* leg = def->GetLeg()) ApplyLeg(*leg, pattern, false);
        }

        std::vector<RTZWpInfo> list;
        // Holds positions in the list and not pointers, because the list may move its elements as
        // it grows.
        std::map<int32_t, size_t> byId;
        for (int n = 1; n <= waypoints->GetWaypointCount(); ++n) {
            const RTZ::WaypointType* source = waypoints->GetWaypoint(n - 1);
            if (!source) return Fail(kOp, Format("<waypoints> error reading waypoint %d", n)), false;
            if (!source->GetId()) return Fail(kOp, Format("<waypoint> %d id missing", n)), false;
            RTZWpInfo wp = pattern;
            wp.id = IdValue(*source->GetId(), 0);
            // A radius stated as 0 becomes 1 (0.01 NM), which keeps it apart from 0 for not given.
            if (source->GetRadius()) wp.radius = std::max(1, Scaled(source->GetRadius(), 100));
            if (source->GetName()) wp.name = *source->GetName();
            const RTZ::GM_PointType* position = source->GetPosition();
            if (!position) return Fail(kOp, Format("<waypoint> %d position missing", n)), false;
            if (position->GetLat()) wp.lat = DecimalValue(*position->GetLat());
            if (position->GetLon()) wp.lon = DecimalValue(*position->GetLon());
            if (const RTZ::LegType* leg = source->GetLeg()) ApplyLeg(*leg, wp, true);
            // The size before push_back is the index this waypoint is about to take, so the two
            // lines must stay in this order.
            byId[wp.id] = list.size();
            list.push_back(std::move(wp));
        }

        if (const RTZ::SchedulesType* schedules = document->GetSchedules(); schedules && schedules->GetScheduleCount() > 0) {
            // Only the first schedule is used; further ones have no place in the conversion.
            const RTZ::ScheduleType* schedule = schedules->GetSchedule(0);
            if (!schedule) return Fail(kOp, "error reading schedule"), false;
            // Generic because the manual and calculated lists may differ in type; either may be
            // null. Elements whose waypoint id is missing, unreadable or unknown are skipped
            // without a failure, and a later element for the same waypoint overwrites an earlier
            // one.
            const auto take = [&](const auto* elements, bool manual) {
                for (int m = 0; elements && m < elements->GetScheduleElementCount(); ++m) {
                    const RTZ::ScheduleElementType* element = elements->GetScheduleElement(m);
                    const int32_t id = element->GetWaypointId() ? IdValue(*element->GetWaypointId(), -1) : -1;
                    const auto found = byId.find(id);
                    if (id < 0 || found == byId.end()) continue;
                    RTZWpInfo& wp = list[found->second];
                    if (element->GetSpeed()) (manual ? wp.manualSpeed : wp.calculatedSpeed) = Scaled(element->GetSpeed(), 10);
                    if (element->GetStay()) (manual ? wp.manualStay : wp.calculatedStay) = StayMinutes(*element->GetStay());
                }
            };
            take(schedule->GetManual(), true);
            take(schedule->GetCalculated(), false);
        }

        if (list.empty()) return Fail(kOp, "No waypoint data read from RTZ"), false;
        // Checked before the loop that writes route->waypoints[i] for each list entry.
        if (list.size() > static_cast<size_t>(core::kRouteMaxWaypoints))
            return Fail(kOp, core::TooManyWaypointsText(list.size())), false;

        // Route number and name: "12 Alpha" is number 12, name "Alpha".
        const std::string routeName = Trimmed(*info->GetRouteName());
        size_t digits = 0;
        while (digits < routeName.size() && routeName[digits] >= '0' && routeName[digits] <= '9') ++digits;
        // Digits too many for 32 bits give 0, just as a name without leading digits does. The
        // digits are cut from the name in either case.
        route->routeId = digits > 0 ? IdValue(routeName.substr(0, digits), 0) : 0;
        const std::string rest = Trimmed(std::string_view(routeName).substr(digits));
        win::StoreFixedText(route->name, sizeof route->name, DecodeRTZText(rest));

        // Route texts from the first waypoint's legInfo lines. The lines are told apart after
        // unescaping, since a written file holds its line breaks as "&#13;&#10;".
        RTZWpInfo& first = list.front();
        // Only a text with a CR LF in it is searched for route texts; a single line stays whole as
        // the remarks of the waypoint.
        if (const std::string legInfo = DecodeRTZText(first.legInfo); legInfo.find("\r\n") != std::string::npos) {
            static constexpr std::pair<std::string_view, std::string core::R_typ::*> kKeys[] = {
                {"Route from: ", &core::R_typ::routeFrom},   {"Route to: ", &core::R_typ::routeTo},
                {"Route owner: ", &core::R_typ::routeOwner}, {"Route tags: ", &core::R_typ::routeTags},
                {"Route password: ", &core::R_typ::routePassword},
            };
            std::string others;
            for (std::string line : SplitLines(legInfo)) {
                bool keyed = false;
                for (const auto& [key, field] : kKeys) {
                    // The key may stand anywhere in the line. "Route from: Oslo" leaves "Oslo" in
                    // routeFrom, and when two lines hold the same key the later one stays.
                    if (line.find(key) == std::string::npos) continue;
                    RemoveAll(line, key);
                    route->*field = line;
                    keyed = true;
                    break;
                }
                if (keyed) continue;
                // The other lines are joined by CR LF with none after the last: a route written
                // from the record and read back keeps its first waypoint's remarks unchanged.
                if (!others.empty()) others += "\r\n";
                others += line;
            }
            // Escaped again because the texts of RTZWpInfo are held as read and the remarks are
            // unescaped further down; a plain text here would be unescaped twice.
            first.legInfo = EncodeRTZText(others);
        }

        // Route defaults: the default waypoint, else the most frequent value, else the settings.
        int32_t radius = pattern.radius;
        // The record has one width for both sides, so the narrower one counts: 50 and 30 give 30.
        // If one side is not given the result is 0 and the next source is tried.
        int32_t xtd = std::min(pattern.starboardXTD, pattern.portsideXTD);
        int32_t speed = std::min(pattern.speedMin, pattern.speedMax);
        // With only one of the two speeds given the minimum is 0, and the maximum then picks the
        // one that is there: 0 and 180 give 180, while 100 and 180 give 100.
        if (speed == 0) speed = std::max(pattern.speedMin, pattern.speedMax);
        std::vector<int32_t> radii, xtds, speeds;
        for (const RTZWpInfo& wp : list) {
            if (wp.radius != 0) radii.push_back(wp.radius);
            if (int32_t x = std::min(wp.starboardXTD, wp.portsideXTD); x != 0) xtds.push_back(x);
            if (int32_t s = LegSpeedOf(wp); s != 0) speeds.push_back(s);
        }
        if (radius == 0) radius = MostFrequentValue(radii, 0);
        if (xtd == 0) xtd = MostFrequentValue(xtds, 0);
        if (speed == 0) speed = MostFrequentValue(speeds, 0);
        if (radius == 0) radius = core::SettingsBlock.wp_turn_std;
        if (xtd == 0) xtd = core::SettingsBlock.wp_index_std;
        if (speed == 0) speed = core::SettingsBlock.wp_spd_std;
        // When the settings hold 0 as well, 1 is used, so none of the three defaults is stored as
        // 0.
        route->defaultRadius = Clamped<int16_t>(radius == 0 ? 1 : radius);
        route->defaultXtd = Clamped<int16_t>(xtd == 0 ? 1 : xtd);
        route->defaultSpeed = Clamped<int16_t>(speed == 0 ? 1 : speed);

        for (size_t i = 0; i < list.size(); ++i) {
            const RTZWpInfo& wp = list[i];
            core::WP_typ& slot = route->waypoints[i];
            slot.lon = ce::geo::deg2nrm(wp.lon);
            slot.lat = ce::geo::deg2nrm(wp.lat);
            // A value equal to the default is not written, and the field keeps what a fresh record
            // holds. The same goes for xtd and legSpeed below.
            if (wp.radius != route->defaultRadius) slot.turnRadius = Clamped<uint16_t>(wp.radius);
            slot.stayMinutes = Clamped<int16_t>(wp.manualStay > 0 ? wp.manualStay : wp.calculatedStay);
            // No route-check findings on an imported leg until the route is checked: a set
            // bit would show the leg in the danger colour.
            slot.checkBits = 0;
            slot.remarks = RemarksOf(wp);
            if (!slot.remarks.empty()) slot.remarks = DecodeRTZText(slot.remarks);
            // No waypoint stands before the first one to hold the leg arriving at it, so its
            // width, speed and geometry are not stored, though they did count in the search for
            // the defaults.
            if (i == 0) continue;
            core::WP_typ& previous = route->waypoints[i - 1];
            if (int32_t x = std::min(wp.starboardXTD, wp.portsideXTD); x != route->defaultXtd)
                previous.xtd = Clamped<uint16_t>(x);
            if (int32_t s = LegSpeedOf(wp); s != route->defaultSpeed) previous.legSpeed = Clamped<uint16_t>(s);
            double distanceNm = 0;
            // The distance is taken from the stored positions; the previous one was written in the
            // last pass of this loop, the current one a few lines above.
            ce::geo::RL_InvPosComputation(ce::GeoPoint{previous.lon, previous.lat}, ce::GeoPoint{slot.lon, slot.lat},
                                          &distanceNm, nullptr);
            previous.legGeometry = wp.orthodrome == 1 && distanceNm >= kGreatCircleMinimumNm ? 1 : 0;
        }
        route->count = static_cast<int32_t>(list.size());
        return true;
    } catch (const std::exception& e) {
        // The exact cause goes to the log, while the caller gets a general message.
        win::LogError(kOp, e.what());
        Fail(kOp, "Exception occurred");
    } catch (...) {
        Fail(kOp, "Exception occurred");
    }
    return false;
}

}  // namespace korvan::routefiles
