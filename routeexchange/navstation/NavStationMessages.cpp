/*
 * Builds and reads the JSON text by which the two programs tell each other their active routes.
 * The writer puts the names in an array where position carries the meaning, route 1 before route
 * 2. The reader is a chain of checks: a failure up to the format version ends it with no update,
 * while a later one leaves its error text beside whatever names could be read.
 */
#include "routeexchange/navstation/NavStationMessages.h"

#include <json/writer.h>

#include "routeexchange/navstation/RouteJson.h"

namespace korvan::routeexchange {

std::string ActiveRoutesMessage(const std::vector<std::string>& names)
{
    Json::Value document(Json::objectValue);
    document["format_name"] = std::string(kComFormatName);
    document["format_version"] = 1.0;
    Json::Value& active = document["route_planning"]["active_routes"] = Json::Value(Json::arrayValue);
    for (const std::string& name : names) active.append(name);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string text = Json::writeString(builder, document);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

ReceivedActiveRoutes ReadActiveRoutesMessage(std::uint64_t dwData, std::string_view bytes)
{
    ReceivedActiveRoutes out;
    if (dwData != kNavStationCopyDataId || bytes.empty()) {
        out.ignored = true;
        return out;
    }
    Json::Value root;
    if (!ParseRouteJson(bytes, root)) {
        out.error = "Navstation copydata invalid format";
        return out;
    }
    // A member of something that is not an object reads as missing, so a document of the wrong
    // shape gets the text of the first check it fails rather than being dropped unanswered.
    const Json::Value none;
    // Returns a reference, either into the document or to `none`, so both have to outlive the
    // references taken below.
    auto member = [&none](const Json::Value& object, const char* name) -> const Json::Value& {
        return object.isObject() && object.isMember(name) ? object[name] : none;
    };
    const Json::Value& format = member(root, "format_name");
    if (!format.isString() || format.asString() != kComFormatName) {
        out.error = "Unknown or missing com format name";
        return out;
    }
    const Json::Value& version = member(root, "format_version");
    // An integer 1 passes as well as 1.0; the boolean test keeps a JSON true from counting as
    // version 1.
    if (!version.isNumeric() || version.isBool() || version.asDouble() != 1.0) {
        out.error = "Unknown or missing com format version";
        return out;
    }
    out.runUpdate = true;
    const Json::Value& planning = member(root, "route_planning");
    if (!planning.isObject()) out.error = "Illegal or missing route planning section";
    const Json::Value& active = member(planning, "active_routes");
    if (!active.isArray()) {
        out.error = "Illegal or missing active routes section";
        return out;
    }
    // The two entries are judged separately: [7, "B"] sets the error for route 1 and still yields
    // route2 = "B".
    if (active.size() >= 1) {
        if (active[0].isString()) out.route1 = active[0].asString();
        else out.error = "Illegal active routes 1 value";
    }
    if (active.size() >= 2) {
        if (active[1].isString()) out.route2 = active[1].asString();
        else out.error = "Illegal active routes 2 value";
    }
    return out;
}

}  // namespace korvan::routeexchange
