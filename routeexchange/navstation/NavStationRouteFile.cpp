/*
 * Checks, names, reads and writes the route planning program's JSON route documents. Validation is
 * table driven: a table pairs a member name with a test and an error text, and the full check runs
 * the head check first, since it then indexes the route list unguarded. Display names and file
 * names are plain text transformations without file access. Reading parses but does not validate,
 * so a caller has to run the checks itself before relying on the members. Writing replaces the
 * file first and sets its time afterwards.
 */
#include "routeexchange/navstation/NavStationRouteFile.h"

#include <json/writer.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "routeexchange/navstation/RouteJson.h"

namespace korvan::routeexchange {

namespace {

// Tests the stored type exactly, because jsoncpp would also turn null and booleans into a double;
// strings, arrays and objects make asDouble throw, and this test keeps them away from it.
bool IsNumber(const Json::Value& v)
{
    return v.type() == Json::intValue || v.type() == Json::uintValue || v.type() == Json::realValue;
}
bool IsNumberIn(const Json::Value& v, double low, double high)
{
    return IsNumber(v) && v.asDouble() >= low && v.asDouble() <= high;
}
// Optional members pass when absent as well as when written as null, since Member gives a null
// value for both.
bool IsNumberOrNull(const Json::Value& v) { return v.isNull() || IsNumber(v); }
bool IsStringOrNull(const Json::Value& v) { return v.isNull() || v.isString(); }
bool IsBoolOrNull(const Json::Value& v) { return v.isNull() || v.isBool(); }

// A member of an object; null when absent.
const Json::Value& Member(const Json::Value& object, const char* name)
{
    // Static because a reference to it is returned; a found member is a reference into the
    // document and lasts no longer than that.
    static const Json::Value none;
    const Json::Value* found = object.isObject() ? object.find(name, name + std::char_traits<char>::length(name)) : nullptr;
    return found != nullptr ? *found : none;
}

struct MemberCheck {
    const char* member;
    bool (*passes)(const Json::Value&);
    const char* error;
};

// Both ends count, so 90 passes and 90.1 fails; a missing coordinate arrives as null and fails
// too, which makes it mandatory.
bool Latitude(const Json::Value& v) { return IsNumberIn(v, -90, 90); }
bool Longitude(const Json::Value& v) { return IsNumberIn(v, -180, 180); }

// The order decides which text is reported: a waypoint with both a bad latitude and a bad name
// gives the latitude text.
constexpr std::array kWaypointChecks{
    MemberCheck{"latitude", Latitude, "Missing or illegal waypoint latitude value"},
    MemberCheck{"longitude", Longitude, "Missing or illegal waypoint longitude value"},
    MemberCheck{"name", IsStringOrNull, "Illegal waypoint name value"},
    MemberCheck{"rhumbline", IsBoolOrNull, "Illegal waypoint rhumbline value"},
    MemberCheck{"planned_speed", IsNumberOrNull, "Illegal waypoint speed value"},
    MemberCheck{"radius_of_turn", IsNumberOrNull, "Illegal waypoint turn radius value"},
    MemberCheck{"starboard_deviation", IsNumberOrNull, "Illegal waypoint starboard deviation value"},
    MemberCheck{"port_deviation", IsNumberOrNull, "Illegal waypoint port deviation value"},
};

constexpr std::array kEventMarkChecks{
    MemberCheck{"latitude", Latitude, "Missing or illegal event mark latitude value"},
    MemberCheck{"longitude", Longitude, "Missing or illegal event mark longitude value"},
    MemberCheck{"description", IsStringOrNull, "Illegal event mark description value"},
    MemberCheck{"distance", IsNumberOrNull, "Illegal event mark distance value"},
    MemberCheck{"time", IsNumberOrNull, "Illegal event mark time value"},
};

// Every element of `list` must be an object passing `checks`.
template <size_t N>
bool ElementsPass(const Json::Value& list, const std::array<MemberCheck, N>& checks, std::string& error)
{
    for (const Json::Value& element : list) {
        // Leaves `error` as the caller cleared it, so this failure is told by the false result
        // alone.
        if (!element.isObject()) return false;
        for (const MemberCheck& check : checks)
            if (!check.passes(Member(element, check.member))) {
                error = check.error;
                return false;
            }
    }
    return true;
}

bool Fail(std::string& error, const char* text)
{
    error = text;
    return false;
}

}  // namespace

bool ValidateRouteDocumentHead(const Json::Value& document, std::string& error)
{
    error.clear();
    if (!document.isObject()) return false;
    const Json::Value& format = Member(document, "format_name");
    if (!format.isString() || format.asString() != kRouteFormatName)
        return Fail(error, "Unknown or missing route format name");
    const Json::Value& version = Member(document, "format_version");
    if (!IsNumber(version) || version.asDouble() != kRouteFormatVersion)
        return Fail(error, "Unknown or missing route format version");
    const Json::Value& routes = Member(document, "routes");
    if (!routes.isArray() || routes.empty()) return Fail(error, "Empty or missing routes list");
    const Json::Value& route = routes[0];
    if (!route.isObject()) return false;
    const Json::Value& name = Member(route, "route_name");
    if (!name.isString() || name.asString().empty()) return Fail(error, "Empty or missing route name");
    return true;
}

bool ValidateRouteDocument(const Json::Value& document, std::string& error)
{
    if (!ValidateRouteDocumentHead(document, error)) return false;
    const Json::Value& route = Member(document, "routes")[0];
    const Json::Value& waypoints = Member(route, "waypoints");
    if (!waypoints.isArray() || waypoints.empty()) return Fail(error, "Empty or missing waypoints list");
    if (!ElementsPass(waypoints, kWaypointChecks, error)) return false;
    const Json::Value& marks = Member(route, "event marks");
    // Event marks are optional: a missing member, or one that is not an array, passes unchecked.
    return !marks.isArray() || ElementsPass(marks, kEventMarkChecks, error);
}

std::string FormatRouteDisplayName(int32_t id, std::string_view name)
{
    const std::string idText = "(" + std::to_string(id) + ")";
    return name.empty() ? idText : std::string(name) + " " + idText;
}

std::string StripRouteId(std::string_view displayName)
{
    const size_t close = displayName.rfind(')');
    if (close == std::string_view::npos) return std::string(displayName);
    const size_t open = displayName.rfind('(', close);
    if (open == std::string_view::npos) return std::string(displayName);
    // For "Oslo (12)" open is 5 and close is 8, so the inner text is the 2 characters from 6,
    // "12", and the result is "Oslo".
    const std::string_view inner = displayName.substr(open + 1, close - open - 1);
    long number = -1;
    const auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), number);
    // The whole inner text has to be a number, so "Oslo (old)" and "Oslo (12a)" come back
    // unchanged, as does an id of -1, the value that stands for no number.
    if (ec != std::errc{} || end != inner.data() + inner.size() || number == -1) return std::string(displayName);
    std::string_view head = displayName.substr(0, open);
    while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    return std::string(head);
}

