/*
 * Keeps a folder of route files in step with the stored routes and exchanges the active routes
 * with the planning program by window messages. An export reads a route's header and points from
 * the store, turns them into a JSON document, checks it and writes it under a file name made from
 * the display name, which is also how files and routes are matched. Exports need the program and
 * the folder to be found first, and SendStatus needs a window remembered by FindNavStationWindow.
 * The text of a failure goes into lastError_, where the next failure overwrites it.
 */
#include "routeexchange/navstation/KinderManager.h"
#include "routeexchange/navstation/KinderManagerTexts.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <system_error>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "routeexchange/navstation/NavStationMessages.h"
#include "routeexchange/navstation/NavStationRouteConversion.h"
#include "routeexchange/navstation/NavStationRouteFile.h"

namespace korvan::routeexchange {

KinderManager* TheKinderManager = nullptr;

namespace {

// Bounds both the number a point may carry and the count of points read for one route.
constexpr uint16_t kLastWaypointNumber = 500;
// The value of a point's windDirection that makes its leg a great circle; other values are written
// as a rhumb line.
constexpr uint8_t kGreatCircleLeg = 1;
constexpr int64_t kMinScaleChange = 1000;
constexpr int64_t kMaxScaleChange = 500000;


// The waypoint's own text as the library shows it: a leading "Scale 1:<digits>" dropped with
// the blanks around the rest (a scale of 1000 to 500000 is kept in `scale`), line breaks
// written as ";".
std::string WaypointName(std::string text, int64_t& scale)
{
    scale = 0;
    // The prefix takes 8 characters and the smallest scale kept has 4 digits, so "Scale 1:1000"
    // (12) is examined while "Scale 1:999" (11) stays in the name as it is.
    if (text.size() > 11) {
        std::string head = text.substr(0, 8);
        for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (head == "scale 1:") {
            size_t at = 8;
            int64_t n = 0;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                // Digits stop being added once n is above the maximum, so a long run cannot
                // overflow, yet `at` still passes them all. "Scale 1:9999999999" stops at 999999,
                // which is out of range: no scale is kept, but the digits leave the name all the
                // same.
                if (n <= kMaxScaleChange) n = n * 10 + (text[at] - '0');
                ++at;
            }
            if (n >= kMinScaleChange && n <= kMaxScaleChange) scale = n;
            text.erase(0, at);
            const size_t first = text.find_first_not_of(' ');
            const size_t last = text.find_last_not_of(' ');
            // A text of nothing but blanks has no first character to cut from and becomes empty.
            text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        }
    }
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.replace(at, 2, ";");
    return text;
}

// The value of a tag ("{FR}Oslo\r\n" gives "Oslo") and where the text after its line starts;
// npos when the text does not hold the tag.
struct Tag {
    std::string value;
    size_t after = std::string::npos;
};

// Callers test `after`, not `value`, since a tag with nothing behind it is still found. In
// "{FR}Oslo\r\nBuoy" the value runs from 4 to 8 and `after` is 10, where "Buoy" starts; without a
// line break `after` is the text's size and nothing follows.
Tag FindTag(const std::string& text, std::string_view tag)
{
    const size_t at = text.find(tag);
    if (at == std::string::npos) return {};
    const size_t from = at + tag.size();
    const size_t eol = text.find_first_of("\r\n", from);
    const size_t crlf = text.find("\r\n", from);
    return {text.substr(from, eol == std::string::npos ? std::string::npos : eol - from),
            crlf == std::string::npos ? text.size() : crlf + 2};
}

// Only the file's extension is lowered, so kRouteFileExtension has to be lower case and start with
// the dot that extension() returns.
bool IsRouteFile(const std::filesystem::path& file)
{
    std::string ext = file.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == kRouteFileExtension;
}

}  // namespace

KinderManager::KinderManager(MainWindowForKinderManager& mainWindow, NavStationDesktop& desktop,
                             const NavStationFolders& folders)
    : mainWindow_(mainWindow), desktop_(desktop)
{
    Locate(folders);
}

