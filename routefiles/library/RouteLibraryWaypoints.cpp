// Alternatives of single waypoints of the current library route: listing, choosing and
// stepping through them.
#include <algorithm>
#include <filesystem>

#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/library/RouteLibraryGuard.h"

namespace korvan::routefiles {
namespace {

std::string FilePart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

bool MultiRouteLibrary::WPHasAlternatives(int waypointIndex) const
{
    return GuardedLibraryCall(*this, "WPHasAlternatives", [&] {
        // The index is tested against both the waypoint count and the size of WPAlts before it is
        // used, as the two are separate containers of the route state.
        return waypointIndex >= 0 && waypointIndex < Current.Route.count &&
               waypointIndex < static_cast<int>(Current.WPAlts.size()) &&
               !Current.WPAlts[waypointIndex].Options.empty();
    });
}

// Turns a route path into its display name. The empty path stands for the main route, and `found`
// tells a path that is not listed from one that is listed with an empty name.
std::string MultiRouteLibrary::AlternativeName(const std::string& path, bool& found) const
{
    found = path.empty();
    if (found) return std::string(kMainRouteName);
    for (const AltRouteFile& alt : Current.Alternatives) {
        if (alt.Path == path) {
            found = true;
            return alt.Name;
        }
    }
    return {};
}

bool MultiRouteLibrary::GetWPAlternatives(int waypointIndex, std::vector<std::pair<std::string, std::string>>& list)
{
    list.clear();
    return GuardedLibraryCall(*this, "GetWPAlternatives", [&] {
        const int i = waypointIndex;
        // A waypoint without options, or an index out of range, is a success with an empty list,
        // so a caller has to look at the list as well as the result.
        if (!Current.Loaded || i < 0 || i >= Current.Route.count || i >= static_cast<int>(Current.WPAlts.size()) ||
            Current.WPAlts[i].Options.empty())
            return true;
        const RouteWPAlts& record = Current.WPAlts[i];
        bool found = false;
        std::string name = AlternativeName(record.SourcePath, found);
        // Without a name for the route in use the whole call fails with the list still empty,
        // while an option that can't be named is merely logged and left out.
        if (!found) {
            Log("Failed to find source route for WP " + std::to_string(i));
            return false;
        }
        list.emplace_back(std::move(name), record.SourcePath);
        for (const WPAltOption& option : record.Options) {
            name = AlternativeName(option.RoutePath, found);
            if (!found) {
                Log("Failed to find source route for alternative '" + FilePart(option.RoutePath) + "'");
                continue;
            }
            list.emplace_back(std::move(name), option.RoutePath);
        }
        return true;
    });
}

// Ties the list of tried paths to one waypoint. The cycle moves before the index is checked, so an
// invalid index also ends the running cycle: a call with 99 after one with 3 leaves CycleWaypoint
// at 99 and CycleTried empty.
bool MultiRouteLibrary::StartCycleAt(int waypointIndex)
{
    if (waypointIndex != CycleWaypoint) {
        CycleWaypoint = waypointIndex;
        CycleTried.clear();
    }
    return Current.Loaded && waypointIndex >= 0 && waypointIndex < Current.Route.count &&
           waypointIndex < static_cast<int>(Current.WPAlts.size());
}

bool MultiRouteLibrary::Deselect(const std::string& path)
{
    if (SelectAlternative(path, false)) return true;
    Log("SelectWPAlternative failed to deselect the source of specified WP");
    return false;
}

bool MultiRouteLibrary::SelectWPAlternative(int waypointIndex, const std::string& path)
{
    return GuardedLibraryCall(*this, "SelectWPAlternative", [&] {
        const int i = waypointIndex;
        if (!StartCycleAt(i)) {
            Log("SelectWPAlternative: Invalid WP, not possible to select an alternative from the WP");
            return false;
        }
        // Copies: the records change under a selection.
        const std::string source = Current.WPAlts[i].SourcePath;
        const std::string parent = Current.WPAlts[i].ParentPath;
        if (Current.WPAlts[i].Options.empty()) {
            Log("SelectWPAlternative: No alternatives available for selected WP");
            return false;
        }
        if (path == source) return true;
        // The source can't be empty here, since an empty path equal to it has returned above.
        if (path.empty()) return Deselect(source);
        if (path == parent) {
            if (source.empty()) {
                Log("SelectWPAlternative: Current WP source should be deselected, but WP source is main route. "
                    "Invalid, should not happen.");
                return false;
            }
            return Deselect(source);
        }
        if (!source.empty()) {
            const AltRouteFile* requested = FirstAlternative(path);
            if (!requested) {
                Log("SelectWPAlternative failed to find alternative details on selected alternative");
                return false;
            }
            // An option that branches off the source needs the source kept: with A in use and C a
            // child of A, C is spliced into A. For another parent the source is taken out first.
            if (requested->ParentPath != source && !Deselect(source)) return false;
        }
        if (!SelectAlternative(path, true)) {
            Log("SelectWPAlternative failed to select the specified WP alternative");
            return false;
        }
        // Returns to the parent or the main route leave earlier and are not recorded, so
        // CycleTried holds alternatives that were really selected here.
        CycleTried.push_back(path);
        return true;
    });
}

bool MultiRouteLibrary::SelectNextWPAlternative(int waypointIndex)
{
    return GuardedLibraryCall(*this, "SelectNextWPAlternative", [&] {
        const int i = waypointIndex;
        if (!StartCycleAt(i)) {
            Log("SelectNextWPAlternative: Invalid WP, not possible to select an alternative from the WP");
            return false;
        }
        const RouteWPAlts& record = Current.WPAlts[i];
        if (record.Options.empty()) {
            Log("SelectNextWPAlternative: No alternatives available for selected WP");
            return false;
        }
        if (!record.SourcePath.empty() && !FirstAlternative(record.SourcePath)) {
            Log("SelectNextWPAlternative failed to find source route for WP " + std::to_string(i));
            return false;
        }
        // Holds a copy, because SelectWPAlternative changes the records that `record` refers to.
        std::string next;
        bool seenParent = false, seenMain = false, found = false;
        for (const WPAltOption& option : record.Options) {
            // The first entries for the parent and for the main route are set apart as ways back,
            // so neither is chosen while an untried alternative remains.
            if (!seenParent && option.RoutePath == record.ParentPath) {
                seenParent = true;
            } else if (!seenMain && option.RoutePath.empty()) {
                seenMain = true;
            } else if (!found &&
                       std::find(CycleTried.begin(), CycleTried.end(), option.RoutePath) == CycleTried.end()) {
                next = option.RoutePath;
                found = true;
            }
        }
        if (!found) {
            // Everything offered has been tried, so step back and start over: with B and A at a
            // waypoint of the main route the steps give B, A, main route, B.
            next = seenParent ? record.ParentPath : std::string();
            CycleTried.clear();
        }
        // This runs StartCycleAt again with the same index, which leaves CycleTried as it is.
        return SelectWPAlternative(i, next);
    });
}

}  // namespace korvan::routefiles
