/*
 * Drives tables through their public methods and checks schema parsing, row counts, value changes,
 * ownership, copying, searches and adding from several threads. Columns flattens a parsed table
 * into ColumnSpec entries, so one comparison covers every column and its order. Each test builds
 * its own tables and shares no state with the others. Type codes are written as plain numbers, as
 * listed in the table's header.
 */
#include "core/table/cTable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace korvan::core {
namespace {

// Holds what the schema decides about one column. The defaulted comparison lets whole vectors be
// compared at once.
struct ColumnSpec {
    std::uint32_t type;
    std::string name;
    std::string alias;
    std::int32_t tag;
    friend bool operator==(const ColumnSpec&, const ColumnSpec&) = default;
};

// GoogleTest uses this to print a mismatch in readable form, such as 0:name/nick#12.
std::ostream& operator<<(std::ostream& os, const ColumnSpec& c) {
    return os << c.type << ":" << c.name << "/" << c.alias << "#" << c.tag;
}

// Names are read through the table, because a column object asked for its own name answers
// "Column".
std::vector<ColumnSpec> Columns(const cTable& t) {
    std::vector<ColumnSpec> v;
    for (int i = 0; i < t.ColumnCount(); ++i)
        v.push_back({t.ColumnType(i), t.ColumnName(i).Str(), t.ColumnAlias(i).Str(), t.Column(i)->Tag()});
    return v;
}

TEST(cTableSchema, TypeLettersNamesAliasesAndTags) {
    struct Case {
        const char* schema;
        std::vector<ColumnSpec> columns;
    };
    // In "T,,alias,5" the empty field vanishes, so "alias" becomes the name, "5" the alias, and no
    // tag is left. A tag that is no number, such as "x", reads as 0.
    const Case cases[] = {
        {"T,name;B,layer;Tb,child;Tb,table",
         {{0, "name", "name", 0}, {1, "layer", "layer", 0}, {4, "child", "child", 0}, {4, "table", "table", 0}}},
        {"Text,a;Table,b;Un,c;U,d;Wt,e;W,f;x,g",
         {{0, "a", "a", 0}, {4, "b", "b", 0}, {10, "c", "c", 0}, {3, "d", "d", 0}, {7, "e", "e", 0}, {2, "f", "f", 0}}},
        {"T,,alias,5", {{0, "alias", "5", 0}}},
        {"T,name,nick,12", {{0, "name", "nick", 12}}},
        {"T,name,nick,x", {{0, "name", "nick", 0}}},
        {"t,low;te,x;uN,i;wT,w;m,mu;p,pt;g,id;d,f;a,arr",
         {{0, "low", "low", 0}, {0, "x", "x", 0}, {10, "i", "i", 0}, {7, "w", "w", 0}, {5, "mu", "mu", 0},
          {6, "pt", "pt", 0}, {8, "id", "id", 0}, {9, "f", "f", 0}, {11, "arr", "arr", 0}}},
        {"T;B,b,bb,3,extra;;", {{1, "b", "bb", 3}}},  // no name: skipped; fifth field ignored
        {"", {}},
    };
    for (const Case& c : cases) {
        const cTable t(c.schema);
        EXPECT_EQ(Columns(t), c.columns) << c.schema;
    }
    cTable t;
    // The last comparison also shows that the null text added nothing, since Agency is still the
    // first column.
    EXPECT_EQ(t.Parse(nullptr), 0);
    EXPECT_EQ(t.Parse("U,Agency"), 1);
    t.Parse("T,Abbr");  // appends after the existing columns
    EXPECT_EQ(Columns(t), (std::vector<ColumnSpec>{{3, "Agency", "Agency", 0}, {0, "Abbr", "Abbr", 0}}));
}

TEST(cTable, RowsAreTheLongestColumn) {
    cTable t("U,id;T,name");
    int rows = -1;
    for (std::uint32_t v : {10u, 20u, 30u}) t.AddValue(0, &v, &rows);
    EXPECT_EQ(rows, 3);
    // The name column is still empty, so writing row 2 stretches it to three values and matches
    // the id column without raising the row count.
    EXPECT_TRUE(t.SetValue(1, 2, "third", &rows));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(t.ValueAt(1, 0), nullptr);  // column 1 holds nothing at rows 0 and 1
    EXPECT_EQ(t.ValueAt(1, 1), nullptr);
    EXPECT_STREQ(static_cast<const char*>(t.ValueAt(1, 2)), "third");
    EXPECT_EQ(t.ValueAt(0, 3), nullptr);
    EXPECT_EQ(t.ValueAt(2, 0), nullptr);
    EXPECT_EQ(t.ValueAt(0, -1), nullptr);

    EXPECT_FALSE(t.SetValue(1, -1, "x"));
    EXPECT_FALSE(t.SetValue(5, 0, "x"));
    EXPECT_EQ(t.AddValue(-1, "x"), -1);
    EXPECT_FALSE(t.InsertValue(9, 0, "x"));
    // A bad index gives the same code as a real unsigned column.
    EXPECT_EQ(t.ColumnType(-1), 3u);
    EXPECT_EQ(t.ColumnType(2), 3u);
    EXPECT_EQ(t.ColumnName(7).Str(), "");

    // Inserting 5 before 10, 20 and 30 makes the id column four long, while "third" stays at row 2
    // of the other column.
    std::uint32_t v = 5;
    EXPECT_TRUE(t.InsertValue(0, 0, &v, &rows));  // only column 0 moves down
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(*static_cast<std::uint32_t*>(t.ValueAt(0, 1)), 10u);
    EXPECT_STREQ(static_cast<const char*>(t.ValueAt(1, 2)), "third");
}

TEST(cTable, InsertValueThatInsertsNothingReportsFailure) {
    cTable t("U,id;T,name");
    std::uint32_t v = 7;
    int rows = -1;
    // One value is stored first, so that an unchanged count of 1 differs from an emptied column.
    t.AddValue(0, &v, &rows);
    struct Case {
        const char* what;
        int row;
        const void* value;
    } cases[] = {
        {"negative row", -1, &v},
        {"no value for a number column", 0, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(t.InsertValue(0, c.row, c.value, &rows)) << c.what;
        EXPECT_EQ(rows, 1) << c.what;
        EXPECT_EQ(t.Column(0)->Values()->Count(), 1u) << c.what;
    }
}

TEST(cTable, DeleteRowMovesEveryColumn) {
    cTable t("U,id;T,name");
    const char* names[] = {"a", "b", "c"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        t.AddValue(0, &i);
        t.AddValue(1, names[i]);
    }
    // Removing row 1 leaves 0 and 2 beside "a" and "c", so both columns must have closed the gap.
    EXPECT_EQ(t.DeleteRow(1), 2);
    EXPECT_EQ(*static_cast<std::uint32_t*>(t.ValueAt(0, 1)), 2u);
    EXPECT_STREQ(static_cast<const char*>(t.ValueAt(1, 1)), "c");
    EXPECT_EQ(t.DeleteRow(-1), 2);
    // Row 2 now lies just past the end, so nothing is removed and the count comes back unchanged.
    EXPECT_EQ(t.DeleteRow(2), 2);
}

TEST(cTable, RemoveAndClear) {
    cTable t("U,id;T,name");
    t.SetName("agencies");
    EXPECT_EQ(t.Alias().Str(), "agencies");
    std::uint32_t v = 1;
    t.AddValue(0, &v);
    t.AddValue(1, "x");
    t.AddValue(1, "y");
    // This column held two values and the other holds one, so the row count drops to 1 only if it
    // is recounted.
    t.RemoveColumn(1);
    EXPECT_EQ(t.ColumnCount(), 1);
    EXPECT_EQ(t.Rows(), 1);
    t.ClearRows();
    EXPECT_EQ(t.Rows(), 0);
    EXPECT_EQ(t.Column(0)->Values()->Count(), 0u);
    t.RemoveColumn(-1);
    EXPECT_EQ(t.ColumnCount(), 0);
    EXPECT_EQ(t.Rows(), 0);
    EXPECT_EQ(t.Name().Str(), "");
    EXPECT_EQ(t.Alias().Str(), "");
}

// Counts deletions in a variable of the test, which must outlive every table that refers to it.
struct CountedTable : cTable {
    CountedTable(const char* schema, int& deleted) : cTable(schema), deleted(deleted) {}
    ~CountedTable() override { ++deleted; }
    int& deleted;
};

TEST(cTable, NestedTablesBelongToTheirParent) {
    int deleted = 0;
    {
        cTable parent("T,name;Tb,child");
        // Allocated with new and not deleted here, because the column that receives the pointer
        // takes ownership.
        cTable* child = new CountedTable("T,name;Tb,child", deleted);
        cTable* grandchild = new CountedTable("T,x", deleted);
        child->AddValue(1, &grandchild);
        parent.AddValue(1, &child);
        parent.ClearRows();  // a column emptied deletes what it held
        // Emptying the parent's column deletes the child, whose own column then deletes the
        // grandchild, which makes two.
        EXPECT_EQ(deleted, 2);
        // Added after the clearing, so this third table is deleted by the parent's destructor at
        // the end of the block.
        cTable* again = new CountedTable("T,x", deleted);
        parent.AddValue(1, &again);
    }
    EXPECT_EQ(deleted, 3);
}

TEST(cTable, CopyFromTakesColumnsAndValues) {
    cTable source("U,id;T,name,nick,4");
    std::uint32_t v = 7;
    source.AddValue(0, &v);
    source.AddValue(1, "seven");
    // Starts with a column and a name of its own to show that copying replaces the one and clears
    // the other.
    cTable copy("D,old");
    copy.SetName("kept?");
    EXPECT_TRUE(copy.CopyFrom(&source));
    EXPECT_EQ(Columns(copy), Columns(source));
    EXPECT_EQ(copy.Rows(), 1);
    // Changing the source afterwards proves that the copy holds its own text.
    source.SetValue(1, 0, "changed");
    EXPECT_STREQ(static_cast<const char*>(copy.ValueAt(1, 0)), "seven");
    EXPECT_EQ(copy.Name().Str(), "");
    // A null source still empties the table before it reports failure.
    EXPECT_FALSE(copy.CopyFrom(nullptr));
    EXPECT_EQ(copy.ColumnCount(), 0);
}

TEST(cTableColumn, SearchesByType) {
    cTable t("T,name;U,n;Tb,sub;G,id");
    for (const char* s : {"Alpha", "alpine", "beta", "ALPHA"}) t.AddValue(0, s);
    // The value 123 stands between the two 12s to show that typed digits match a whole number and
    // not its beginning.
    for (std::uint32_t v : {12u, 7u, 123u, 12u}) t.AddValue(1, &v);
    cTableColumn* name = t.Column(0);
    cTableColumn* n = t.Column(1);

    EXPECT_EQ(name->ColumnFind(0, "alpha"), 0);
    EXPECT_EQ(name->ColumnFindFirst(0, "alpha"), 0);
    // Goes from row 0 to row 3 because the comparison ignores case.
    EXPECT_EQ(name->ColumnFindNext(0, "alpha"), 3);
    EXPECT_EQ(name->ColumnFindNext(0, "alpha"), -1);
    EXPECT_EQ(name->ColumnFindNext(0, "alpha"), -1);  // the cursor stays at -1
    EXPECT_EQ(name->ColumnFindValue(0, 12, nullptr), -1);  // unsigned columns only
    EXPECT_EQ(n->ColumnFindValue(1, 12, nullptr), 0);
    const std::uint32_t seven = 7;
    EXPECT_EQ(n->ColumnFind(1, &seven), 1);
    EXPECT_EQ(name->ColumnName(0).Str(), "Column");
    EXPECT_EQ(t.ColumnFind(0, "alpha"), -1);  // a table itself does not search

    // Incremental search by typed text: a prefix for texts, the number for unsigned values;
    // Next wraps to the first match when it runs out.
    EXPECT_EQ(name->ColumnFindFirstPrefix(0, "AL", nullptr), 0);
    EXPECT_EQ(name->ColumnFindNextPrefix(0, "AL", nullptr), 1);
    EXPECT_EQ(name->ColumnFindNextPrefix(0, "AL", nullptr), 3);
    // The cursor is at 3, so the search from 4 finds nothing and starts over at 0.
    EXPECT_EQ(name->ColumnFindNextPrefix(0, "AL", nullptr), 0);
    EXPECT_EQ(name->ColumnFindFirstPrefix(0, "", nullptr), -1);
    EXPECT_EQ(n->ColumnFindFirstPrefix(1, "12", nullptr), 0);
    EXPECT_EQ(n->ColumnFindNextPrefix(1, "12", nullptr), 3);
    EXPECT_EQ(n->ColumnFindFirstPrefix(1, "1x", nullptr), -1);
    // Larger than 4294967295, the highest value that fits in 32 bits, so it can match no element.
    EXPECT_EQ(n->ColumnFindFirstPrefix(1, "99999999999", nullptr), -1);
    // Typed digits find a number only in an unsigned column: a wide-text column holding "A"
    // (code 65) does not answer "65".
    cTable wide("Wt,w");
    wide.AddValue(0, u"A");
    EXPECT_EQ(wide.Column(0)->ColumnFindFirstPrefix(0, "65", nullptr), -1);

    // Column 2 owns this table once it is added, so the test does not delete it.
    cTable* sub = new cTable("T,x");
    t.AddValue(2, &sub);
    EXPECT_EQ(t.Column(2)->ColumnFindTable(2, sub), 0);
    EXPECT_EQ(name->ColumnFindTable(0, sub), -1);

    GUID g{};
    g.data1 = 0xABCDEF;
    t.AddValue(3, &g);
    EXPECT_EQ(t.Column(3)->FindGuid(3, &g), 0);
}

// Each AddValue must append and update the row count under one lock, or values could be lost
// between threads.
TEST(cTable, ConcurrentAddsKeepEveryValue) {
    cTable t("U,n");
    // Declared after the table, so the threads would be joined before the table is destroyed even
    // if the test left early.
    std::vector<std::jthread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&t] {
            for (std::uint32_t i = 0; i < 500; ++i) t.AddValue(0, &i);
        });
    // Destroying a jthread joins it, so all four have finished their 500 adds before the count is
    // read.
    threads.clear();
    EXPECT_EQ(t.Rows(), 2000);
}

}  // namespace
}  // namespace korvan::core
