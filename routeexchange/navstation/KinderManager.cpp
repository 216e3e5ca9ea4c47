#include "routeexchange/navstation/KinderManager.h"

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
#include "routeexchange/navstation/NavStationRouteFile.h"

namespace korvan::routeexchange {

KinderManager* TheKinderManager = nullptr;

namespace {

constexpr const char* kNotPresent = "NavStation is not present on the system";
constexpr const char* kNoLibrary = "Cannot find the NavStation route library";
constexpr const char* kNoRoute = "Could not find the specified route";
constexpr const char* kSaveFailed = "Failed to save one or more routes from NavStation.\nReason: %s";
constexpr const char* kWriteException = "Exception occurred while writing route file";
constexpr std::time_t kNewerBySeconds = 5;
constexpr uint16_t kLastWaypointNumber = 500;
constexpr uint8_t kGreatCircleLeg = 1;

std::string SaveFailedText(const std::string& reason)
{
    std::string text = kSaveFailed;
    return text.replace(text.find("%s"), 2, reason);
}

// The waypoint's own text as the library shows it: a leading "Scale 1:<digits>" dropped with
// the blanks around the rest, line breaks written as ";".
std::string WaypointName(std::string text)
{
    if (text.size() > 11) {
        std::string head = text.substr(0, 8);
        for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (head == "scale 1:") {
            size_t at = 8;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
            text.erase(0, at);
            const size_t first = text.find_first_not_of(' ');
            const size_t last = text.find_last_not_of(' ');
            text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        }
    }
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.replace(at, 2, ";");
    return text;
}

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

void KinderManager::Locate(const NavStationFolders& folders)
{
    navStationPresent_ = false;
    exePath_.clear();
    libraryFolder_.clear();
    if (folders.programFiles.empty()) return;
    std::error_code ec;
    exePath_ = folders.programFiles / "NAVTOR" / "NAVSTATION" / "bin" / "navstation.exe";
    navStationPresent_ = std::filesystem::is_regular_file(exePath_, ec);
    if (!navStationPresent_ || folders.commonAppData.empty()) return;
    const std::filesystem::path library = folders.commonAppData / "NAVTOR" / "NAVSTATION" / "routes_database";
    if (std::filesystem::is_directory(library, ec)) libraryFolder_ = library;
}

std::string KinderManager::TakeLastError()
{
    std::string text;
    text.swap(lastError_);
    return text;
}

bool KinderManager::Fail(const std::string& text)
{
    lastError_ = text;
    return false;
}

bool KinderManager::RequireLibrary()
{
    if (!navStationPresent_) return Fail(kNotPresent);
    std::error_code ec;
    if (libraryFolder_.empty() || !std::filesystem::is_directory(libraryFolder_, ec)) return Fail(kNoLibrary);
    return true;
}

objects::TDbObj* KinderManager::Store() { return mainWindow_.OpenObjectStore(); }

RouteDefaultSettings KinderManager::Defaults() const
{
    return {core::SettingsBlock.wp_spd_std, core::SettingsBlock.wp_index_std, core::SettingsBlock.wp_turn_std};
}

// ---- The program's window ----

bool KinderManager::FindNavStationWindow()
{
    windowFound_ = false;
    navStationWindow_ = 0;
    for (const win::WindowInfo& w : desktop_.TopLevelWindows()) {
        if (!w.visible || w.title.find("NavStation") == std::string::npos ||
            w.className.find("navstation.exe") == std::string::npos)
            continue;
        windowFound_ = true;
        navStationWindow_ = w.hwnd;
    }
    return windowFound_;
}

bool KinderManager::SwitchToNavStation()
{
    try {
        if (!navStationPresent_) return Fail(kNotPresent);
        if (FindNavStationWindow()) {
            SendActiveRoutes();
            if (!desktop_.ShowMaximized(navStationWindow_)) return Fail("Failed to show running NavStation instance");
            if (!desktop_.BringToForeground(navStationWindow_))
                return Fail("Failed to bring running NavStation instance to foreground");
            return true;
        }
        if (!desktop_.StartProgram(exePath_)) return Fail("Failed to start NavStation");
        statusCountdown_ = 1;
        return true;
    } catch (const std::exception& e) {
        win::LogError("KinderManager::SwitchToNavStation", e.what());
        return Fail("Exception occurred while switching to NavStation");
    }
}

// ---- Messages ----

void KinderManager::SendActiveRoutes()
{
    try {
        const win::HWND mainWindow = mainWindow_.MainWindowHandle();
        if (!windowFound_ || navStationWindow_ == 0 || mainWindow == 0) return;
        std::vector<std::string> names;
        for (const core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute}) {
            std::string name;
            if (route->routeId != 0 && route->routeId != core::kRouteIdSkipsBearingTest &&
                GetRouteDisplayName(route->routeId, name))
                names.push_back(name);
        }
        messageBuffer_ = ActiveRoutesMessage(names);
        if (messageBuffer_.empty()) return;
        if (!desktop_.SendCopyData(navStationWindow_, mainWindow, kNavStationCopyDataId, messageBuffer_))
            win::Trace("KinderManager::SendActiveRoutes", "the route planning program did not take the active routes");
    } catch (const std::exception& e) {
        win::LogError("KinderManager::SendActiveRoutes", e.what());
    }
}

void KinderManager::CountDownStatus()
{
    if (statusCountdown_ <= 0 || !FindNavStationWindow()) return;
    if (--statusCountdown_ == 0) SendActiveRoutes();
}

void KinderManager::ReceiveCopyData(const win::CopyData& data)
{
    try {
        ReceivedActiveRoutes received = ReadActiveRoutesMessage(data.dwData, data.bytes);
        if (received.ignored) return;
        std::string error = received.error;
        if (received.runUpdate) {
            // The routes are taken over from the store as they stand: route 1's rectangle for
            // the main window's route check comes from its stored waypoints.
            ce::GeoPoint southWest{}, northEast{};
            if (!received.route1.empty())
                for (const StoredRouteName& route : StoredRoutes())
                    if (route.displayName == received.route1) {
                        GetStoredRouteBounds(route.id, southWest, northEast);
                        break;
                    }
            if (!RequireLibrary()) error = TakeLastError();
            else mainWindow_.SelectRoutesByName(received.route1, received.route2, southWest, northEast);
        }
        if (!error.empty()) {
            lastError_ = error;
            mainWindow_.ShowNavStationDataError(error);
        }
    } catch (const std::exception& e) {
        win::LogError("KinderManager::ReceiveCopyData", e.what());
    }
}

// ---- Stored routes ----

std::string KinderManager::GetStoredRouteName(const objects::IdRecord& header)
{
    return FormatRouteDisplayName(header.id, win::LoadFixedText(header.text, sizeof header.text));
}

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
    for (rec::Status s = engine.ReadAtLeast(objects::KindIdIndex,
                                            objects::StoreKey::KindId(engine, objects::kKindRoute, INT32_MIN),
                                            rec::Bytes(header));
         s == rec::kNoError && header.kind == objects::kKindRoute;
         s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(header)))
        routes.push_back({header.id, GetStoredRouteName(header), std::time_t(header.time)});
    return routes;
}

