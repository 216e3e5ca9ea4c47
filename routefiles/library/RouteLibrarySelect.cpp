// The current library route: selection, splicing of alternatives, rebuilding and the
// per-waypoint options.
#include <algorithm>
#include <filesystem>
#include <map>

#include "core/route/RouteHelpers.h"
#include "platform/win/TextCodec.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/library/RouteLibraryGuard.h"

namespace korvan::routefiles {
namespace {

// Maintains Current, a working copy of one library route, into which chosen alternatives are
// spliced; the records in Files are only read. Selecting an alternative splices it in directly,
// while deselecting one rebuilds the route from the main route and replays the remaining choices
// in order. Both ways, like SelectRoute, end in UpdateAlternatives, which matches the alternatives
// against the changed route and refills the options. Current.WPAlts runs parallel to the
// waypoints, so the two must change together.
ce::GeoPoint Position(const core::WP_typ& wp) { return {wp.lon, wp.lat}; }

std::string FilePart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Waypoint count after splicing an alternative of n waypoints in at (from, to) of a route of c.
int SplicedCount(int c, int from, int to, int n) { return c + (n - 1) - (to - from); }

}  // namespace

// Null when the path has no entry. The pointer goes into a vector and is valid only until an entry
// is added.
AltRouteFile* MultiRouteLibrary::FirstAlternative(const std::string& path)
{
    auto it = std::find_if(Current.Alternatives.begin(), Current.Alternatives.end(),
                           [&](const AltRouteFile& a) { return a.Path == path; });
    return it == Current.Alternatives.end() ? nullptr : &*it;
}

// Leaves Current.Route and the cycle members as they are; ClearRoute resets the latter itself.
// Without a folder and file name, RebuildCurrent no longer finds a main route.
void MultiRouteLibrary::ResetCurrent()
{
    Current.FileName.clear();
    Current.FolderPath.clear();
    Current.LoadError.clear();
    Current.IsAlternative = false;
    Current.Loaded = false;
    Current.SelectCounter = 0;
    Current.Alternatives.clear();
    Current.WPAlts.clear();
}

// Replaces waypoints from to to - 1 by the alternative without its last waypoint, whose place the
// route's own waypoint to takes. With 10 waypoints, from 3, to 6 and an alternative of 5, the
// result has 10 + 4 - 3 = 11. The caller checks indices and limit beforehand.
void MultiRouteLibrary::Splice(const AltRouteFile& entry, const core::R_typ& alternative, int from, int to)
{
    core::R_typ& route = Current.Route;
    const int c = route.count;
    const int n = alternative.count;
    // The tail has to move first: in the example old 6 to 9 go to 7 to 10, and the alternative
    // then fills 3 to 6, which would overwrite old waypoint 6. Source and target overlap within
    // the same route.
    core::CopyRouteWaypoints(&route, &route, from + n - 1, to, c - to);
    core::CopyRouteWaypoints(&route, &alternative, from, 0, n - 1);
    const int count = SplicedCount(c, from, to, n);
    route.count = count;

    // Built in a separate vector because the old records are still read by their old indices.
    // Options stay empty until UpdateAlternatives fills them.
    std::vector<RouteWPAlts> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        RouteWPAlts& r = records[i];
        if (i < from) {
            r.SourcePath = Current.WPAlts[i].SourcePath;
            r.ParentPath = Current.WPAlts[i].ParentPath;
        } else if (i <= from + n - 2) {
            r.SourcePath = entry.Path;
            r.ParentPath = entry.ParentPath;
        } else {
            // Undoes the shift of the tail: new index 7 gives 7 - 4 + 3 = 6, and 10 gives 9.
            const int old = i - (n - 1) + (to - from);
            r.SourcePath = Current.WPAlts[old].SourcePath;
            r.ParentPath = Current.WPAlts[old].ParentPath;
        }
    }
    Current.WPAlts = std::move(records);
}

// The result is that of UpdateAlternatives, so it is false for a route without an alternatives
// folder even though Current already holds that route.
bool MultiRouteLibrary::SelectRoute(const std::string& path)
{
    return GuardedLibraryCall(*this, "SelectRoute", [&] {
        if (path.empty()) {
            Log("SelectRoute called without filename specification");
            return false;
        }
        const auto it = Files.find(path);
        if (it == Files.end()) {
            Log("Route '" + path + "' not found in loaded route list");
            return false;
        }
        CycleWaypoint = -1;
        CycleTried.clear();
        Current = it->second;
        // One record per waypoint, with an empty SourcePath meaning the main route. The max stops
        // a negative count from turning into a huge size.
        Current.WPAlts.assign(static_cast<std::size_t>(std::max(Current.Route.count, 0)), RouteWPAlts{});
        return UpdateAlternatives();
    });
}

bool MultiRouteLibrary::ClearRoute()
{
    return GuardedLibraryCall(*this, "ClearRoute", [&] {
        ResetCurrent();
        CycleWaypoint = -1;
        CycleTried.clear();
        return true;
    });
}