// The members are cleared first so that each early return leaves the program or its library
// unknown. exePath keeps the path that was tried even when no file is there; navStationPresent is
// what tells whether the program is installed. The error_code overloads make an unreadable path
// count as absent instead of throwing.
void KinderManager::Locate(const NavStationFolders& folders)
{
    navStationPresent = false;
    exePath.clear();
    libraryFolder.clear();
    if (folders.programFiles.empty()) return;
    std::error_code ec;
    exePath = folders.programFiles / "NAVTOR" / "NAVSTATION" / "bin" / "navstation.exe";
    navStationPresent = std::filesystem::is_regular_file(exePath, ec);
    if (!navStationPresent || folders.commonAppData.empty()) return;
    const std::filesystem::path library = folders.commonAppData / "NAVTOR" / "NAVSTATION" / "routes_database";
    if (std::filesystem::is_directory(library, ec)) libraryFolder = library;
}

void KinderManager::SetLibraryFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    libraryFolder = !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
    // Must follow the change of folder: ExportAllRoutes deletes by the synced names, and names
    // belonging to the former folder could condemn files in the new one that were never in step.
    NoteSyncedFiles();
}

// The swap empties lastError_, so a text taken here is not reported a second time.
std::string KinderManager::TakeLastError()
{
    std::string text;
    text.swap(lastError_);
    return text;
}

// Returns false so that a caller can record the reason and leave in one statement.
bool KinderManager::Fail(const std::string& text)
{
    lastError_ = text;
    return false;
}

// The program is tested before the folder, so a machine without it gets that reason and not the
// missing library.
bool KinderManager::RequireLibrary()
{
    if (!navStationPresent) return Fail(kNotPresent);
    return RequireLibraryFolder();
}

// The folder is looked up on disk at each call because it can be removed or unmounted after it was
// found.
bool KinderManager::RequireLibraryFolder()
{
    std::error_code ec;
    if (libraryFolder.empty() || !std::filesystem::is_directory(libraryFolder, ec)) return Fail(kNoLibrary);
    return true;
}

// Asked for anew at each use and not kept here; the result may be null, which each caller has to
// test.
objects::TDbObj* KinderManager::Store() { return mainWindow_.OpenObjectStore(); }

// The values are matched to the members by position: speed, cross-track limit, turn radius. All
// three have the same type, so a swapped pair would go unnoticed.
RouteDefaultSettings KinderManager::Defaults() const
{
    return {core::SettingsBlock.wp_spd_std, core::SettingsBlock.wp_index_std, core::SettingsBlock.wp_turn_std};
}

// ---- The program's window ----

bool KinderManager::FindNavStationWindow()
{
    // Forgets the window of an earlier search, so a program closed since then is not addressed
    // through its old handle.
    windowFound = false;
    navStationWindow = 0;
    // Title and class name are read up to 254 characters, as the window search always did: a
    // mark further on does not count.
    constexpr size_t kReadChars = 254;
    for (const win::WindowInfo& w : desktop_.TopLevelWindows()) {
        const std::string_view title = std::string_view(w.title).substr(0, kReadChars);
        const std::string_view className = std::string_view(w.className).substr(0, kReadChars);
        if (!w.visible || title.find("NavStation") == std::string_view::npos ||
            className.find("navstation.exe") == std::string_view::npos)
            continue;
        windowFound = true;
        navStationWindow = w.hwnd;
    }
    return windowFound;
}