namespace {

// The stored route read through the store's one route loader; null when it is not stored.
std::unique_ptr<core::R_typ> LoadRoute(objects::TDbObj& store, int32_t id, const RouteDefaultSettings& defaults)
{
    auto route = std::make_unique<core::R_typ>();
    objects::RouteLoadOptions options;
    options.lastDefSpeed = defaults.speed;
    options.lastDefXtd = defaults.crossTrackLimit;
    options.lastDefTurnRadius = defaults.turnRadius;
    objects::RouteLoadOutcome outcome;
    if (!store.LoadStoredRoute(id, *route, options, outcome)) return nullptr;
    return route;
}

}  // namespace

bool KinderManager::RouteToJson(int32_t id, Json::Value& document)
{
    objects::TDbObj* store = Store();
    if (store == nullptr) return Fail("Database interface is uninitialized");
    std::string displayName;
    if (!GetRouteDisplayName(id, displayName)) return false;
    const std::unique_ptr<core::R_typ> route = LoadRoute(*store, id, Defaults());
    if (route == nullptr) return Fail("Could not find route data");
    if (route->count == 0) return Fail("No waypoints found for route");
    document = Json::Value(Json::objectValue);
    document["format_name"] = std::string(kRouteFormatName);
    document["format_version"] = kRouteFormatVersion;
    Json::Value routeObject(Json::objectValue);
    routeObject["route_name"] = displayName;
    Json::Value& waypoints = routeObject["waypoints"] = Json::Value(Json::arrayValue);
    const double defaultSpeedKn = route->defaultSpeed / 10.0;
    const double defaultXtdNm = route->defaultXtd / 100.0;
    const double defaultRadiusNm = route->defaultRadius / 100.0;
    for (int i = 0; i < route->count && i < kLastWaypointNumber; ++i) {
        const core::WP_typ& wp = route->waypoints[i];
        Json::Value w(Json::objectValue);
        w["latitude"] = ce::geo::nrm2deg(wp.lat);
        w["longitude"] = ce::geo::nrm2deg(wp.lon);
        w["rhumbline"] = wp.legGeometry != kGreatCircleLeg;
        w["planned_speed"] = wp.legSpeed != 0 ? wp.legSpeed / 10.0 : defaultSpeedKn;
        w["radius_of_turn"] = i != 0 && wp.turnRadius != 0 ? wp.turnRadius / 100.0 : defaultRadiusNm;
        const double limit = wp.xtd != 0 ? wp.xtd / 100.0 : defaultXtdNm;
        w["starboard_deviation"] = limit;
        w["port_deviation"] = limit;
        w["name"] = WaypointName(wp.remarks);
        waypoints.append(w);
    }
    document["routes"] = Json::Value(Json::arrayValue);
    document["routes"].append(routeObject);
    return true;
}

