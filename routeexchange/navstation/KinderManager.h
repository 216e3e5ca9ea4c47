#pragma once
// The link to the route planning program NavStation, installed on the same machine: it finds the
// program and its route library folder, writes the stored routes into that library as route
// files, starts the program or brings it forward, tells it which routes are route 1 and route 2,
// and, when the program reports its active routes, has the main window select them by name.
//
// One instance, made by the main window's construction and deleted by its destruction, reached
// through TheKinderManager. Main thread only. Operations return false and keep the text of the
// last failure (GetLastError, TakeLastError); nothing is thrown to the caller.

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/win/Bus.h"
#include "routeexchange/navstation/KinderManagerNeeds.h"

namespace korvan::objects {
struct IdRecord;
struct PointRecord;
}

namespace korvan::routeexchange {

// Where the shell folders of the installation are on this machine (Platform.ini [Folders]).
struct NavStationFolders {
    std::filesystem::path programFiles;   // empty: unknown
    std::filesystem::path commonAppData;  // empty: unknown
};

// A stored route as the link names it.
struct StoredRouteName {
    int32_t id = 0;
    std::string name;         // as stored
    std::string displayName;  // "Name (id)"
    std::time_t modified = 0; // the route's time, seconds since 1970
};

// The link's route defaults, taken when a route's first point gives none (0.1 kn, 0.01 NM).
struct RouteDefaultSettings {
    int16_t speed = 0;
    int16_t crossTrackLimit = 0;
    int16_t turnRadius = 0;
};

class KinderManager {
public:
    // Locates the program and its library at once; a later installation is seen at the next
    // start.
    KinderManager(MainWindowForKinderManager& mainWindow, NavStationDesktop& desktop, const NavStationFolders& folders);
    KinderManager(const KinderManager&) = delete;
    KinderManager& operator=(const KinderManager&) = delete;

    bool NavStationPresent() const { return navStationPresent; }
    const std::filesystem::path& ExePath() const { return exePath; }
    const std::filesystem::path& LibraryFolder() const { return libraryFolder; }
    // The library in another folder (the setting navstation_route_folder); like the one found
    // at construction it stays unknown (empty) when the folder does not exist.
    void SetLibraryFolder(const std::filesystem::path& folder);
    // Takes the stored routes whose files are in the library now as in step with it. The
    // start-up does this once the store is open (and a moved library does it again), so that a
    // route deleted here, or a file deleted there, before the first synchronisation of a run
    // counts as deleted.
    void NoteSyncedFiles();

    const std::string& GetLastError() const { return lastError_; }
    std::string TakeLastError();

    // Searches for the program's visible window (title containing "NavStation", class name
    // containing "navstation.exe"; the last match wins) and remembers it.
    bool FindNavStationWindow();
    // Brings the running program forward after telling it the active routes, or starts it.
    bool SwitchToNavStation();

    // Brings the library in line with the store: every stored route whose file is missing, or
    // older than the route by 5 seconds or more, is written (in ascending id); once every write
    // succeeded, files of routes that were in step at the last synchronisation and are no longer
    // stored are deleted (a file never in step with a stored route is left alone).
    bool ExportAllRoutes();
    // The library file of a stored route: the file name of the display name made from `name`
    // and `id`, with the library folder in front when `withFolder` (then false with "Cannot find
    // the NavStation route library" while the library is unknown or missing).
    bool GetRouteFilePath(int32_t id, std::string_view name, bool withFolder, std::filesystem::path& path);
    // The library file of a checked document (ValidateRouteDocument): the file name made from
    // its route_name, with the library folder in front when `withFolder` (as GetRouteFilePath).
    bool GetDocumentFilePath(const Json::Value& document, bool withFolder, std::filesystem::path& path);
    // Writes one stored route into the library; with `modified` > 0 the file gets that time.
    bool ExportRoute(int32_t id, std::time_t modified);

    // Sends route 1 and route 2 (their display names) to the program's known window.
    void SendStatus();
    // A WM_COPYDATA that arrived at the main window: the program's active routes are selected.
    // A wrong message leaves its text in the box captioned "NavStation data error".
    void ReceiveMessage(const win::CopyData& data);