bool MultiRouteLibrary::SelectAlternative(const std::string& path, bool select)
{
    return GuardedLibraryCall(*this, "SelectAlternative", [&] {
        const auto file = Files.find(path);
        if (file == Files.end()) {
            Log("SelectAlternative: did not find '" + FilePart(path) + "'.");
            return false;
        }
        // A library file without an entry in Current.Alternatives is no error; the route is merely
        // recalculated below.
        if (AltRouteFile* entry = FirstAlternative(path)) {
            if (select) {
                // An alternative that does not match the route as it stands, or whose splice
                // would pass the waypoint limit, is refused.
                const int c = Current.Route.count;
                const int n = file->second.Route.count;
                // These indices come from the last UpdateAlternatives and hold only for the route
                // as it was then, which is why every change of the route has to end with that
                // call.
                const int f = entry->FromIndex, t = entry->ToIndex;
                // Splice reads Current.WPAlts by waypoint index without a check, so its size has
                // to equal c. Equal ends (f == t) are allowed and insert waypoints without
                // removing any.
                const bool fits = entry->Available && n >= 2 && f >= 0 && f <= t && t < c &&
                                  static_cast<int>(Current.WPAlts.size()) == c &&
                                  SplicedCount(c, f, t, n) <= core::kRouteMaxWaypoints;
                if (!fits) {
                    Log("SelectAlternative: '" + FilePart(path) + "' cannot be applied to the current route.");
                    return false;
                }
                entry->Selected = true;
                // Records the order of selection, which RebuildCurrent needs to replay the
                // splices.
                entry->SelectOrder = Current.SelectCounter++;
                Splice(*entry, file->second.Route, f, t);
            } else {
                // Only the flag changes here. A splice overwrites waypoints of the route, so it
                // cannot be taken back in place and RebuildCurrent starts again from the main
                // route.
                entry->Selected = false;
            }
        }
        return select ? UpdateAlternatives() : RebuildCurrent();
    });
}

bool MultiRouteLibrary::RebuildCurrent()
{
    return GuardedLibraryCall(*this, "RebuildCurrent", [&] {
        const RouteFile* main = Entry(Current.FullPath());
        if (!main) {
            Log("RebuildCurrent did not find '" + Current.FileName + "'.");
            return false;
        }
        // Selected entries by ascending order number; of equal numbers the later entry wins
        // and the other one is no longer selected.
        std::map<int, std::size_t> chosen;
        // With A at 0 and B and C both at 1, C replaces B in the map and B is deselected.
        for (std::size_t k = 0; k < Current.Alternatives.size(); ++k) {
            AltRouteFile& alt = Current.Alternatives[k];
            if (!alt.Selected) continue;
            if (auto it = chosen.find(alt.SelectOrder); it != chosen.end())
                Current.Alternatives[it->second].Selected = false;
            chosen[alt.SelectOrder] = k;
        }
        const int mainCount = std::clamp(main->Route.count, 0, core::kRouteMaxWaypoints);
        // Only waypoints and count are restored from the main route; the other fields of
        // Current.Route are not assigned here.
        core::CopyRouteWaypoints(&Current.Route, &main->Route, 0, 0, mainCount);
        Current.Route.count = mainCount;
        Current.WPAlts.assign(static_cast<std::size_t>(mainCount), RouteWPAlts{});
        // Orders are handed out afresh below: if 0, 2 and 3 are left after a deselection, they
        // become 0, 1 and 2.
        Current.SelectCounter = 0;

        // The map runs in ascending order. This matters because a later alternative may branch off
        // from waypoints that an earlier one brought in.
        for (const auto& [order, k] : chosen) {
            AltRouteFile& alt = Current.Alternatives[k];
            const RouteFile* file = Entry(alt.Path);
            if (!file) {
                alt.Selected = false;
                continue;
            }
            int f = -1, t = -1;
            // The stored ends belong to the route before the rebuild, so they are matched again
            // against what has been put together so far.
            MatchAlternativeEnds(Current.Route, file->Route, f, t);
            const int n = file->Route.count;
            // A choice whose branching point went away with a deselected alternative ends up here
            // and is dropped as well.
            if (f < 0 || n < 2) {
                alt.Selected = false;
                continue;
            }
            // Tested before the splice, which has no limit check of its own. Later choices are
            // still tried, since a shorter one may fit.
            if (SplicedCount(Current.Route.count, f, t, n) > core::kRouteMaxWaypoints) {
                Log("RebuildCurrent: '" + FilePart(alt.Path) + "' would pass " +
                    std::to_string(core::kRouteMaxWaypoints) + " waypoints and is left out.");
                alt.Selected = false;
                continue;
            }
            alt.SelectOrder = Current.SelectCounter++;
            Splice(alt, file->Route, f, t);
        }
        return UpdateAlternatives();
    });
}

