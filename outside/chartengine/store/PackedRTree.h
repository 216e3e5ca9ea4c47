#pragma once
// Fills an empty SQLite R-tree (rtree_i32, two dimensions: id, minlon, maxlon, minlat, maxlat)
// with many rectangles at once. SQLite adds a row to an R-tree by walking it, splitting and
// reinserting nodes, and rewriting every node it changed: about as much work again as the row
// itself. Here the rectangles are sorted by place into full leaves (sort-tile-recursive), the
// levels above are made the same way, and each node, parent link and row link is written once
// into the R-tree's own tables in the format SQLite's R-tree module reads and goes on changing.
// What the R-tree then holds is what the same rows inserted one by one give, in nodes of its
// own node size; only the shape of the tree differs.
//
// The tree is searched from its nodes in the same way: the module hands its rows one by one
// through the statement's machinery, which for a few thousand rows costs a good part of a
// millisecond; the nodes themselves are few and read in a fraction of that.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::sql {
class Connection;
}

namespace ce::store {

class StatementPool;

struct RTreeRow {
    int64_t id = 0;  // the R-tree row's id
    GeoRect box{};   // west <= east, south <= north
};

// Whether the R-tree `table` of `db` holds no row and no node but its root: what a packed tree
// can be written into.
bool isBareRTree(const korvan::sql::Connection& db, const std::string& table);

// Writes `rows` (distinct ids) into the R-tree `table` of `db`, which must be bare; throws
// korvan::sql::Error or std::runtime_error when it cannot (the caller's transaction then
// undoes what was written).
void writePackedRTree(const korvan::sql::Connection& db, const std::string& table, std::vector<RTreeRow> rows);

// Appends to `ids` the id of each row of the R-tree `table` (as above, packed or made by the
// module) whose rectangle meets `window` (west <= east, south <= north, edges included): the rows
// that "maxlon >= west AND minlon <= east AND maxlat >= south AND minlat <= north" finds, in no
// order. Its nodes are read one by one through `reads`: inside a read transaction, so that all
// come from one view of the store. Throws korvan::sql::Error, or std::runtime_error for a node
// that is missing or does not hold its cells.
void searchRTree(StatementPool& reads, const std::string& table, const GeoRect& window, std::vector<int64_t>& ids);

}  // namespace ce::store