bool KinderManager::SwitchToNavStation()
{
    try {
        if (!navStationPresent) return Fail(kNotPresent);
        if (FindNavStationWindow()) {
            // Works on the window the search has just remembered. A status that cannot be sent
            // does not stop the program from being brought forward.
            SendStatus();
            if (!desktop_.ShowMaximized(navStationWindow)) return Fail("Failed to show running NavStation instance");
            if (!desktop_.BringToForeground(navStationWindow))
                return Fail("Failed to bring running NavStation instance to foreground");
            return true;
        }
        if (!desktop_.StartProgram(exePath)) return Fail("Failed to start NavStation");
        // The new process may have no window yet, so the status is left to CountDownStatus.
        statusCountdown = 1;
        return true;
    } catch (const std::exception& e) {
        win::LogError("KinderManager::SwitchToNavStation", e.what());
        return Fail("Exception occurred while switching to NavStation");
    }
}

// ---- Messages ----

void KinderManager::SendStatus()
{
    try {
        const win::HWND mainWindow = mainWindow_.MainWindowHandle();
        // With no window at either end there is nobody to tell, so this is not recorded as a
        // failure.
        if (!windowFound || navStationWindow == 0 || mainWindow == 0) return;
        std::vector<std::string> names;
        for (const core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute}) {
            std::string name;
            // The id tests come first so that a route without a stored counterpart is not looked
            // up. The list ends up with no, one or two names.
            if (route->routeId != 0 && route->routeId != core::kRouteIdSkipsBearingTest &&
                GetRouteDisplayName(route->routeId, name))
                names.push_back(name);
        }
        messageBuffer = ActiveRoutesMessage(names);
        if (messageBuffer.empty()) return;
        if (!desktop_.SendCopyData(navStationWindow, mainWindow, kNavStationCopyDataId, messageBuffer))
            win::Trace("KinderManager::SendStatus", "the route planning program did not take the active routes");
    } catch (const std::exception& e) {
        win::LogError("KinderManager::SendStatus", e.what());
    }
}

void KinderManager::CountDownStatus()
{
    // The search comes before the decrement, so ticks without a window do not use up the count.
    // From 1, the first tick that finds the window reaches 0 and sends; later ticks leave at the
    // first test without listing windows.
    if (statusCountdown <= 0 || !FindNavStationWindow()) return;
    if (--statusCountdown == 0) SendStatus();
}

void KinderManager::ReceiveMessage(const win::CopyData& data)
{
    try {
        ReceivedActiveRoutes received = ReadActiveRoutesMessage(data.dwData, data.bytes);
        if (received.ignored) return;
        std::string error = received.error;
        // A failed update replaces any error found while reading the message, as the later text is
        // the one shown.
        if (received.runUpdate && !UpdateRoutesFromLibrary(received.route1, received.route2)) error = TakeLastError();
        if (!error.empty()) {
            // TakeLastError has emptied the member, so the text is put back for GetLastError to
            // agree with the box.
            lastError_ = error;
            mainWindow_.ShowNavStationDataError(error);
        }
    } catch (const std::exception& e) {
        win::LogError("KinderManager::ReceiveMessage", e.what());
    }
}

// ---- Stored routes ----

std::string KinderManager::GetStoredRouteName(const objects::IdRecord& header)
{
    // The id in the display name keeps routes with the same stored name apart, and with them their
    // library files.
    return FormatRouteDisplayName(header.id, win::LoadFixedText(header.text, sizeof header.text));
}

// A store that is not open gives the same text as an unknown id, and `name` is left unchanged in
// both cases.
bool KinderManager::GetRouteDisplayName(int32_t id, std::string& name)
{
    objects::TDbObj* store = Store();
    objects::IdRecord header;
    if (store == nullptr || store->ReadHeader(objects::kKindRoute, id, header) != rec::kNoError)
        return Fail(kNoRoute);
    name = GetStoredRouteName(header);
    return true;
}