    // Set to 1 when the link started the program; the main window's once-a-second tick calls
    // CountDownStatus, which sends the active routes on the first tick the window exists.
    int32_t StatusCountdown() const { return statusCountdown; }
    void CountDownStatus();

    // The display name of the stored route `id`; false with "Could not find the specified route".
    bool GetRouteDisplayName(int32_t id, std::string& name);
    // The display name of a stored route's header record.
    static std::string GetStoredRouteName(const objects::IdRecord& header);
    // The stored routes in ascending id; empty without an open store.
    std::vector<StoredRouteName> StoredRoutes();

    // The stored route `id` as a document: the basic form the library files hold, or with
    // `fullForm` the program's own members too (route id, texts, defaults, safety depth, and per
    // waypoint image, scale change, stop, safety flags, alarm and index lines).
    bool RouteToJson(int32_t id, Json::Value& document, bool fullForm);
    // Stores route 0 of the document as the route `id` (not 0) with the time `modified`, whole
    // or not at all; its bounding rectangle in `southWest`/`northEast`.
    bool JsonToRoute(const Json::Value& document, int32_t id, std::time_t modified, ce::GeoPoint& southWest,
                     ce::GeoPoint& northEast);

    // Takes one library file into the store. `id` is the stored route it replaces (its
    // program attributes are carried over, and it keeps its id) or 0 for a route new in the
    // library, which receives the new id it is stored under. A new route's file is renamed to the route's
    // display name ("Passage.route" becomes "Passage__18_.route"), which `displayName` reports,
    // with the name found in the file in `newName`.
    bool ImportRouteFile(const std::filesystem::path& file, int32_t& id, std::time_t fileTime, std::string& newName,
                         std::string& displayName, ce::GeoPoint& southWest, ce::GeoPoint& northEast);
    // Brings the store in line with the library (files newer than their routes by 5 seconds or
    // more are taken in; once every file is in, a route whose file was in step at the last
    // export or update and is gone now is deleted, one never written there is kept) and has the
    // main window select
    // route 1 and route 2 by these display names, which follow a new route's renaming.
    bool UpdateRoutesFromLibrary(std::string route1, std::string route2);
    // The bounding rectangle of the stored route's waypoints; false when it cannot be read.
    bool GetStoredRouteBounds(int32_t id, ce::GeoPoint& southWest, ce::GeoPoint& northEast);

private:
    void Locate(const NavStationFolders& folders);
    bool Fail(const std::string& text);
    // The stored route's point records numbered up to 500, in number order (at most 500).
    // False when the store could not be read (a route without points reads as none).
    static bool StoredRoutePoints(objects::TDbObj& store, int32_t id, std::vector<objects::PointRecord>& points);
    // The index lines bound to the stored route, into the `index_lines` of their waypoints.
    static void AddIndexLines(objects::TDbObj& store, int32_t id, Json::Value& waypoints);
    // The library's route files with their times; false when it cannot be listed.
    bool ListLibrary(std::map<std::string, std::time_t>& files);
    // A route new in the library: its file is written again under the stored route's display
    // name, then the planning program's file is deleted.
    bool RenameNewRouteFile(const std::filesystem::path& file, int32_t newId, std::time_t fileTime,
                            Json::Value document, std::string& newName, std::string& displayName);
    // NavStation is present and its library folder exists; false with the reason.
    bool RequireLibrary();
    // The library folder is known and exists; false with "Cannot find the NavStation route library".
    bool RequireLibraryFolder();
    objects::TDbObj* Store();
    RouteDefaultSettings Defaults() const;

    MainWindowForKinderManager& mainWindow_;
    NavStationDesktop& desktop_;
    bool navStationPresent = false;
    bool windowFound = false;
    std::filesystem::path exePath;
    std::filesystem::path libraryFolder;
    win::HWND navStationWindow = 0;
    std::string lastError_;
    std::string messageBuffer;  // the last message sent
    // The file names of the stored routes that were in the library at start or at the last
    // successful export or update: only a route whose file was among them counts as deleted in the library
    // when its file is gone, and only such a file counts as deleted here when its route is gone.
    std::set<std::string> syncedFiles_;
    int32_t statusCountdown = 0;
};

// The program's one link; null before the main window made it and after it was deleted.
extern KinderManager* TheKinderManager;

}  // namespace korvan::routeexchange
