// Alternative routes of the main routes, the matching of route ends and the route lists.
#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/win/TextCodec.h"
#include "routefiles/library/MultiRouteLibrary.h"

namespace korvan::routefiles {
namespace {

constexpr double kNearestStartNm = 9.0;  // a waypoint farther than this is never the nearest

ce::GeoPoint Position(const core::WP_typ& wp) { return {wp.lon, wp.lat}; }

// The stored count is clamped so that a negative or oversized value cannot lead the loops past the
// waypoint array.
int Count(const core::R_typ& route) { return std::clamp(route.count, 0, core::kRouteMaxWaypoints); }

}  // namespace

// The pointer refers to the map's own entry, so it survives insertions but not removal of that
// entry.
const RouteFile* MultiRouteLibrary::Entry(const std::string& path) const
{
    const auto it = Files.find(path);
    return it == Files.end() ? nullptr : &it->second;
}

// Scans all waypoints for the closest one, then accepts it only within WPMatchDistance. A null or
// empty route gives -1.
int MultiRouteLibrary::FindNearestWaypoint(const core::R_typ* route, const ce::GeoPoint& position) const
{
    if (!route) return -1;
    const int count = Count(*route);
    if (count == 0) return -1;
    double best = kNearestStartNm;
    int index = 0;
    for (int i = 0; i < count; ++i) {
        const double d = RouteLibraryDistanceNm(position, Position(route->waypoints[i]));
        // The strict comparison lets the earlier waypoint win a tie, as on a route that passes the
        // same position twice.
        if (d < best) {
            best = d;
            index = i;
        }
    }
    // With the default 0.05, a closest waypoint at 0.03 is returned and one at 0.07 gives -1;
    // exactly 0.05 still matches.
    return best > WPMatchDistance ? -1 : index;
}

// Finds where the alternative's first and last waypoints meet the main route. Ends lying on main
// waypoints 3 and 6 give from = 3 and to = 6; the same alternative run backwards would give 6 and
// 3 and is rejected. Both ends on one waypoint are accepted.
void MultiRouteLibrary::MatchAlternativeEnds(const core::R_typ& main, const core::R_typ& alternative, int& from,
                                             int& to) const
{
    from = to = -1;
    const int n = Count(alternative);
    if (n == 0) return;
    from = FindNearestWaypoint(&main, Position(alternative.waypoints[0]));
    to = FindNearestWaypoint(&main, Position(alternative.waypoints[n - 1]));
    // Both results are reset together, so a caller need only test one of them.
    if (from < 0 || to < 0 || to < from) from = to = -1;
}

// Goes from each loaded main route to its folder, from there to the alternatives folder, and tries
// every file listed in it. It needs the results of the scan and the load, and it appends to
// Alternatives without clearing the list first.
void MultiRouteLibrary::ConnectRoutes()
{
    if (Files.empty() || !AltEnabled) return;
    try {
        for (auto& [key, main] : Files) {
            if (!main.Loaded || main.IsAlternative) continue;
            const auto folder = Folders.find(main.FolderPath);
            if (folder == Folders.end()) continue;
            const auto altFolder = Folders.find(folder->second.AltFolderPath);
            if (altFolder == Folders.end()) continue;
            for (const std::string& path : altFolder->second.Files) {
                const RouteFile* alt = Entry(path);
                // Two waypoints are the least that can both leave and rejoin a route.
                if (!alt || !alt->Loaded || alt->Route.count < 2) continue;
                int from = -1, to = -1;
                MatchAlternativeEnds(main.Route, alt->Route, from, to);
                if (from < 0) continue;
                AltRouteFile entry;
                entry.FromIndex = from;
                entry.ToIndex = to;
                entry.Name = win::LoadFixedText(alt->Route.name, sizeof alt->Route.name);
                entry.Path = path;
                entry.Available = true;
                entry.Direct = true;
                main.Alternatives.push_back(std::move(entry));
            }
        }
    } catch (const std::exception& e) {
        Log(std::string("ConnectRoutes exception: ") + e.what());
    } catch (...) {
        Log("ConnectRoutes unknown exception");
    }
}

// Rows come in the order of the map's keys, main routes only. If an exception ends the loop, the
// rows gathered so far stay in the list.
void MultiRouteLibrary::GetRouteList(std::vector<Rselect_typ>& list, const ce::GeoPoint& reference)
{
    list.clear();
    try {
        for (const auto& [key, file] : Files) {
            if (!file.Loaded || file.IsAlternative) continue;
            const core::R_typ& route = file.Route;
            Rselect_typ row;
            row.name = win::LoadFixedText(route.name, sizeof route.name);
            // An unnamed route is shown by its file name without the extension: "a.lst" becomes
            // "a".
            if (row.name.empty()) row.name = std::filesystem::path(file.FileName).stem().string();
            row.fromText = route.routeFrom;
            row.toText = route.routeTo;
            row.ownerText = route.routeOwner;
            row.tagsText = route.routeTags;
            row.passwordText = route.routePassword;
            row.libraryKey = key;
            row.storedDate = file.FileTime;
            const int count = Count(route);
            // A route without waypoints has no ends: both distances stay 0.
            if (count > 0) {
                row.distFrom = RouteLibraryDistanceNm(reference, Position(route.waypoints[0]));
                row.distTo = RouteLibraryDistanceNm(reference, Position(route.waypoints[count - 1]));
            }
            row.lengthNm = file.LengthNm;
            row.wpCount = static_cast<int16_t>(count);
            list.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        Log(std::string("GetRouteList exception: ") + e.what());
    } catch (...) {
        Log("GetRouteList unknown exception");
    }
}

void MultiRouteLibrary::GetRouteList(std::vector<AltRouteFile>& list)
{
    list.clear();
    if (!Current.Loaded || Current.Alternatives.empty()) return;
    try {
        list = Current.Alternatives;
        // Sorted by where they leave the route; the stable sort keeps the existing order among
        // equals. Only the copy is sorted, Current.Alternatives keeps its own order.
        std::stable_sort(list.begin(), list.end(),
                         [](const AltRouteFile& a, const AltRouteFile& b) { return a.FromIndex < b.FromIndex; });
    } catch (const std::exception& e) {
        Log(std::string("GetRouteList exception: ") + e.what());
    } catch (...) {
        Log("GetRouteList unknown exception");
    }
}

bool MultiRouteLibrary::HasAlternatives() const { return Current.Loaded && !Current.Alternatives.empty(); }

bool MultiRouteLibrary::GetRoute(const std::string& path, const core::R_typ** route) const
{
    if (!route || path.empty()) return false;
    const RouteFile* entry = Entry(path);
    if (!entry) return false;
    *route = &entry->Route;
    return true;
}

// Despite the name, the route handed out is the Files entry under Current's own path, not the
// alternative's record and not the spliced Current.Route. With an alternative from 3 to 6 in use,
// asking for waypoint 3 yields that stored route with from = 3 and to = 6, the stretch that was
// replaced. On failure from and to are left as they were.
bool MultiRouteLibrary::GetSelectedAlternative(int waypointIndex, const core::R_typ** route, int& from,
                                               int& to) const
{
    if (!route) return false;
    const AltRouteFile* candidate = nullptr;
    // There is no early exit, so the last selected match counts.
    for (const AltRouteFile& alt : Current.Alternatives)
        if (alt.FromIndex == waypointIndex && alt.Selected) candidate = &alt;
    if (!candidate || candidate->FromIndex < 0 || candidate->ToIndex < 0) return false;
    if (!GetRoute(Current.FullPath(), route)) return false;
    from = candidate->FromIndex;
    to = candidate->ToIndex;
    return true;
}

}  // namespace korvan::routefiles