std::vector<StoredRouteName> KinderManager::StoredRoutes()
{
    std::vector<StoredRouteName> routes;
    objects::TDbObj* store = Store();
    if (store == nullptr) return routes;
    rec::RecordEngine& engine = store->Engine();
    objects::IdRecord header;
    // Seeking with the smallest possible id lands on the first route record; the walk then follows
    // the kind and id index until another kind appears, which gives the ascending order.
    for (rec::Status s = engine.ReadAtLeast(objects::KindIdIndex,
                                            objects::StoreKey::KindId(engine, objects::kKindRoute, INT32_MIN),
                                            rec::Bytes(header));
         s == rec::kNoError && header.kind == objects::kKindRoute;
         s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(header)))
        routes.push_back({header.id, win::LoadFixedText(header.text, sizeof header.text), GetStoredRouteName(header),
                          std::time_t(header.time)});
    return routes;
}

bool KinderManager::StoredRoutePoints(objects::TDbObj& store, int32_t id, std::vector<objects::PointRecord>& points)
{
    points.clear();
    rec::RecordEngine& engine = store.Engine();
    objects::PointRecord point;
    // The index runs by route and then by number, so this lands on the route's first point, or
    // past the route when it has none. That leaves an empty list and still counts as success;
    // RouteToJson turns it into a failure of its own.
    rec::Status s = engine.ReadAtLeast(objects::PointIndex, objects::StoreKey::Point(engine, id, 0), rec::Bytes(point));
    for (; s == rec::kNoError && point.id == id && points.size() < kLastWaypointNumber;
         s = engine.ReadNext(objects::PointIndex, rec::Bytes(point)))
        if (point.number <= kLastWaypointNumber) points.push_back(point);
    // The walk ends at another route's record, at the end of the index or after 500 waypoints.
    return s == rec::kNoError || s == rec::kNotFound;
}