// Recalculates everything that depends on waypoint indices: the options of each waypoint and the
// ends, parents and availability of the alternatives. It leaves the waypoints alone.
bool MultiRouteLibrary::UpdateAlternatives()
{
    return GuardedLibraryCall(*this, "UpdateAlternatives", [&] {
        const auto folder = Folders.find(Current.FolderPath);
        if (folder == Folders.end()) return false;
        // Without an alternatives folder AltFolderPath is empty, which matches no key because
        // folder keys end in "/".
        const auto altFolder = Folders.find(folder->second.AltFolderPath);
        if (altFolder == Folders.end()) {
            Log("No alternatives found for main route.");
            return false;
        }
        core::R_typ& route = Current.Route;
        const int c = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
        Current.WPAlts.resize(static_cast<std::size_t>(c));
        // A splice shifts the indices held in the options, so all of them are built anew.
        for (RouteWPAlts& r : Current.WPAlts) r.Options.clear();

        const RouteFile* main = Entry(Current.FullPath());
        if (!main) {
            Log("Could not find main route data.");
            return false;
        }
        // Ways back to the main route.
        for (int i = 0; i < std::clamp(main->Route.count, 0, core::kRouteMaxWaypoints); ++i) {
            const int j = FindNearestWaypoint(&route, Position(main->Route.waypoints[i]));
            if (j < 0) continue;
            RouteWPAlts& r = Current.WPAlts[j];
            // Offered only where an alternative supplied the waypoint; elsewhere the route is
            // already on the main route. If main waypoint 5 is found at route index 8 within an
            // alternative, waypoint 8 gets {8, ""}. The empty test prevents a second entry when
            // two main waypoints lead to the same index.
            if (r.Options.empty() && !r.SourcePath.empty()) r.Options.push_back({j, ""});
        }
        // Ways back to a parent alternative.
        for (const AltRouteFile& alt : Current.Alternatives) {
            if (!alt.Selected || alt.ParentPath.empty()) continue;
            const RouteFile* parent = Entry(alt.ParentPath);
            if (!parent) continue;
            for (int i = 0; i < std::clamp(parent->Route.count, 0, core::kRouteMaxWaypoints); ++i) {
                const int j = FindNearestWaypoint(&route, Position(parent->Route.waypoints[i]));
                if (j < 0) continue;
                RouteWPAlts& r = Current.WPAlts[j];
                // A way back to the main route added above takes precedence, because the list is
                // then no longer empty.
                if (r.Options.empty() && r.SourcePath != alt.ParentPath) r.Options.push_back({j, alt.ParentPath});
            }
        }
        // The alternatives of the alternatives folder against the route as it stands.
        for (const std::string& p : altFolder->second.Files) {
            const RouteFile* file = Entry(p);
            if (!file || !file->Loaded || file->Route.count <= 1) continue;
            const int n = file->Route.count;
            int f = -1, t = -1;
            MatchAlternativeEnds(route, file->Route, f, t);
            if (f < 0) {
                // A selected entry keeps its state, since its waypoints are part of the route.
                for (AltRouteFile& alt : Current.Alternatives) {
                    if (alt.Path == p && !alt.Selected) {
                        alt.Available = false;
                        break;
                    }
                }
                continue;
            }
            AltRouteFile* entry = FirstAlternative(p);
            if (entry) {
                entry->Available = true;
                entry->FromIndex = f;
                entry->ToIndex = t;
                // Once spliced in, the waypoint at f usually comes from this alternative itself,
                // so its SourcePath would name the entry as its own parent. The record's
                // ParentPath still holds the real one. An entry not selected takes the source of
                // the waypoint it leaves from.
                if (entry->Selected) entry->ParentPath = Current.WPAlts[f].ParentPath;
                else entry->ParentPath = entry->Direct ? std::string() : Current.WPAlts[f].SourcePath;
            } else {
                AltRouteFile added;
                added.FromIndex = f;
                added.ToIndex = t;
                added.ParentPath = Current.WPAlts[f].SourcePath;
                added.Name = win::LoadFixedText(file->Route.name, sizeof file->Route.name);
                added.Path = p;
                added.Available = true;
                Current.Alternatives.push_back(std::move(added));
                // Taken after push_back, which may move the vector's storage.
                entry = &Current.Alternatives.back();
            }
            // The splice would leave 500 or more waypoints.
            if (!entry->Selected && c + f + n - t > core::kRouteMaxWaypoints) entry->Available = false;
            // Not offered where the waypoint already comes from this same alternative.
            if (Current.WPAlts[f].SourcePath != p) Current.WPAlts[f].Options.push_back({t, p});
        }
        for (RouteWPAlts& r : Current.WPAlts) {
            // Options with the same rejoin index keep the order they were added in: the way back
            // first, then alternatives in listing order. Rejoin indices 4, 9, 7 become 4, 7, 9.
            std::stable_sort(r.Options.begin(), r.Options.end(),
                             [](const WPAltOption& a, const WPAltOption& b) { return a.RejoinIndex < b.RejoinIndex; });
        }
        return true;
    });
}

}  // namespace korvan::routefiles
