/*
 * Builds an R-tree bottom up by writing the module's node, parent and rowid tables directly, and
 * searches such a tree by reading its node blobs. The writer sorts one level, cuts it into nodes,
 * and takes the nodes' bounding boxes as the entries of the next level, until what is left fits
 * into the root. The search walks down from the root with a stack of its own and skips each
 * subtree whose box misses the window. Both sides rely on the same cell layout, and on the root
 * alone telling the depth.
 */
#include "outside/chartengine/store/PackedRTree.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <span>
#include <stdexcept>

#include "outside/chartengine/store/StatementPool.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Statement.h"

namespace ce::store {

namespace {

using korvan::sql::Statement;

// A node's first two bytes hold the tree's depth (in the root), the next two its cell count;
// a cell is its 64-bit id (a row's id in a leaf, a child node's number above) and the four
// 32-bit coordinates minlon, maxlon, minlat, maxlat, all big-endian.
constexpr size_t kNodeHeaderBytes = 4;
constexpr size_t kCellBytes = 8 + 4 * 4;
constexpr int64_t kRootNode = 1;
constexpr int kMostDepth = 40;  // as SQLite's R-tree module allows

struct Entry {
    int64_t id;  // a row's id, or a child node's number
    GeoRect box;
};

// Needs at least one entry, since the first box is the starting value. Plain extremes serve
// because a row's west never exceeds its east.
GeoRect boundsOf(std::span<const Entry> entries)
{
    GeoRect out = entries.front().box;
    for (const Entry& e : entries) {
        out.west = std::min(out.west, e.box.west), out.east = std::max(out.east, e.box.east);
        out.south = std::min(out.south, e.box.south), out.north = std::max(out.north, e.box.north);
    }
    return out;
}

template <class Unsigned>
Unsigned bigEndianAt(const uint8_t* at)
{
    Unsigned value;
    // Copied rather than read through a cast pointer: cells start 4 bytes into the node and are 24
    // bytes long, so a 64-bit id need not be aligned.
    std::memcpy(&value, at, sizeof value);
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof value == 8) value = __builtin_bswap64(value);
        else if constexpr (sizeof value == 4) value = __builtin_bswap32(value);
        else value = __builtin_bswap16(value);
    }
    return value;
}

// Writes the low `bytes` bytes of `value`, highest first, and moves `at` past them: 0x0102 in two
// bytes gives 01, then 02.
void putBigEndian(uint8_t*& at, uint64_t value, int bytes)
{
    for (int b = bytes - 1; b >= 0; --b) *at++ = uint8_t(value >> (8 * b));
}

std::vector<uint8_t> nodeBlob(size_t nodeBytes, int depth, std::span<const Entry> cells)
{
    // The blob has the full node size whatever the number of cells, with zeros after the last one.
    // The caller sees to it that the cells fit.
    std::vector<uint8_t> blob(nodeBytes, 0);
    uint8_t* at = blob.data();
    putBigEndian(at, uint64_t(depth), 2);
    putBigEndian(at, cells.size(), 2);
    for (const Entry& c : cells) {
        putBigEndian(at, uint64_t(c.id), 8);
        for (const int32_t v : {c.box.west, c.box.east, c.box.south, c.box.north}) putBigEndian(at, uint32_t(v), 4);
    }
    return blob;
}

// Twice the centre, which orders the same as the centre itself; the sum is made in 64 bits because
// two 32-bit longitudes can overflow.
int64_t centreX(const Entry& e) { return int64_t(e.box.west) + e.box.east; }
int64_t centreY(const Entry& e) { return int64_t(e.box.south) + e.box.north; }