// The first point does double duty: besides its own position it carries the route's tagged texts
// and its default speed, cross-track limit and radius, to which points without a value of their
// own fall back. `document` is assigned only after the whole route has been built, so a failed
// call leaves the caller's document unchanged.
bool KinderManager::RouteToJson(int32_t id, Json::Value& document, bool fullForm)
{
    objects::TDbObj* store = Store();
    if (store == nullptr) return Fail(kNoStore);
    std::string displayName;
    if (!GetRouteDisplayName(id, displayName)) return false;
    std::vector<objects::PointRecord> points;
    if (!StoredRoutePoints(*store, id, points)) return Fail("Could not find route data");
    if (points.empty()) return Fail("No waypoints found for route");
    const RouteDefaultSettings settings = Defaults();
    Json::Value routeObject(Json::objectValue);
    routeObject["route_name"] = displayName;
    if (fullForm) routeObject["route_id"] = id;
    // The points are added through this reference while routeObject gains further members, which
    // does not move the array. It must not be used after routeObject is appended to the document,
    // because append stores a copy.
    Json::Value& waypoints = routeObject["waypoints"] = Json::Value(Json::arrayValue);
    double defaultSpeedKn = 0, defaultXtdNm = 0, defaultRadiusNm = 0;
    for (const objects::PointRecord& point : points) {
        const bool first = waypoints.empty();
        std::string text;
        // Converted once, before the tags are cut out, so every text that reaches the JSON is
        // UTF-8; the tags are plain ASCII and still match.
        if (store->ReadText(id, point.number, text)) text = win::Cp1252ToUtf8(text);
        Json::Value w(Json::objectValue);
        std::string own = text;
        std::string image;
        if (first) {
            // The null member marks the image, which belongs to the waypoint and not to the route.
            // The order of the table counts: the last entry found in it decides where the
            // waypoint's own text begins, so a tag whose line stands further down in the text has
            // to come later here.
            const std::pair<const char*, const char*> tags[] = {{"{FR}", "text_from"}, {"{TO}", "text_to"},
                                                                {"{OW}", "text_owner"}, {"{TG}", "text_tags"},
                                                                {"{SW}", "seaware_id"}, {"{IM}", nullptr},
                                                                {"{PW}", "text_pwd"}};
            size_t after = std::string::npos;
            for (const auto& [tag, member] : tags) {
                const Tag found = FindTag(text, tag);
                if (found.after == std::string::npos) continue;
                after = found.after;
                if (member == nullptr) image = found.value;
                else if (fullForm) routeObject[member] = found.value;
            }
            if (after != std::string::npos) own = text.substr(std::min(after, text.size()));
            // In the first point `depth` holds the default radius, `mark` the default cross-track
            // limit (both in 0.01 NM) and `alarmValue` the default speed (0.1 kn). A depth of 50
            // gives 0.5 NM and an alarmValue of 125 gives 12.5 kn; with 0 the program's settings
            // apply. These must be set before the first waypoint is written, since it uses them
            // too.
            defaultRadiusNm = (point.depth > 0 ? point.depth : settings.turnRadius) / 100.0;
            defaultXtdNm = (point.mark != 0 ? point.mark : settings.crossTrackLimit) / 100.0;
            defaultSpeedKn = (point.alarmValue != 0 ? point.alarmValue : settings.speed) / 10.0;
            if (fullForm) {
                routeObject["std_radius_of_turn"] = defaultRadiusNm;
                routeObject["std_deviation"] = defaultXtdNm;
                routeObject["std_speed"] = defaultSpeedKn;
                routeObject["safety_depth"] = point.course;
            }
        } else if (const Tag found = FindTag(text, "{IM}"); found.after != std::string::npos) {
            image = found.value;
            own = text.substr(std::min(found.after, text.size()));
        }
        int64_t scale = 0;
        const std::string name = WaypointName(own, scale);
        w["latitude"] = LatitudeOfStored(point.lat);
        w["longitude"] = LongitudeOfStored(point.lon);
        // From here each member comes from a stored field whose name says something else:
        // windSpeed is the speed, depth the radius, speed the cross-track limit. Zero means the
        // point has no value of its own: with a default of 12.5 kn, windSpeed 84 gives 8.4 and
        // windSpeed 0 gives 12.5.
        w["rhumbline"] = point.windDirection != kGreatCircleLeg;
        w["planned_speed"] = point.windSpeed != 0 ? point.windSpeed / 10.0 : defaultSpeedKn;
        w["radius_of_turn"] = point.depth != 0 ? point.depth / 100.0 : defaultRadiusNm;
        // The store has one limit per point, so both sides get the same value.
        const double limit = point.speed != 0 ? point.speed / 100.0 : defaultXtdNm;
        w["starboard_deviation"] = limit;
        w["port_deviation"] = limit;
        w["name"] = name;
        if (fullForm) {
            if (!image.empty()) w["image"] = image;
            if (scale > 0) w["scale_change"] = Json::Int64(scale);
            w["stop_duration"] = point.temperature;
            // Only the low byte is given out: 0x0105 becomes 5.
            w["safety_flags"] = point.depthScale & 0xFF;
            // The first point is left out because its mark and alarmValue are the route's defaults
            // and would be read as an alarm.
            if (!first) {
                w["wp_alarm_type"] = point.mark;
                w["wp_alarm_value"] = point.alarmValue;
            }
        }
        waypoints.append(w);
    }
    // Has to run before routeObject is copied into the document, or the lines would be missing
    // there.
    if (fullForm) AddIndexLines(*store, id, waypoints);
    document = Json::Value(Json::objectValue);
    document["format_name"] = std::string(kRouteFormatName);
    document["format_version"] = kRouteFormatVersion;
    document["routes"] = Json::Value(Json::arrayValue);
    document["routes"].append(routeObject);
    return true;
}

