/*
 * Finds the cheapest way over the open cells of a route grid and reduces it to its corners.
 * FindPath runs A* with CellCost as the weight of each step, walks the parents back from the goal
 * and passes the chain to Shorten, which uses LineOpen to replace stretches by straight lines.
 * CellCost serves both the search and the shortening, so a shortcut cannot cross cells dearer than
 * those it replaces. NearestOpen supplies an open cell near a given one, as FindPath refuses ends
 * on blocked cells.
 */
#include "outside/croutes/GridPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>

namespace korvan::croutes {

float CellCost(const RouteGrid& grid, GridCell c, const PathCosts& costs)
{
    // The dearest surcharge counts, not their sum or product: a cell both inshore and shallow
    // costs 3 when both apply, not 6. The cost must not fall below 1, or the heuristic in FindPath
    // could overestimate.
    float cost = 1.0f;
    if (!costs.inshore && grid.ClearanceM(c) < kInshoreM) cost = std::max(cost, kInshoreCost);
    if (costs.deepwater && grid.DepthM(c) < kDeepWaterM) cost = std::max(cost, kShallowCost);
    return cost;
}

namespace {

// The corners of a chain of neighbouring cells: from each kept cell the line runs on to the
// last cell of the chain that it reaches in the open without a break.
std::vector<GridCell> Shorten(const RouteGrid& grid, const std::vector<GridCell>& cells, const PathCosts& costs)
{
    std::vector<GridCell> out{cells.front()};
    std::size_t i = 0;
    while (i + 1 < cells.size()) {
        // The next cell is taken without a test, since the search has already allowed that step.
        // This also makes `i` advance in every round.
        std::size_t best = i + 1;
        float maxCost = std::max(CellCost(grid, cells[i], costs), CellCost(grid, cells[i + 1], costs));
        for (std::size_t j = i + 2; j < cells.size(); ++j) {
            // The limit grows with the cells being replaced, so a line may cross a dear cell only
            // if the stretch up to `j` has one at least as dear.
            maxCost = std::max(maxCost, CellCost(grid, cells[j], costs));
            // The first cell out of reach ends the run, even if a later one could be reached
            // again.
            if (!LineOpen(grid, cells[i], cells[j], costs, maxCost)) break;
            best = j;
        }
        out.push_back(cells[best]);
        i = best;
    }
    return out;
}

}  // namespace

std::optional<std::vector<GridCell>> FindPath(const RouteGrid& grid, GridCell from, GridCell to, const PathCosts& costs)
{
    if (!grid.Inside(from) || !grid.Inside(to) || grid.Blocked(from) || grid.Blocked(to)) return std::nullopt;
    const int w = grid.Width(), h = grid.Height();
    const std::size_t n = std::size_t(w) * std::size_t(h);
    std::vector<float> g(n, std::numeric_limits<float>::infinity());
    std::vector<int32_t> parent(n, -1);
    std::vector<uint8_t> closed(n, 0);
    std::vector<float> cost(n, 0.0f);
    auto costOf = [&](std::size_t i, GridCell c) {
        // 0 marks a cost not yet worked out, which is unambiguous because real costs are at least
        // 1.
        if (cost[i] == 0.0f) cost[i] = CellCost(grid, c, costs);
        return cost[i];
    };
    const float diag = float(std::sqrt(2.0));
    auto heuristic = [&](GridCell c) {
        const int dx = std::abs(c.x - to.x), dy = std::abs(c.y - to.y);
        // The length of the shortest way on an empty grid with all costs 1: for dx 5 and dy 2,
        // three straight and two diagonal steps, about 5.83. It never exceeds the true cost, so
        // the first time the goal is popped its path is the cheapest.
        return float(std::max(dx, dy) - std::min(dx, dy)) + diag * float(std::min(dx, dy));
    };
    using Entry = std::pair<float, int32_t>;
    // std::greater puts the lowest estimate on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const std::size_t start = grid.Index(from), goal = grid.Index(to);
    g[start] = 0.0f;
    open.push({heuristic(from), int32_t(start)});
    while (!open.empty()) {
        const auto [f, at] = open.top();
        open.pop();
        const std::size_t i = std::size_t(at);
        // A cell is pushed again when a cheaper way to it turns up, and its older entries stay in
        // the queue; they are skipped here.
        if (closed[i]) continue;
        closed[i] = 1;
        if (i == goal) break;
        // Undoes grid.Index, so this relies on cells being numbered row by row.
        const GridCell c{int(i % std::size_t(w)), int(i / std::size_t(w))};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const GridCell nc{c.x + dx, c.y + dy};
                if (nc.x < 0 || nc.y < 0 || nc.x >= w || nc.y >= h) continue;
                const std::size_t ni = grid.Index(nc);
                if (closed[ni] || grid.Blocked(nc)) continue;
                // No corner cutting: a diagonal step needs both cells beside it open.
                if (dx != 0 && dy != 0 && (grid.Blocked({c.x + dx, c.y}) || grid.Blocked({c.x, c.y + dy}))) continue;
                const float step = (dx != 0 && dy != 0 ? diag : 1.0f) * costOf(ni, nc);
                if (g[i] + step < g[ni]) {
                    g[ni] = g[i] + step;
                    parent[ni] = int32_t(i);
                    open.push({g[ni] + heuristic(nc), int32_t(ni)});
                }
            }
    }
    // The goal was never popped: the queue ran empty first, so the open cells do not join the two
    // ends.
    if (!closed[goal]) return std::nullopt;
    std::vector<GridCell> cells;
    // The start keeps its parent of -1, which ends the walk. The cells come out goal first and are
    // reversed below.
    for (int32_t i = int32_t(goal); i >= 0; i = parent[std::size_t(i)])
        cells.push_back({int(std::size_t(i) % std::size_t(w)), int(std::size_t(i) / std::size_t(w))});
    std::reverse(cells.begin(), cells.end());
    if (cells.size() < 2) return cells;
    return Shorten(grid, cells, costs);
}