// Orders `entries` so that each run of `perNode` is one node of nearby rectangles: vertical
// slices by the centres' longitudes, each slice by latitude.
void sortTileRecursive(std::vector<Entry>& entries, size_t perNode)
{
    // With 1000 entries and 51 to a node there are 20 nodes, so ceil(sqrt(20)) = 5 slices are
    // planned, each of 5 * 51 = 255 entries; the last slice takes what remains.
    const size_t nodes = (entries.size() + perNode - 1) / perNode;
    const size_t slices = size_t(std::ceil(std::sqrt(double(nodes))));
    // A whole multiple of perNode, so that a node cut later from the sorted list never straddles
    // two slices.
    const size_t perSlice = slices * perNode;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return centreX(a) < centreX(b); });
    for (size_t from = 0; from < entries.size(); from += perSlice) {
        const auto end = entries.begin() + ptrdiff_t(std::min(entries.size(), from + perSlice));
        std::sort(entries.begin() + ptrdiff_t(from), end, [](const Entry& a, const Entry& b) { return centreY(a) < centreY(b); });
    }
}

std::string quoted(const std::string& table, const char* suffix) { return "\"" + table + suffix + "\""; }

int64_t count(const korvan::sql::Connection& db, const std::string& sql)
{
    Statement get(db, sql);
    return get.Step() ? get.Int(0) : 0;
}

}  // namespace

bool isBareRTree(const korvan::sql::Connection& db, const std::string& table)
{
    // A tree with rows is turned down at the first row found, before any nodes are counted.
    return count(db, "SELECT EXISTS(SELECT 1 FROM " + quoted(table, "_rowid") + ")") == 0 &&
           count(db, "SELECT count(*) FROM " + quoted(table, "_node")) == 1;
}

void writePackedRTree(const korvan::sql::Connection& db, const std::string& table, std::vector<RTreeRow> rows)
{
    if (rows.empty()) return;
    if (!isBareRTree(db, table)) throw std::runtime_error("the R-tree " + table + " is not empty");
    // The size is taken from the root that is already there, so that the new nodes are as large as
    // those the module made.
    const int64_t nodeBytes = count(db, "SELECT length(data) FROM " + quoted(table, "_node") + " WHERE nodeno = 1");
    // Two cells are the least that works, 4 + 2 * 24 = 52 bytes: with one cell to a node, each
    // level would be as long as the one below and the loop would not end.
    if (nodeBytes < int64_t(kNodeHeaderBytes + 2 * kCellBytes)) throw std::runtime_error("the R-tree " + table + " is damaged");
    // A node of 1228 bytes holds (1228 - 4) / 24 = 51 cells. The upper limit is what the two-byte
    // cell count can express.
    const size_t perNode = std::min<size_t>((size_t(nodeBytes) - kNodeHeaderBytes) / kCellBytes, 0xFFFF);

    // The root row exists in a bare tree, so it is updated, while the other nodes are inserted
    // with numbers from 2 on.
    Statement putRoot(db, "UPDATE " + quoted(table, "_node") + " SET data = ? WHERE nodeno = 1");
    Statement putNode(db, "INSERT INTO " + quoted(table, "_node") + "(nodeno, data) VALUES(?, ?)");
    Statement putParent(db, "INSERT INTO " + quoted(table, "_parent") + "(nodeno, parentnode) VALUES(?, ?)");
    Statement putRow(db, "INSERT INTO " + quoted(table, "_rowid") + "(rowid, nodeno) VALUES(?, ?)");

    std::vector<Entry> level;
    level.reserve(rows.size());
    for (const RTreeRow& r : rows) level.push_back({r.id, r.box});
    // Which leaf holds each row, by the row's id: written in id order, the row links go to the
    // end of their table.
    std::vector<std::pair<int64_t, int64_t>> rowLeaves;
    rowLeaves.reserve(rows.size());
    int64_t nextNode = kRootNode + 1;
    int depth = 0;
    // A node's cells name its children above the leaves; each child names the node as its parent.
    const auto linkChildren = [&](std::span<const Entry> cells, int64_t node) {
        for (const Entry& c : cells) putParent.BindAll(c.id, node).Run();
    };
    // Each pass writes one level below the root. At 51 cells to a node, 10000 rows give 197
    // leaves, those give 4 nodes, and the 4 fit into the root, which ends with depth 2.
    while (level.size() > perNode) {
        sortTileRecursive(level, perNode);
        std::vector<Entry> above;
        above.reserve((level.size() + perNode - 1) / perNode);
        for (size_t from = 0; from < level.size(); from += perNode) {
            const std::span<const Entry> cells(level.data() + from, std::min(perNode, level.size() - from));
            const int64_t node = nextNode++;
            // Depth 0 is written here at every level, as that field only counts in the root.
            putNode.BindAll(node, std::span<const uint8_t>(nodeBlob(size_t(nodeBytes), 0, cells))).Run();
            if (depth == 0) {
                for (const Entry& c : cells) rowLeaves.emplace_back(c.id, node);
            } else {
                linkChildren(cells, node);
            }
            above.push_back({node, boundsOf(cells)});
        }
        level = std::move(above);
        ++depth;
    }
    // The root comes last because its depth and cells are known only when the levels below are
    // done. With few rows the loop never ran, and the root is itself the leaf that holds them.
    putRoot.Bind(1, std::span<const uint8_t>(nodeBlob(size_t(nodeBytes), depth, level))).Run();
    if (depth == 0) {
        for (const Entry& c : level) rowLeaves.emplace_back(c.id, kRootNode);
    } else {
        linkChildren(level, kRootNode);
    }
    std::sort(rowLeaves.begin(), rowLeaves.end());
    for (const auto& [id, leaf] : rowLeaves) putRow.BindAll(id, leaf).Run();
}

