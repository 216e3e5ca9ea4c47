// The program's own rules on a held RTZ document: the prolog, the route version, the main
// elements, the number of waypoints, unique waypoint ids and the forms and ranges of values.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "routefiles/RtzManager.h"
#include "routefiles/RtzText.h"
#include "routefiles/RtzValueKinds.h"

namespace korvan::routefiles {

namespace {

using Check = std::function<bool(std::string_view)>;

// These wrappers give every check the same signature, with any limits built in, so that the rule
// tables can hold them as plain function pointers.
bool UnsignedInt(std::string_view t) { return IsUnsignedInteger(t); }
bool SignedInt(std::string_view t) { return IsSignedInteger(t); }
bool UnsignedDec(std::string_view t) { return IsUnsignedDecimal(t); }
bool SignedDec(std::string_view t) { return IsSignedDecimal(t); }
// The upper limit is excluded: "9.99" passes and "10" does not.
bool Radius(std::string_view t) { return IsInRange(t, 0, 10, false); }
// A full circle must be written as 0: "359.9" passes, "360" does not.
bool Course(std::string_view t) { return IsInRange(t, 0, 360, false); }
bool DateTime(std::string_view t) { return IsRtzDateTime(t); }
bool Window(std::string_view t) { return IsWindowTime(t); }
bool Stay(std::string_view t) { return IsStayTime(t); }

// Ties one attribute to the check for its value. The index counts in the order of the element's
// Spec().attributes, which AttrName also uses for messages, so a change in that order means a
// change in the tables. A plain function pointer, unlike std::function, lets the tables be
// constexpr.
struct ValueRule {
    size_t attribute;  // index into the element's attributes
    bool (*valid)(std::string_view);
};

// routeInfo: routeAuthor, routeStatus, vesselName, vesselVoyage and optimizationMethod are free.
constexpr ValueRule kRouteInfoRules[] = {
    {3, DateTime}, {4, DateTime}, {6, UnsignedInt}, {7, UnsignedInt}, {9, UnsignedInt},
    {10, UnsignedInt}, {11, UnsignedDec}, {13, UnsignedInt}, {14, UnsignedDec}, {15, SignedDec},
    {16, UnsignedDec}, {17, UnsignedDec}, {18, UnsignedDec},
};
// routeChangesHistory: a number in RTZ 1.0, free text from RTZ 1.1 on.
constexpr size_t kRouteChangesHistory = 19;
// leg: geometryType is an enumeration, the four texts are free.
constexpr ValueRule kLegRules[] = {
    {0, Radius}, {1, Radius}, {2, UnsignedDec}, {3, UnsignedDec}, {5, UnsignedDec}, {6, UnsignedDec},
    {7, UnsignedDec}, {8, UnsignedDec}, {9, UnsignedDec}, {10, UnsignedDec}, {11, UnsignedDec},
};
// sheduleElement, in check order; the note is free.
constexpr ValueRule kScheduleElementRules[] = {
    {1, DateTime}, {2, Window}, {3, Window}, {4, DateTime}, {5, Window}, {6, Window}, {7, Stay},
    {8, UnsignedDec}, {9, SignedDec}, {10, UnsignedDec}, {11, Course}, {12, UnsignedDec},
    {13, Course}, {14, UnsignedDec}, {15, UnsignedDec}, {16, UnsignedDec}, {17, UnsignedInt},
    {18, SignedInt}, {19, SignedDec}, {20, SignedDec}, {21, SignedDec},
};

// The first rule the element breaks: its attribute index, or -1.
template <size_t N>
int FirstBroken(const RTZ::Element& element, const ValueRule (&rules)[N])
{
    // Rules run in table order, so with two bad values the one listed first is reported. An absent
    // attribute breaks no rule; elements that must be present are tested by the caller.
    for (const ValueRule& rule : rules) {
        const auto& value = element.Attr(rule.attribute);
        if (value && !rule.valid(*value)) return static_cast<int>(rule.attribute);
    }
    return -1;
}

// The index must come from a broken rule; -1 would turn into a huge index in the cast, so callers
// test for broken >= 0 first.
std::string AttrName(const RTZ::Element& element, int index)
{
    return std::string(element.Spec().attributes[static_cast<size_t>(index)].name);
}

bool DeclaresVersion10(std::string_view prolog)
{
    std::string lower(prolog);
    // Works on a lower-case copy, so the letter case of the prolog does not matter. Taking each
    // character as unsigned char keeps the argument in the range std::tolower accepts.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("version=\"1.0\"") != std::string::npos;
}

// Gives the %s of a message a pointer even when the value is absent. The pointer belongs to the
// text passed in and must not outlive it.
const char* C(const std::optional<std::string>& text) { return text ? text->c_str() : ""; }

// The minor number of a version text "1.2" (0 when there is none).
int MinorVersion(const std::string& version)
{
    const size_t point = version.find('.');
    int minor = 0;
    // Reads digits up to the first other character: "1.2" gives 2, "1.10" gives 10 and "1.2.3"
    // gives 2. Without a point, point + 1 wraps to 0, so the npos test is what keeps the loop from
    // running. The cap of 1000 in each step stops a long row of digits from overflowing the int.
    for (size_t i = point + 1; point != std::string::npos && i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i)
        minor = std::min(minor * 10 + (version[i] - '0'), 1000);
    return minor;
}

}  // namespace

// Wraps Validate so that no exception reaches the caller. On success the last error is emptied; on
// failure it holds the message of the check that failed.
bool RTZManager::ValidateRTZ(RtzDocument* holder)
{
    try {
        if (Validate(Slot(holder).get())) {
            LastError.clear();
            return true;
        }
    } catch (...) {
        Fail("ValidateRTZ", "Exception occurred");
    }
    return false;
}

// Checks run from the prolog down to the schedules, and up to the schedules the first failure ends
// the work. The order matters: each element is tested for presence before its values are read, and
// the version is settled before the checks that depend on its minor number.
bool RTZManager::Validate(const RTZ::route* document)
{
    // Returns false so that a check can report and leave in one statement. The schedule lists
    // below ignore that result and count on the stored message.
    const auto fail = [this](const std::string& text) {
        Fail("ValidateRTZ", text);
        return false;
    };
    if (!document) return fail("No RTZ data loaded");
    if (!document->GetProlog()) return fail("XML declaration missing");
    if (!DeclaresVersion10(*document->GetProlog()))
        return fail("XML declaration does not specify version=\"1.0\"");
    const auto& version = document->GetVersion();
    if (!version) return fail("<route> version missing");
    const size_t point = version->find('.');
    if (point == std::string::npos) return fail(Format("<route> unrecognized version '%s'", version->c_str()));
    // A version that starts with a point, such as ".5", yields "." and is refused like any other
    // major version. The comparison is made on text, so "01.0" is refused too.
    const std::string major = point == 0 ? "." : version->substr(0, point);
    if (major != "1") return fail(Format("<route> unrecognized major version '%s'", version->c_str()));

    const RTZ::RouteInfoType* info = document->GetRouteInfo();
    if (!info) return fail("<routeInfo> missing");
    if (!info->GetRouteName()) return fail("<routeInfo> routeName missing");
    if (int broken = FirstBroken(*info, kRouteInfoRules); broken >= 0)
        return fail(Format("<routeInfo> invalid %s '%s'", AttrName(*info, broken).c_str(), C(info->Attr(broken))));
    if (const auto& history = info->Attr(kRouteChangesHistory);
        history && MinorVersion(*version) == 0 && !IsUnsignedDecimal(*history))
        return fail(Format("<routeInfo> invalid routeChangesHistory '%s'", history->c_str()));

    const RTZ::WaypointsType* waypoints = document->GetWaypoints();
    if (!waypoints) return fail("<waypoints> missing");
    // The default waypoint is optional, but its values are inherited by the waypoints in
    // RTZtoRTYP, so they meet the same radius and leg rules.
    if (const RTZ::DefaultWaypointType* def = waypoints->GetDefaultWaypoint()) {
        if (def->GetRadius() && !Radius(*def->GetRadius()))
            return fail(Format("<defaultWaypoint> invalid radius '%s'", def->GetRadius()->c_str()));
        if (const RTZ::LegType* leg = def->GetLeg()) {
            if (int broken = FirstBroken(*leg, kLegRules); broken >= 0)
                return fail(Format("<defaultWaypoint> <leg> invalid %s '%s'", AttrName(*leg, broken).c_str(),
                                   C(leg->Attr(broken))));
            if (leg->GetExtensions() && MinorVersion(*version) < 2)
                return fail("<defaultWaypoint> <leg> holds extensions, which need RTZ version 1.2");
        }
    }
    if (waypoints->GetWaypointCount() < 2) return fail("<waypoints> too few <waypoint> entries");

    std::set<std::string> ids;
    // n counts from 1 for the messages, while GetWaypoint counts from 0.
    for (int n = 1; n <= waypoints->GetWaypointCount(); ++n) {
        const RTZ::WaypointType* wp = waypoints->GetWaypoint(n - 1);
        if (!wp) return fail(Format("<waypoints> error reading waypoint %d", n));
        if (!wp->GetId()) return fail(Format("<waypoint> %d id missing", n));
        // Points into the document's own text and is valid as long as the document is unchanged.
        // Messages name the waypoint by its number until the id has proved to be valid, and mostly
        // by the id after that.
        const char* id = wp->GetId()->c_str();
        if (!IsUnsignedInteger(*wp->GetId())) return fail(Format("<waypoint> %d invalid id '%s'", n, id));
        if (wp->GetRevision() && !IsUnsignedInteger(*wp->GetRevision()))
            return fail(Format("<waypoint> id %s invalid revision '%s'", id, wp->GetRevision()->c_str()));
        if (wp->GetRadius() && !Radius(*wp->GetRadius()))
            return fail(Format("<waypoint> id %s invalid radius '%s'", id, wp->GetRadius()->c_str()));
        const RTZ::GM_PointType* position = wp->GetPosition();
        if (!position) return fail(Format("<waypoint> id %s missing position", id));
        if (!position->GetLat()) return fail(Format("<waypoint> id %s position missing lat", id));
        // Both poles are allowed, so "90" and "-90" pass.
        if (!IsInRange(*position->GetLat(), -90, 90, true))
            return fail(Format("<waypoint> id %s invalid lat '%s'", id, position->GetLat()->c_str()));
        if (!position->GetLon()) return fail(Format("<waypoint> id %s position missing lon", id));
        // The upper limit is excluded here: the 180 degree meridian must be written as "-180", and
        // "180" is refused.
        if (!IsInRange(*position->GetLon(), -180, 180, false))
            return fail(Format("<waypoint> id %s invalid lon '%s'", id, position->GetLon()->c_str()));
        if (const RTZ::LegType* leg = wp->GetLeg()) {
            if (int broken = FirstBroken(*leg, kLegRules); broken >= 0)
                return fail(Format("<waypoint> id %s <leg> invalid %s '%s'", id, AttrName(*leg, broken).c_str(),
                                   C(leg->Attr(broken))));
            if (leg->GetExtensions() && MinorVersion(*version) < 2)
                return fail(Format("<waypoint> id %s <leg> holds extensions, which need RTZ version 1.2", id));
        }
        // Schedules name waypoints by id, so an id must name one waypoint only.
        if (!ids.insert(*wp->GetId()).second)
            return fail(Format("<waypoint> %d id '%s' used by an earlier waypoint", n, id));
    }

    const RTZ::SchedulesType* schedules = document->GetSchedules();
    // The result of the schedule checks is read from LastError alone, so a message left by an
    // earlier call would make a good document fail if it were not emptied here.
    LastError.clear();
    for (int n = 1; schedules && n <= schedules->GetScheduleCount(); ++n) {
        const RTZ::ScheduleType* schedule = schedules->GetSchedule(n - 1);
        if (!schedule) return fail(Format("<schedules> error reading schedule %d", n));
        if (!schedule->GetId()) return fail(Format("<schedule> %d missing id", n));
        const char* id = schedule->GetId()->c_str();
        if (!IsUnsignedInteger(*schedule->GetId())) return fail(Format("<schedule> %d invalid id '%s'", n, id));
        // A manual list may be absent but not empty; a calculated list may be either.
        if (schedule->GetManual() && schedule->GetManual()->GetScheduleElementCount() == 0)
            return fail(Format("<schedule> id %s <manual> missing sheduleElement", id));
        // A failure inside one list ends that list only; the last message found is reported.
        const auto checkList = [&](const auto* list, const char* kind) {
            // A null list passes, since the loop then does not run.
            for (int m = 1; list && m <= list->GetScheduleElementCount(); ++m) {
                const RTZ::ScheduleElementType* element = list->GetScheduleElement(m - 1);
                if (!element->GetWaypointId()) {
                    fail(Format("<schedule> id %s <%s> sheduleElement %d missing waypointId", id, kind, m));
                    return;
                }
                const char* wpId = element->GetWaypointId()->c_str();
                if (!IsUnsignedInteger(*element->GetWaypointId())) {
                    fail(Format("<schedule> id %s <%s> sheduleElement %d invalid waypointId '%s'", id, kind, m, wpId));
                    return;
                }
                // Runs after the waypointId tests, so the message can name the element by that id.
                if (int broken = FirstBroken(*element, kScheduleElementRules); broken >= 0) {
                    fail(Format("<schedule> id %s <%s> sheduleElement id %s invalid %s '%s'", id, kind, wpId,
                                AttrName(*element, broken).c_str(), C(element->Attr(broken))));
                    return;
                }
            }
        };
        // The calculated list is checked even when the manual one has failed, and its message then
        // replaces the earlier one. The failures above this point, such as a missing schedule id,
        // end the whole validation at once.
        checkList(schedule->GetManual(), "manual");
        checkList(schedule->GetCalculated(), "calculated");
    }
    // Any message stored by a list in any schedule makes the document invalid.
    return LastError.empty();
}

}  // namespace korvan::routefiles