bool KinderManager::GetStoredRouteBounds(int32_t id, ce::GeoPoint& southWest, ce::GeoPoint& northEast)
{
    objects::TDbObj* store = Store();
    if (store == nullptr) return false;
    const std::unique_ptr<core::R_typ> route = LoadRoute(*store, id, Defaults());
    if (route == nullptr) return false;
    southWest = northEast = {};
    for (int i = 0; i < route->count; ++i) {
        const core::WP_typ& wp = route->waypoints[i];
        if (i == 0) {
            southWest = northEast = {wp.lon, wp.lat};
            continue;
        }
        southWest = {std::min(southWest.lon, wp.lon), std::min(southWest.lat, wp.lat)};
        northEast = {std::max(northEast.lon, wp.lon), std::max(northEast.lat, wp.lat)};
    }
    return true;
}

// ---- Library ----

bool KinderManager::ExportRoute(int32_t id, std::time_t modified)
{
    try {
        if (!RequireLibrary()) return false;
        Json::Value document;
        if (!RouteToJson(id, document)) return false;
        std::string error;
        if (!ValidateRouteDocument(document, error)) return Fail(error);
        const std::filesystem::path file = libraryFolder_ / MakeRouteFileName(document["routes"][0]["route_name"].asString());
        if (!WriteRouteFile(document, file, modified > 0 ? modified : std::time(nullptr), error)) return Fail(error);
        return true;
    } catch (const std::exception& e) {
        win::LogError("KinderManager::ExportRoute", e.what());
        return Fail(kWriteException);
    }
}

bool KinderManager::ExportRoutes()
{
    try {
        if (!RequireLibrary()) return false;
        // The library's files with their times; a library that cannot be listed is not an
        // empty one, so nothing is written on a partial view of it.
        std::map<std::string, std::time_t> files;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(libraryFolder_, ec), end; !ec && it != end; it.increment(ec))
            if (IsRouteFile(it->path())) files[it->path().filename().string()] = RouteFileTime(it->path());
        if (ec) return Fail(std::string(kNoLibrary) + ": " + ec.message());
        bool ok = true;
        for (const StoredRouteName& route : StoredRoutes()) {
            const std::string fileName = MakeRouteFileName(route.displayName);
            const auto file = files.find(fileName);
            if (file != files.end() && route.modified - file->second < kNewerBySeconds) continue;
            if (!ExportRoute(route.id, route.modified)) {
                lastError_ = SaveFailedText(lastError_);
                ok = false;
            }
        }
        // Files that belong to no stored route are the program's own new routes until they are
        // taken over from the library, so they are kept.
        return ok;
    } catch (const std::exception& e) {
        win::LogError("KinderManager::ExportRoutes", e.what());
        return Fail(kWriteException);
    }
}

}  // namespace korvan::routeexchange