void searchRTree(StatementPool& reads, const std::string& table, const GeoRect& window, std::vector<int64_t>& ids)
{
    const StatementPool::Lease node = reads.lease("SELECT data FROM " + quoted(table, "_node") + " WHERE nodeno = ?");
    // The nodes still to be read, with their height above the leaves (the root's is its first field).
    struct Pending {
        int64_t node;
        int height;
    };
    // A height of -1 says that it is not known yet; the root's own depth field supplies it.
    std::vector<Pending> pending{{kRootNode, -1}};
    while (!pending.empty()) {
        // A copy, as the entry is popped at once and later pushes may move the vector's contents.
        const Pending at = pending.back();
        pending.pop_back();
        node->Bind(1, at.node);
        if (!node->Step()) throw std::runtime_error("the R-tree " + table + " has no node " + std::to_string(at.node));
        const std::span<const uint8_t> blob = node->BlobView(0);
        const auto damaged = [&] { return std::runtime_error("the R-tree " + table + " is damaged at node " + std::to_string(at.node)); };
        if (blob.size() < kNodeHeaderBytes) throw damaged();
        const size_t cells = bigEndianAt<uint16_t>(blob.data() + 2);
        // Children get their height from the parent, one less each time, so even node links that
        // form a circle end at height 0.
        const int height = at.height < 0 ? int(bigEndianAt<uint16_t>(blob.data())) : at.height;
        // Checked before any cell is read: the cell count comes from the blob and must not lead
        // past its end.
        if (kNodeHeaderBytes + cells * kCellBytes > blob.size() || height > kMostDepth) throw damaged();
        for (const uint8_t* cell = blob.data() + kNodeHeaderBytes; cell < blob.data() + kNodeHeaderBytes + cells * kCellBytes;
             cell += kCellBytes) {
            const auto coordinate = [cell](int i) { return int32_t(bigEndianAt<uint32_t>(cell + 8 + 4 * i)); };
            // Coordinates 0 to 3 are minlon, maxlon, minlat and maxlat. The comparisons are
            // strict, so a box whose maxlon equals the window's west is kept. The same test serves
            // inner cells, whose boxes enclose everything below them.
            if (coordinate(1) < window.west || coordinate(0) > window.east || coordinate(3) < window.south ||
                coordinate(2) > window.north)
                continue;
            const int64_t id = int64_t(bigEndianAt<uint64_t>(cell));
            if (height == 0) ids.push_back(id);
            else pending.push_back({id, height - 1});
        }
        // The one statement serves every node, so it is reset before the next number is bound, and
        // only after the last use of the blob.
        node->Reset();
    }
}

}  // namespace ce::store
