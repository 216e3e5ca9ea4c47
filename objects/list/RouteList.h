#pragma once
// The route list of the object list window: one entry per stored route (read from the store)
// or per library route (given by the route library), sorted, filtered by a search and turned
// into the rows the window shows, and the window's list size. Texts of stored routes are
// turned from the store's Windows-1252 into UTF-8 here.

#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "routefiles/library/RouteLibraryRecords.h"

namespace korvan::objects {

class TDbObj;
using routefiles::Rselect_typ;

// The name given to a stored route without one: 0xE5 (UTF-8 "å") and the id as "%9d".
std::string UnnamedRouteName(int32_t id);

// One entry per stored route in (kind, id) order, with the distances from `centre` to its
// first, last and nearest waypoint.
std::vector<Rselect_typ> CollectStoredRoutes(TDbObj& store, const ce::GeoPoint& centre);

// Sort modes of the list (cmbSort).
enum RouteSortMode : int { kSortName = 0, kSortFrom = 1, kSortTo = 2, kSortPassing = 3, kSortAge = 4 };
// Searches (cmbSearch).
enum RouteSearchField : int { kSearchName = 0, kSearchFrom = 1, kSearchTo = 2, kSearchOwner = 3, kSearchTag = 4 };

// Names ascending without regard to case, unnamed routes last; distances ascending; age newest
// first; any other mode by store id. Stable, so equal names keep their order.
void SortRouteList(std::vector<Rselect_typ>& list, int sortMode);

struct RouteListRow {
    std::string caption;
    std::vector<std::string> subItems;
    int entry = 0;  // index in the list
};

// The search of the list: none (sort mode) or one field and its text.
struct RouteSearch {
    bool on = false;
    int field = kSearchName;
    std::string text;
};

// The rows for `list` in its order; sets every entry's listIndex (-1 when not shown).
std::vector<RouteListRow> RouteListRows(std::vector<Rselect_typ>& list, const RouteSearch& search);
// Columns of the rows: 4 (name, dist, waypoints, date) or 2 (name, value).
int RouteListColumns(const RouteSearch& search);

// The list size: rows shown and the pixel layout, in rows of kListRowHeight pixels.
inline constexpr int kListRowHeight = 23;
struct ObjectListSize {
    int rows = 1;
    int listTop = 45;
    int listHeight = 31;
    int windowHeight = 0;
    bool tagPanel = false;
};
ObjectListSize ComputeListSize(int rowCount, bool bigList, bool tagSearchWithRecentTags, bool tabs);

// Seconds since 1970 as the local date (days since 30 December 1899, no time of day).
double LocalDateOf(uint32_t seconds);

}  // namespace korvan::objects