// Index lines are records of their own kind, ordered by id and not by route, so the walk passes
// those of all routes and picks out the ones bound to this route.
void KinderManager::AddIndexLines(objects::TDbObj& store, int32_t id, Json::Value& waypoints)
{
    rec::RecordEngine& engine = store.Engine();
    objects::IdRecord line;
    for (rec::Status s = engine.ReadAtLeast(objects::KindIdIndex,
                                            objects::StoreKey::KindId(engine, objects::kKindIndexLine, INT32_MIN),
                                            rec::Bytes(line));
         s == rec::kNoError && line.kind == objects::kKindIndexLine;
         s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(line))) {
        // In these records `time` holds the route's id and `type` the waypoint's position counted
        // from 0, so type 2 belongs to the third waypoint. A negative position is ruled out before
        // the cast to the unsigned index, and one beyond the last waypoint is skipped.
        if (int32_t(line.time) != id || line.type < 0 || Json::ArrayIndex(line.type) >= waypoints.size()) continue;
        Json::Value l(Json::objectValue);
        l["start_latitude"] = LatitudeOfStored(line.lat1);
        l["start_longitude"] = LongitudeOfStored(line.lon1);
        l["stop_latitude"] = LatitudeOfStored(line.lat2);
        l["stop_longitude"] = LongitudeOfStored(line.lon2);
        // Here `length` is the bearing, passed on unscaled, and `count` the distance in
        // hundredths: 150 gives 1.5.
        l["bearing"] = line.length;
        l["distance"] = line.count / 100.0;
        Json::Value& wp = waypoints[Json::ArrayIndex(line.type)];
        // Reading a missing member adds a null one, so the array is made for the first line of a
        // waypoint and only added to afterwards.
        if (!wp["index_lines"].isArray()) wp["index_lines"] = Json::Value(Json::arrayValue);
        wp["index_lines"].append(l);
    }
}

bool KinderManager::GetStoredRouteBounds(int32_t id, ce::GeoPoint& southWest, ce::GeoPoint& northEast)
{
    objects::TDbObj* store = Store();
    if (store == nullptr) return false;
    std::vector<objects::PointRecord> points;
    if (!StoredRoutePoints(*store, id, points)) return false;  // the corners stay as they were
    // A route without points returns true with both corners at zero.
    southWest = northEast = {};
    for (size_t i = 0; i < points.size(); ++i) {
        // Stored positions count 600000 to the degree, so 6300000 is 10.5 degrees before it is
        // normalised.
        const ce::GeoPoint at{ce::geo::deg2nrm(points[i].lon / 600000.0), ce::geo::latDeg2nrm(points[i].lat / 600000.0)};
        // The first point sets both corners; starting from zero would stretch the rectangle to the
        // zero position.
        if (i == 0) {
            southWest = northEast = at;
            continue;
        }
        southWest = {std::min(southWest.lon, at.lon), std::min(southWest.lat, at.lat)};
        northEast = {std::max(northEast.lon, at.lon), std::max(northEast.lat, at.lat)};
    }
    return true;
}

// ---- Library ----

bool KinderManager::ExportRoute(int32_t id, std::time_t modified)
{
    try {
        if (!RequireLibrary()) return false;
        Json::Value document;
        if (!RouteToJson(id, document, false)) return false;
        std::string error;
        // Checked before a path is made or a file touched, so a document that does not pass leaves
        // the library as it was.
        if (!ValidateRouteDocument(document, error)) return Fail(error);
        std::filesystem::path file;
        // The route_name in the document is the display name, so this gives the same file name
        // that ExportAllRoutes looks for through GetRouteFilePath.
        if (!GetDocumentFilePath(document, true, file)) return false;
        // The file takes over the route's time, so the next comparison finds no difference and
        // does not write it again. Without a time the present one is used.
        if (!WriteRouteFile(document, file, modified > 0 ? modified : std::time(nullptr), error)) return Fail(error);
        return true;
    } catch (const std::exception& e) {
        win::LogError("KinderManager::ExportRoute", e.what());
        return Fail(kWriteException);
    }
}

bool KinderManager::GetRouteFilePath(int32_t id, std::string_view name, bool withFolder, std::filesystem::path& path)
{
    if (withFolder && !RequireLibrary()) return false;
    const std::filesystem::path file = MakeRouteFileName(FormatRouteDisplayName(id, name));
    path = withFolder ? libraryFolder / file : file;
    return true;
}

