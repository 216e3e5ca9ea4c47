#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "outside/chartengine/store/PackedRTree.h"
#include "outside/chartengine/store/StatementPool.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Statement.h"
#include "tests/TestSupport.h"

namespace ce::store {
namespace {

using korvan::sql::Connection;
using korvan::sql::Statement;

// Rectangles over the whole 32-bit range, some of them points and some sharing a centre.
std::vector<RTreeRow> rectangles(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    const auto coordinate = [&] { return int32_t(random()); };
    std::vector<RTreeRow> rows;
    for (size_t i = 0; i < count; ++i) {
        int32_t w = coordinate(), e = coordinate(), s = coordinate(), n = coordinate();
        if (w > e) std::swap(w, e);
        if (s > n) std::swap(s, n);
        if (i % 7 == 0) e = w, n = s;                                              // a point
        if (i % 11 == 0 && i > 0) w = rows[i - 1].box.west, e = rows[i - 1].box.east;  // the same longitudes
        rows.push_back({int64_t(i) * 2 + 2, {w, s, e, n}});
    }
    if (count > 1) rows.back().box = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    return rows;
}

std::set<int64_t> found(const Connection& db, const GeoRect& window)
{
    Statement get(db, "SELECT id FROM tree WHERE maxlon >= ? AND minlon <= ? AND maxlat >= ? AND minlat <= ?");
    get.BindAll(window.west, window.east, window.south, window.north);
    std::set<int64_t> out;
    while (get.Step()) out.insert(get.Int(0));
    return out;
}

// The same read from the tree's nodes.
std::set<int64_t> searched(const Connection& db, const GeoRect& window)
{
    StatementPool reads(db);
    std::vector<int64_t> ids;
    searchRTree(reads, "tree", window, ids);
    const std::set<int64_t> out(ids.begin(), ids.end());
    EXPECT_EQ(out.size(), ids.size()) << "a row found twice";
    return out;
}

std::set<int64_t> meeting(const std::vector<RTreeRow>& rows, const GeoRect& window)
{
    std::set<int64_t> out;
    for (const RTreeRow& r : rows)
        if (r.box.east >= window.west && r.box.west <= window.east && r.box.north >= window.south && r.box.south <= window.north)
            out.insert(r.id);
    return out;
}

// SQLite's own check of the tree (nodes, parent links, row links, boxes holding their children),
// the row count, and searches of several windows, by the module and from the nodes, against
// every rectangle tested one by one.
void expectSound(const Connection& db, const std::vector<RTreeRow>& rows, uint32_t seed)
{
    Statement check(db, "SELECT rtreecheck('tree')");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
    Statement count(db, "SELECT count(*) FROM tree");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), int64_t(rows.size()));
    for (const RTreeRow& window : rectangles(12, seed)) {
        const std::set<int64_t> expected = meeting(rows, window.box);
        EXPECT_EQ(found(db, window.box), expected);
        EXPECT_EQ(searched(db, window.box), expected);
    }
    // A window that only touches a rectangle's corner finds it.
    if (!rows.empty()) {
        const GeoRect& box = rows.front().box;
        EXPECT_TRUE(searched(db, {box.east, box.north, box.east, box.north}).contains(rows.front().id));
    }
}

class PackedRTreeTest : public testing::TestWithParam<size_t> {
protected:
    korvan::test::TempProgramFolder home;
    std::filesystem::path file = home / "tree.sqlite";
    Connection db{file, {.create = true}};

    void SetUp() override
    {
        // As the store makes its R-tree: in a file of 16 KB pages, nodes of 51 cells.
        db.Exec("PRAGMA page_size = 16384; CREATE VIRTUAL TABLE tree USING rtree_i32(id, minlon, maxlon, minlat, maxlat)");
    }
};

// A root leaf (up to 51 rows), one level of leaves below the root, two levels.
INSTANTIATE_TEST_SUITE_P(Sizes, PackedRTreeTest, testing::Values(0, 1, 51, 52, 51 * 51 + 1, 6000));

// The packed tree holds the rows and answers as the module's own, and the module goes on adding
// and removing rows in it, in this connection and in the next.
TEST_P(PackedRTreeTest, HoldsTheRowsAndTheModuleGoesOnChangingIt)
{
    std::vector<RTreeRow> rows = rectangles(GetParam(), 1);
    ASSERT_TRUE(isBareRTree(db, "tree"));
    db.Exec("BEGIN");  // as the store writes it: inside a transaction
    writePackedRTree(db, "tree", rows);
    EXPECT_EQ(isBareRTree(db, "tree"), rows.empty());
    expectSound(db, rows, 2);

    db.Exec("COMMIT");

    // More rows through the module, and a third of them all removed through it.
    db.Exec("BEGIN");
    std::vector<RTreeRow> more = rectangles(300, 3);
    Statement add(db, "INSERT INTO tree(id, minlon, maxlon, minlat, maxlat) VALUES(?, ?, ?, ?, ?)");
    for (RTreeRow& r : more) {
        r.id += 1;  // odd: none of the first rows' ids
        add.BindAll(r.id, r.box.west, r.box.east, r.box.south, r.box.north).Run();
    }
    rows.insert(rows.end(), more.begin(), more.end());
    Statement drop(db, "DELETE FROM tree WHERE id = ?");
    std::vector<RTreeRow> kept;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % 3 == 0) drop.Bind(1, rows[i].id).Run();
        else kept.push_back(rows[i]);
    }
    db.Exec("COMMIT");
    expectSound(db, kept, 4);

    const Connection again(file, {});
    expectSound(again, kept, 5);
}

TEST_F(PackedRTreeTest, OnlyABareTreeIsWritten)
{
    db.Exec("INSERT INTO tree VALUES(8, 1, 2, 3, 4)");
    EXPECT_FALSE(isBareRTree(db, "tree"));
    EXPECT_THROW(writePackedRTree(db, "tree", rectangles(10, 1)), std::runtime_error);
    expectSound(db, {{8, {1, 3, 2, 4}}}, 6);
}

// A node that does not hold the cells it counts, a tree deeper than the module allows and a child
// that is not there are refused, not read past.
TEST_F(PackedRTreeTest, ADamagedTreeIsNotSearched)
{
    db.Exec("BEGIN");
    writePackedRTree(db, "tree", rectangles(200, 7));
    db.Exec("COMMIT");
    const GeoRect everything{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    ASSERT_EQ(searched(db, everything).size(), 200u);
    const auto searchFails = [&](const char* change) {
        db.Exec("SAVEPOINT damage");
        db.Exec(change);
        EXPECT_THROW(searched(db, everything), std::runtime_error) << change;
        db.Exec("ROLLBACK TO damage; RELEASE damage");
    };
    searchFails("UPDATE tree_node SET data = x'0001' WHERE nodeno = 1");                              // no room for its count
    searchFails("UPDATE tree_node SET data = x'000100FF' || substr(data, 5) WHERE nodeno = 1");     // 255 cells
    searchFails("UPDATE tree_node SET data = x'0029' || substr(data, 3) WHERE nodeno = 1");         // 41 levels
    searchFails("DELETE FROM tree_node WHERE nodeno = (SELECT max(nodeno) FROM tree_node)");       // a child gone
}

}  // namespace
}  // namespace ce::store