bool LineOpen(const RouteGrid& grid, GridCell a, GridCell b, const PathCosts& costs, float maxCost)
{
    // Every cell the segment between the centres passes through (a corner touched exactly
    // counts both cells beside it).
    auto open = [&](int x, int y) {
        const GridCell c{x, y};
        return grid.Inside(c) && !grid.Blocked(c) && CellCost(grid, c, costs) <= maxCost;
    };
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = b.x > a.x ? 1 : -1, sy = b.y > a.y ? 1 : -1;
    int x = a.x, y = a.y;
    if (!open(x, y)) return false;
    // Amanatides-Woo traversal in integer form: compare the crossings of the next vertical and
    // horizontal cell edges (scaled by 2 dx dy).
    int64_t errX = dy, errY = dx;  // distance to the next edge, in units of 1/(2 dx dy)
    // `steps` counts the cell edges still to cross. From (0,0) to (2,1) errX starts at 1 and errY
    // at 2, and the cells visited are (1,0), (1,1) and (2,1). With dx 0, errY stays 0 and only y
    // moves.
    for (int steps = dx + dy; steps > 0;) {
        if (errX < errY) {
            x += sx;
            errX += 2 * int64_t(dy);
            --steps;
        } else if (errY < errX) {
            y += sy;
            errY += 2 * int64_t(dx);
            --steps;
        } else {
            // The line runs exactly through a corner. Both cells beside it must be open, as for a
            // diagonal step in FindPath, and two edges are crossed at once.
            if (!open(x + sx, y) || !open(x, y + sy)) return false;
            x += sx;
            y += sy;
            errX += 2 * int64_t(dy);
            errY += 2 * int64_t(dx);
            steps -= 2;
        }
        if (!open(x, y)) return false;
    }
    return true;
}

std::optional<GridCell> NearestOpen(const RouteGrid& grid, GridCell c, int reach)
{
    std::optional<GridCell> best;
    int bestD2 = std::numeric_limits<int>::max();
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const GridCell n{c.x + dx, c.y + dy};
            const int d2 = dx * dx + dy * dy;
            // The square is cut to a circle of radius `reach`. Among equally near cells the first
            // found wins, the one with the lowest y, then the lowest x. Cells outside the grid are
            // skipped, so `c` may lie at or beyond its edge.
            if (d2 > reach * reach || d2 >= bestD2 || !grid.Inside(n) || grid.Blocked(n)) continue;
            best = n;
            bestD2 = d2;
        }
    return best;
}

}  // namespace korvan::croutes