std::string MakeRouteFileName(std::string_view displayName)
{
    std::string name = win::Utf8ToCp1252(displayName);
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        // "Oslo (12)" becomes "Oslo__12_.route". A slash (47) and a dot (46) lie outside the kept
        // ranges, and the backslash (92) is taken out of 65 to 122 by hand.
        const bool kept = (code >= '0' && code <= '9') || code == '-' || (code >= 65 && code <= 122 && code != '\\');
        if (!kept) c = '_';
    }
    return name + std::string(kRouteFileExtension);
}

bool ReadRouteFile(const std::filesystem::path& file, Json::Value& document, std::string& error)
{
    // Emptied at once, so the early failures do not leave an earlier document with the caller.
    document = Json::Value();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Fail(error, "Navstation route file not found");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "Failed to open Navstation route file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Fail(error, "Failed to open Navstation route file");
    if (!ParseRouteJson(text, document)) return Fail(error, "Navstation route file invalid format");
    return true;
}

std::string RouteFileText(const Json::Value& document)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    return Json::writeString(builder, document) + "\n";
}

bool WriteRouteFile(const Json::Value& document, const std::filesystem::path& file, std::time_t modified,
                    std::string& error)
{
    const win::WriteResult written = win::AtomicWriteFile(file, RouteFileText(document));
    if (!written) return Fail(error, ("Failed to write route file: " + written.error).c_str());
    // The file takes the time as a file date holds it: whole seconds rounded down to an even one.
    const std::time_t fileDate = modified - ((modified % 2) + 2) % 2;
    // Access and modification time get the same value: 7 becomes 6, and -3 becomes -4 because the
    // added 2 keeps the remainder from being negative.
    const timespec times[2] = {{fileDate, 0}, {fileDate, 0}};
    // Done after the replacement, which gives the file a new time; a failure here returns false
    // with the new content already in place.
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
        return Fail(error, ("Failed to set the time of route file " + file.string()).c_str());
    return true;
}

std::time_t RouteFileTime(const std::filesystem::path& file)
{
    struct stat st{};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mtime : 0;
}

}  // namespace korvan::routeexchange