bool KinderManager::GetDocumentFilePath(const Json::Value& document, bool withFolder, std::filesystem::path& path)
{
    // Only the library folder is asked for: without it the path cannot be made.
    if (withFolder && !RequireLibraryFolder()) return false;
    // Must come first, because the route name is then read from routes[0] without a further test.
    if (std::string error; !ValidateRouteDocumentHead(document, error)) return Fail(error);
    const std::filesystem::path file = MakeRouteFileName(document["routes"][0]["route_name"].asString());
    path = withFolder ? libraryFolder / file : file;
    return true;
}

bool KinderManager::ListLibrary(std::map<std::string, std::time_t>& files)
{
    // A library that cannot be listed is not an empty one: nothing is done on a partial view.
    files.clear();
    std::error_code ec;
    // The error code covers both opening the folder and each step, so a failure midway is told
    // apart from reaching the end. The map may then hold some of the names, which is why the
    // callers have to stop on false.
    for (std::filesystem::directory_iterator it(libraryFolder, ec), end; !ec && it != end; it.increment(ec))
        if (IsRouteFile(it->path())) files[it->path().filename().string()] = RouteFileTime(it->path());
    if (ec) return Fail(std::string(kNoLibrary) + ": " + ec.message());
    return true;
}

// Runs in three steps: compare the routes with the listing, write what is missing or outdated,
// then delete. Each file that matches a route is taken out of `files`, so what remains there
// belongs to no stored route.
bool KinderManager::ExportAllRoutes()
{
    try {
        if (!RequireLibrary()) return false;
        std::map<std::string, std::time_t> files;
        if (!ListLibrary(files)) return false;
        std::vector<StoredRouteName> toWrite;
        for (const StoredRouteName& route : StoredRoutes()) {
            std::filesystem::path fileName;
            // The result can be ignored, as without the folder this call has no way to fail.
            GetRouteFilePath(route.id, route.name, false, fileName);
            const auto file = files.find(fileName.string());
            if (file == files.end()) {
                toWrite.push_back(route);
                continue;
            }
            // With the 5 second limit a route at 1005 and a file at 1000 are written again, while
            // 1004 is not. A file newer than its route gives a negative difference and is not
            // overwritten.
            if (route.modified - file->second >= kNewerBySeconds) toWrite.push_back(route);
            // Needed for files about to be rewritten as well, or they would count as having no
            // route.
            files.erase(file);
        }
        bool ok = true;
        // Goes on after a failure so that one bad route does not hold up the others; the text kept
        // is that of the last one that failed.
        for (const StoredRouteName& route : toWrite)
            if (!ExportRoute(route.id, route.modified)) {
                lastError_ = SaveFailedText(lastError_);
                ok = false;
            }
        if (!ok) return false;  // nothing is deleted in a pass that did not write everything
        // The store wins: a file of no stored route whose route was in step before is a route
        // deleted here. A file never in step (one the planning program made without telling
        // the program) is not the program's to delete.
        for (const auto& [name, time] : files) {
            if (syncedFiles_.count(name) == 0) continue;
            std::error_code ec;
            // A file that has vanished since the listing also counts as a failed delete, as remove
            // then returns false without an error.
            if (!std::filesystem::remove(libraryFolder / name, ec) || ec) {
                win::LogError("KinderManager::ExportAllRoutes", "cannot delete " + name + ": " + ec.message());
                lastError_ = "Failed to delete one or more routes from NavStation";
                ok = false;
            }
        }
        // Comes after the writes and deletions, so the next pass decides its deletions by the
        // library as this one left it.
        NoteSyncedFiles();
        return ok;
    } catch (const std::exception& e) {
        win::LogError("KinderManager::ExportAllRoutes", e.what());
        return Fail(kWriteException);
    }
}

}  // namespace korvan::routeexchange
