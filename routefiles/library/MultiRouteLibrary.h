#pragma once
// The route library: the route files of one folder tree (.rtz, .rtzp, .lst), loaded once at
// start-up, each main route with the alternative routes of the alternatives folder ("alt")
// beside it, and the one selected library route (Current) into which alternatives are spliced.
//
// Calling order: LoadSettings, then when Enabled ScanRouteFolder, LoadRoutes, ConnectRoutes.
// Operations return true or false, write every failure as one line to the library's log (when
// logging is on) and catch every exception. Main thread only.
//
// A route never grows beyond 500 waypoints: an alternative whose splice would pass the limit
// is unavailable, and selecting it is refused with a log line.

#include <string>
#include <string_view>
#include <map>
#include <utility>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "routefiles/library/RouteLibraryRecords.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::routefiles {

class MultiRouteLibrary {
public:
    MultiRouteLibrary();

    // ---- settings and log (the twelve keys of the section) ----
    void LoadSettings(win::IniFile* ini, std::string_view section);
    void SaveSettings(win::IniFile* ini, std::string_view section) const;
    // Appends "dd.mm.yy hh:nn text" to LogFile when logging is on.
    void Log(std::string_view text) const;
    // Cuts a log of 1000 lines or more to its last 500 lines; true when nothing was wrong.
    bool TruncLog();

    // ---- scan and load ----
    void ScanRouteFolder();
    void RouteFolderScanner(const std::string& folderPath);
    void LoadRoutes();

    // ---- alternatives and lists ----
    void ConnectRoutes();
    int FindNearestWaypoint(const core::R_typ* route, const ce::GeoPoint& position) const;
    void MatchAlternativeEnds(const core::R_typ& main, const core::R_typ& alternative, int& from, int& to) const;
    void GetRouteList(std::vector<Rselect_typ>& list, const ce::GeoPoint& reference);
    void GetRouteList(std::vector<AltRouteFile>& list);
    bool HasAlternatives() const;
    // The record inside the Files entry; valid while the library is not scanned again.
    bool GetRoute(const std::string& path, const core::R_typ** route) const;
    bool GetSelectedAlternative(int waypointIndex, const core::R_typ** route, int& from, int& to) const;

    // ---- the current route ----
    bool SelectRoute(const std::string& path);
    bool ClearRoute();
    bool SelectAlternative(const std::string& path, bool select);
    bool RebuildCurrent();
    bool UpdateAlternatives();

    // ---- waypoint alternatives ----
    bool WPHasAlternatives(int waypointIndex) const;
    bool GetWPAlternatives(int waypointIndex, std::vector<std::pair<std::string, std::string>>& list);
    bool SelectWPAlternative(int waypointIndex, const std::string& path);
    bool SelectNextWPAlternative(int waypointIndex);

    // ---- tags ----
    bool GetMostFrequentTags(std::vector<std::string>& tags);

    bool Enabled = false;
    std::string RootFolder;       // ends in "/"
    bool AltEnabled = true;
    std::string AltKeyword = "alt";
    double WPMatchDistance = 0.05;  // NM
    std::string LogFile;          // empty: no logging
    bool WPAltEnabled = true;
    double WPAltDistance = 0.5;   // NM
    int32_t WPAltSeconds = 0;
    bool KeypadRadarF2 = false;
    bool HideInvalidOptions = false;
    int32_t F1F2Type = 2;

    std::map<std::string, RouteFolder> Folders;
    std::map<std::string, RouteFile> Files;
    RouteFile Current;
    int32_t CycleWaypoint = -1;
    std::vector<std::string> CycleTried;

private:
    void Splice(const AltRouteFile& entry, const core::R_typ& alternative, int from, int to);
    void ResetCurrent();
    const RouteFile* Entry(const std::string& path) const;
    AltRouteFile* FirstAlternative(const std::string& path);
    std::string AlternativeName(const std::string& path, bool& found) const;
    // Deselects the route in use at a waypoint; logs a failure.
    bool Deselect(const std::string& path);
    // A new stepping cycle when the waypoint differs from CycleWaypoint; true when the index
    // names a waypoint of the loaded current route.
    bool StartCycleAt(int waypointIndex);
};

// Name of the main route in the waypoint alternatives.
inline constexpr std::string_view kMainRouteName = "Main route";

// Distance in nautical miles between two positions (the library's one measure).
double RouteLibraryDistanceNm(const ce::GeoPoint& a, const ce::GeoPoint& b);

}  // namespace korvan::routefiles
