#pragma once
// The shortest path between two cells of a route grid: A* over the eight neighbours, each step
// weighted by the cost of the cell it enters, then shortened wherever a straight line between
// two of its cells crosses only open cells no dearer than those it replaces.

#include <optional>
#include <vector>

#include "outside/croutes/RouteGrid.h"

namespace korvan::croutes {

struct PathCosts {
    bool inshore = true;     // false: cells closer than kInshoreM to a blocked cell cost kInshoreCost
    bool deepwater = false;  // true: cells shallower than kDeepWaterM cost kShallowCost
};
inline constexpr double kInshoreM = 926.0;
inline constexpr float kInshoreCost = 3.0f;
inline constexpr double kDeepWaterM = 20.0;
inline constexpr float kShallowCost = 2.0f;

// The cost of entering a cell (at least 1).
float CellCost(const RouteGrid& grid, GridCell c, const PathCosts& costs);

// The corners of the path from `from` to `to`, both ends included; nullopt when the open cells
// do not join them.
std::optional<std::vector<GridCell>> FindPath(const RouteGrid& grid, GridCell from, GridCell to, const PathCosts& costs);

// True when every cell the straight line between the two cells' centres touches is open and
// costs at most `maxCost`.
bool LineOpen(const RouteGrid& grid, GridCell a, GridCell b, const PathCosts& costs, float maxCost);

// The open cell nearest to `c` within `reach` cells; nullopt when there is none.
std::optional<GridCell> NearestOpen(const RouteGrid& grid, GridCell c, int reach);

}  // namespace korvan::croutes
