// Route record to RTZ document: the leg that begins at record waypoint i - 1 is written on RTZ
// waypoint i, and leg speeds and stays also go into one schedule.
#include <charconv>
#include <memory>
#include <vector>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "routefiles/RtzAcceptor.h"
#include "routefiles/RtzManager.h"
#include "routefiles/RtzText.h"
#include "platform/win/Trace.h"

namespace korvan::routefiles {

namespace {

// Fixed-point text with a decimal point whatever the locale.
std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// An element the factory could not make ends the conversion with its message.
struct NotCreated {
    const char* message;
};

template <typename T>
std::unique_ptr<T> Created(T* element, const char* message)
{
    if (!element) throw NotCreated{message};
    return std::unique_ptr<T>(element);
}

bool ContainsNoCase(std::string_view text, std::string_view what)
{
    if (what.size() > text.size()) return false;
    for (size_t i = 0; i + what.size() <= text.size(); ++i) {
        if (win::EqualsNoCase(text.substr(i, what.size()), what)) return true;
    }
    return false;
}

}  // namespace

bool RTZManager::RTYPtoRTZ(const core::R_typ* route, RtzDocument* holder)
{
    static constexpr std::string_view kOp = "RTYPtoRTZ";
    if (!route) return Fail(kOp, "Missing KORVAN route pointer"), false;
    if (route->count <= 1) return Fail(kOp, "Too few waypoints in KORVAN route"), false;
    ClearRTZ(holder);
    LastError.clear();
    try {
        RTZ::RTZFactory* const made = RTZ::RTZAcceptor().Factory();
        if (!made) return Fail(kOp, "Failed to create XML factory"), false;
        RTZ::RTZFactory& factory = *made;
        auto document = Created(factory.CreateRoute(), "Failed to create empty RTZ XML object");
        document->SetProlog("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
        document->SetXmlnsXsi(std::string(kXmlSchemaInstanceNamespace));
        document->SetXmlnsXsd(std::string(kXmlSchemaNamespace));
        document->SetXmlns(std::string(kRtz10Namespace));
        document->SetVersion("1.0");

        // routeName: "<number> <name> - <description>". A route outside the object store (from
        // the route library, drawn without the store, received) carries a marker in place of a
        // store number: it has no number.
        const int32_t number = route->routeId == core::kRouteIdSkipsBearingTest ? 0 : route->routeId;
        const std::string name = win::LoadFixedText(route->name, sizeof route->name);
        const std::string description = win::LoadFixedText(route->name2, sizeof route->name2);
        std::string routeName;
        if (ContainsNoCase(name, Format("id: %d", number)) || ContainsNoCase(name, Format("id# %d", number))) {
            routeName = number != 0 ? std::to_string(number) : "Unnamed route";
        } else {
            if (!name.empty() || !description.empty()) {
                routeName = number != 0 ? Format("%d %s", number, name.c_str()) : name;
                if (!description.empty()) routeName += " - " + description;
            }
            if (routeName.empty() && number != 0) routeName = std::to_string(number);
        }
        auto info = Created(factory.CreateRouteInfoType(), "could not create RTZ routeInfo");
        info->SetRouteName(EncodeRTZText(routeName));
        document->SetRouteInfo(std::move(info));

        auto waypoints = Created(factory.CreateWaypointsType(), "could not create waypointsType");
        if (route->defaultRadius != 0 || route->defaultXtd != 0 || route->defaultSpeed != 0) {
            auto def = Created(factory.CreateDefaultWaypointType(), "could not create defaultWaypointType");
            if (route->defaultRadius != 0) def->SetRadius(Fixed(route->defaultRadius / 100.0, 2));
            if (route->defaultXtd != 0 || route->defaultSpeed != 0) {
                auto leg = Created(factory.CreateLegType(), "could not create legType (def.wp)");
                if (route->defaultXtd != 0) {
                    leg->SetStarboardXTD(Fixed(route->defaultXtd / 100.0, 2));
                    leg->SetPortsideXTD(Fixed(route->defaultXtd / 100.0, 2));
                }
                if (route->defaultSpeed != 0) leg->SetSpeedMin(Fixed(route->defaultSpeed / 10.0, 1));
                def->SetLeg(std::move(leg));
            }
            waypoints->SetDefaultWaypoint(std::move(def));
        }

        // The exported waypoints: entries with leg geometry 2 and above are not route waypoints.
        std::vector<const core::WP_typ*> exported;
        const int32_t count = std::min(route->count, core::kRouteMaxWaypoints);
        for (int32_t i = 0; i < count; ++i) {
            if (route->waypoints[i].legGeometry < 2) exported.push_back(&route->waypoints[i]);
        }
        bool manualNeeded = false, calculatedNeeded = false;
        for (size_t k = 0; k < exported.size(); ++k) {
            const core::WP_typ& wp = *exported[k];
            auto element = Created(factory.CreateWaypointType(), "could not create waypointType");
            element->SetId(std::to_string(k + 1));
            if (k > 0 && wp.turnRadius != 0) element->SetRadius(Fixed(wp.turnRadius / 100.0, 2));
            auto position = Created(factory.CreateGM_PointType(), "could not create GM_PointType");
            position->SetLat(Fixed(ce::geo::nrm2deg(wp.lat), 7));
            position->SetLon(Fixed(ce::geo::nrm2deg(wp.lon), 7));
            element->SetPosition(std::move(position));
            auto leg = Created(factory.CreateLegType(), "could not create legType");
            if (k > 0) {
                const core::WP_typ& previous = *exported[k - 1];
                if (previous.xtd != 0) {
                    leg->SetStarboardXTD(Fixed(previous.xtd / 100.0, 2));
                    leg->SetPortsideXTD(Fixed(previous.xtd / 100.0, 2));
                }
                if (previous.legSpeed != 0) {
                    leg->SetSpeedMin(Fixed(previous.legSpeed / 10.0, 1));
                    leg->SetSpeedMax(Fixed(previous.legSpeed / 10.0, 1));
                    manualNeeded = true;
                } else {
                    calculatedNeeded = true;
                }
                if (previous.legGeometry == 1) leg->geometryType = RTZ::LegType::Orthodrome;
            }
            const bool routeTexts = !route->routeFrom.empty() || !route->routeTo.empty() ||
                                    !route->routeOwner.empty() || !route->routeTags.empty();
            if (!wp.remarks.empty() || (k == 0 && routeTexts)) {
                std::string text;
                if (k == 0) {
                    const std::pair<const char*, const std::string*> lines[] = {
                        {"Route from: ", &route->routeFrom},   {"Route to: ", &route->routeTo},
                        {"Route owner: ", &route->routeOwner}, {"Route tags: ", &route->routeTags},
                        {"Route password: ", &route->routePassword},
                    };
                    for (const auto& [key, value] : lines) {
                        if (!value->empty()) text += key + *value + "\r\n";
                    }
                }
                text += wp.remarks;
                if (!text.empty()) leg->SetLegInfo(EncodeRTZText(text));
            }
            element->SetLeg(std::move(leg));
            if (wp.stayMinutes != 0) manualNeeded = true;
            waypoints->AddWaypoint(std::move(element));
        }
        document->SetWaypoints(std::move(waypoints));

        if (manualNeeded || calculatedNeeded) {
            auto schedules = Created(factory.CreateSchedulesType(), "could not create schedulesType");
            auto schedule = Created(factory.CreateScheduleType(), "could not create scheduleType");
            schedule->SetId("1");
            if (manualNeeded) {
                auto manual = Created(factory.CreateManualType(), "could not create manualType");
                for (size_t k = 0; k < exported.size(); ++k) {
                    const core::WP_typ& wp = *exported[k];
                    const uint16_t speed = k > 0 ? exported[k - 1]->legSpeed : 0;
                    if (wp.stayMinutes == 0 && speed == 0) continue;
                    auto element = Created(factory.CreateScheduleElementType(), "could not create scheduleElementType");
                    element->SetWaypointId(std::to_string(k + 1));
                    if (wp.stayMinutes != 0) {
                        const int stay = wp.stayMinutes, d = stay / 1440, h = (stay - d * 1440) / 60, m = stay % 60;
                        element->SetStay(Format("%02d:%02d:%02d", d, h, m));
                    }
                    if (speed != 0) element->SetSpeed(Fixed(speed / 10.0, 1));
                    manual->AddScheduleElement(std::move(element));
                }
                schedule->SetManual(std::move(manual));
            }
            if (calculatedNeeded) {
                auto calculated = Created(factory.CreateCalculatedType(), "could not create calculatedType");
                for (size_t k = 1; k < exported.size(); ++k) {
                    if (exported[k - 1]->legSpeed != 0) continue;
                    auto element = Created(factory.CreateScheduleElementType(), "could not create scheduleElementType");
                    element->SetWaypointId(std::to_string(k + 1));
                    element->SetSpeed(Fixed(route->defaultSpeed / 10.0, 1));
                    calculated->AddScheduleElement(std::move(element));
                }
                schedule->SetCalculated(std::move(calculated));
            }
            schedules->AddSchedule(std::move(schedule));
            document->SetSchedules(std::move(schedules));
        }
        Slot(holder) = std::move(document);
        return true;
    } catch (const NotCreated& failure) {
        Fail(kOp, failure.message);
    } catch (const std::exception& e) {
        win::LogError(kOp, e.what());
        Fail(kOp, "Exception occurred");
    } catch (...) {
        Fail(kOp, "Exception occurred");
    }
    ClearRTZ(holder);
    return false;
}

}  // namespace korvan::routefiles
