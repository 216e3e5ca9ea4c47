// The route planning link's import side: library files taken into the object store, with the
// program's own attributes of an edited route carried over, new routes renamed after their new
// ids, and routes whose files are gone deleted once every file of the pass is in.

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <system_error>

#include "core/state/RouteRecord.h"
#include "objects/TDbObj.h"
#include "objects/exchange/StoreTransaction.h"
#include "objects/routes/StoredRouteWrite.h"
#include "platform/win/Trace.h"
#include "routeexchange/navstation/KinderManager.h"
#include "routeexchange/navstation/KinderManagerTexts.h"
#include "routeexchange/navstation/NavStationRouteConversion.h"
#include "routeexchange/navstation/NavStationRouteFile.h"

namespace korvan::routeexchange {

namespace {

// A route of the library or the store in one update.
struct Kinder_RouteInfo {
    std::time_t modified = 0;
    int32_t id = 0;               // 0: a file of no stored route
    std::string fileName;
    std::string displayName;      // of the stored route
};

// The store keeps a route's time as calendar seconds. The modification time arrives as calendar
// seconds already, so no local date-time (and no guess at its daylight-saving state) lies between
// the file's time and the stored one, and the two compare exactly.
uint32_t StoreTime(std::time_t t) { return uint32_t(std::clamp<std::time_t>(t, 0, UINT32_MAX)); }

}  // namespace

bool KinderManager::JsonToRoute(const Json::Value& document, int32_t id, std::time_t modified,
                                ce::GeoPoint& southWest, ce::GeoPoint& northEast)
{
    objects::TDbObj* store = Store();
    if (store == nullptr) return Fail(kNoStore);
    if (id == 0) return Fail("Cannot save to route id 0.");
    objects::StoredRouteRecords records;
    ce::GeoPoint sw{}, ne{};
    std::string error;
    if (!RouteRecordsOfDocument(document, id, StoreTime(modified), mainWindow_.RouteSafetyDepth(), records, sw, ne,
                                error))
        return Fail(error);
    if (const rec::Status s = objects::WriteStoredRoute(*store, records); s != rec::kNoError) {
        win::LogError("KinderManager::JsonToRoute", "route " + std::to_string(id) + " not stored: status " + std::to_string(s));
        return Fail("The route could not be stored (status " + std::to_string(s) + ")");
    }
    southWest = sw;
    northEast = ne;
    return true;
}

bool KinderManager::ImportRouteFile(const std::filesystem::path& file, int32_t& id, std::time_t fileTime,
                                    std::string& newName, std::string& displayName, ce::GeoPoint& southWest,
                                    ce::GeoPoint& northEast)
{
    newName.clear();
    displayName.clear();
    objects::TDbObj* store = Store();
    if (store == nullptr) return Fail(kNoStore);
    Json::Value document;
    std::string error;
    if (!ReadRouteFile(file, document, error)) return Fail(error);
    if (!ValidateRouteDocument(document, error))
        return Fail(error.empty() ? "Navstation route file invalid format" : error);

    // The stored route is replaced whole or not at all: its deletion and the new records land
    // together, so a file that cannot be stored leaves the route as it was.
    objects::StoreTransaction transaction(store->Engine());
    Json::Value original;
    if (id != 0) {
        Json::Value stored;
        if (!RouteToJson(id, stored, true)) return false;
        if (!MergeRouteAttributes(document, stored, error)) return Fail(error);
        store->DeleteObject(objects::kKindRoute, id);
    } else {
        original = document;
    }
    SetRouteDefaults(document);
    // An edited route keeps its id, so its file name and display name stay its own; a new
    // route takes a new id.
    const int32_t newId = id != 0 ? id : store->NewObjectId(objects::kRouteIdRange);
    if (!JsonToRoute(document, newId, fileTime, southWest, northEast)) return false;
    if (id == 0 && !RenameNewRouteFile(file, newId, fileTime, original, newName, displayName)) return false;
    if (!transaction.Commit()) return Fail("The route could not be stored");
    id = newId;
    return true;
}

bool KinderManager::RenameNewRouteFile(const std::filesystem::path& file, int32_t newId, std::time_t fileTime,
                                       Json::Value document, std::string& newName, std::string& displayName)
{
    newName = document["routes"][0]["route_name"].asString();
    if (newName.empty()) return true;
    if (!RequireLibrary()) return false;
    const std::string display = FormatRouteDisplayName(newId, StripRouteId(newName));
    const std::filesystem::path renamed = libraryFolder / MakeRouteFileName(display);
    document["routes"][0]["route_name"] = display;
    // The copy is written before the planning program's file goes, so a failure at either step
    // leaves the file as it was (and the route unstored: the caller does not commit).
    std::string error;
    if (!WriteRouteFile(document, renamed, fileTime, error)) {
        win::LogError("KinderManager::ImportRouteFile", error);
        return Fail("Failed to save renamed route from NavStation");
    }
    std::error_code ec;
    if (!std::filesystem::equivalent(file, renamed, ec) && (!std::filesystem::remove(file, ec) || ec)) {
        std::filesystem::remove(renamed, ec);
        return Fail("Failed to delete route from NavStation");
    }
    displayName = display;
    return true;
}

void KinderManager::NoteSyncedFiles()
{
    std::map<std::string, std::time_t> files;
    syncedFiles_.clear();
    const std::string error = lastError_;  // the operation's own result stands
    if (ListLibrary(files))
        for (const StoredRouteName& route : StoredRoutes())
            if (std::filesystem::path name; GetRouteFilePath(route.id, route.name, false, name) && files.count(name.string()) != 0)
                syncedFiles_.insert(name.string());
    lastError_ = error;
}

bool KinderManager::UpdateRoutesFromLibrary(std::string route1, std::string route2)
{
    try {
        if (!RequireLibrary()) return false;
        std::map<std::string, Kinder_RouteInfo> routes;
        int32_t route1Id = 0;
        for (const StoredRouteName& route : StoredRoutes()) {
            std::filesystem::path file;
            GetRouteFilePath(route.id, route.name, false, file);
            const std::string fileName = file.string();
            routes[fileName] = {route.modified, route.id, fileName, route.displayName};
            if (route1Id == 0 && !route1.empty() && route.displayName == route1) route1Id = route.id;
        }
        ce::GeoPoint southWest{}, northEast{};
        if (route1Id != 0) GetStoredRouteBounds(route1Id, southWest, northEast);

        std::map<std::string, std::time_t> files;
        if (!ListLibrary(files)) return false;
        std::vector<Kinder_RouteInfo> toImport;
        for (const auto& [name, time] : files) {
            const auto route = routes.find(name);
            if (route == routes.end()) {
                toImport.push_back({time, 0, name, {}});
                continue;
            }
            if (time - route->second.modified >= kNewerBySeconds)
                toImport.push_back({time, route->second.id, name, route->second.displayName});
            routes.erase(route);
        }
        objects::TDbObj* store = Store();
        if (store == nullptr) return Fail(kNoStore);
        bool ok = true;
        for (Kinder_RouteInfo& entry : toImport) {
            std::string newName, displayName;
            ce::GeoPoint sw{}, ne{};
            const bool replaced = entry.id != 0;
            if (!ImportRouteFile(libraryFolder / entry.fileName, entry.id, entry.modified, newName, displayName, sw, ne)) {
                win::LogError("KinderManager::UpdateRoutesFromLibrary", entry.fileName + ": " + lastError_);
                lastError_ = SaveFailedText(lastError_);
                ok = false;
                continue;
            }
            if (!newName.empty() && !displayName.empty()) {
                if (newName == route1) route1 = displayName;
                else if (newName == route2) route2 = displayName;
            }
            // Route 1's rectangle follows its route as now stored: a renamed new route by its new
            // display name, an edited route (which keeps its name) by its stored one, so the chart
            // never frames the extent the route had before the planning program changed it.
            if ((!displayName.empty() && displayName == route1) || (replaced && entry.displayName == route1)) {
                southWest = sw;
                northEast = ne;
            }
        }
        // The library wins: a stored route without a file was deleted in the planning program.
        // Only once every file is in, and only a route whose file was in step before.
        if (ok) {
            for (const auto& [name, route] : routes) {
                if (route.id == 0 || route.id == core::kRouteIdSkipsBearingTest) continue;
                if (syncedFiles_.count(name) == 0) {
                    win::Trace("KinderManager::UpdateRoutesFromLibrary", "kept route " + route.displayName + ": never in the library");
                    continue;
                }
                store->DeleteObject(objects::kKindRoute, route.id);
            }
            NoteSyncedFiles();
        }
        mainWindow_.SelectRoutesByName(route1, route2, southWest, northEast);
        return ok;
    } catch (const std::exception& e) {
        win::LogError("KinderManager::UpdateRoutesFromLibrary", e.what());
        return Fail("Exception occurred while updating routes from Navtor");
    }
}

}  // namespace korvan::routeexchange
