/*
 * Checks the row cursor against small in-memory tables that the tests build from column schema
 * strings, where a column's index is its place in the schema. Values go in through the cursor or,
 * for the text-only tables, straight into the table. Most checks lean on the calls before them,
 * because adding, seeking and deleting change the current row that the getters read. Tables are
 * declared ahead of their cursors, so the plain pointer a cursor holds stays valid until the
 * cursor is gone.
 */
#include "core/table/cRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan::core {
namespace {

// A table of one text column holding the texts, in that order.
std::unique_ptr<cTable> TextTable(std::initializer_list<const char*> texts) {
    auto t = std::make_unique<cTable>("T,name");
    // Filled before a cursor is attached: a cursor caches its row count and could lag behind
    // values added directly to the table.
    for (const char* s : texts) t->AddValue(0, s);
    return t;
}

TEST(cRow, AgencyTableRoundTrip) {
    cTable agencies("U,Agency;T,Abbr;T,Name;Tb,ds");
    cRow row(&agencies);
    EXPECT_EQ(row.CurrentRow(), -1);
    EXPECT_EQ(row.AddValue(0, std::uint32_t{540}), 0);
    EXPECT_EQ(row.CurrentRow(), 0);
    EXPECT_TRUE(row.SetFromText(1, 0, "UKHO"));
    EXPECT_TRUE(row.SetFromText(2, 0, "United Kingdom Hydrographic Office"));
    cTable* ds = new cTable("T,name");
    // The column owns the nested table from here on, so the test never deletes ds.
    EXPECT_TRUE(row.SetValue(3, 0, ds));
    EXPECT_EQ(row.GetUint(0), 540u);
    EXPECT_EQ(row.GetText(1).Str(), "UKHO");
    EXPECT_EQ(row.GetAsText(2).Str(), "United Kingdom Hydrographic Office");
    EXPECT_EQ(row.GetTable(3), ds);
    EXPECT_EQ(row.GetAsText(0).Str(), "540");

    EXPECT_EQ(row.ColumnIndex("Name"), 2);
    EXPECT_EQ(row.ColumnIndex("name"), -1);  // names match exactly
    EXPECT_EQ(row.ColumnIndexByAlias("Abbr"), 1);
    EXPECT_EQ(row.ColumnCount(), 4);
    EXPECT_TRUE(row.SetColumnTag(1, 9));
    EXPECT_EQ(row.GetColumnTag(1), 9);
    EXPECT_FALSE(row.SetColumnTag(4, 9));
    EXPECT_EQ(row.GetColumnTag(-1), 0);

    row.DeleteAll();
    EXPECT_EQ(row.RowCount(), 0);
    // DeleteAll keeps the current row at 0, so this reads a row that no longer exists and gets
    // null.
    EXPECT_EQ(row.GetTable(3), nullptr);
}

TEST(cRow, Moving) {
    cTable empty("T,name");
    cRow none(&empty);
    EXPECT_FALSE(none.First());
    EXPECT_FALSE(none.Last());

    auto t = TextTable({"a", "b", "c"});
    cRow row(t.get());
    EXPECT_EQ(row.CurrentRow(), 0);  // a new cursor stands on the first row
    EXPECT_TRUE(row.Next());
    EXPECT_TRUE(row.Next());
    EXPECT_FALSE(row.Next());
    EXPECT_EQ(row.GetText(0).Str(), "c");  // a failed move keeps the current row
    EXPECT_TRUE(row.Go(1));
    EXPECT_FALSE(row.Go(-1));
    EXPECT_EQ(row.Position(), 1);
    // The failed move still stores position 3, which is why the check that follows looks at the
    // current row and not at the position.
    EXPECT_FALSE(row.Go(3));
    EXPECT_EQ(row.CurrentRow(), 1);
    EXPECT_TRUE(row.Last());
    EXPECT_EQ(row.CurrentRow(), 2);

    // Attaching leaves the cursor at -1, while the constructor also calls First.
    row.Attach(t.get());
    EXPECT_EQ(row.CurrentRow(), -1);
    EXPECT_EQ(row.GetText(0).Str(), "");
    cRow detached;
    EXPECT_EQ(detached.AddValue(0, "x"), -1);
    EXPECT_EQ(detached.ColumnType(0), 3u);
    EXPECT_EQ(detached.GetAsText(0).Str(), "");
}

TEST(cRow, SeekAndFind) {
    auto t = TextTable({"North", "south", "East"});
    cRow row(t.get());
    EXPECT_TRUE(row.Seek(0, "SOUTH"));
    EXPECT_EQ(row.CurrentRow(), 1);
    EXPECT_FALSE(row.Seek(0, "west"));
    EXPECT_EQ(row.Find(0, "east"), 2);
    EXPECT_EQ(row.Find(5, "east"), -1);

    cTable numbers("U,n");
    cRow n(&numbers);
    for (std::uint32_t v : {7u, 5u, 5u}) n.AddValue(0, v);
    // No order is in place and 7, 5, 5 is not ascending, yet the value is found; of the two fives
    // the first one, at position 1, is given.
    EXPECT_EQ(n.FindSorted(0, 5), 1);
    EXPECT_TRUE(n.SeekSorted(0, 7));
    EXPECT_EQ(n.CurrentRow(), 0);
    EXPECT_EQ(row.FindSorted(0, 5), -1);  // unsigned columns only

    auto words = TextTable({"beta", "be ta", "be,ta"});
    cRow w(words.get());
    // "beta" fails because a "t" follows the prefix, so the match is "be ta" in row 1, ended by
    // its blank.
    EXPECT_EQ(w.FindWord(0, "be", 0), 1);
    EXPECT_TRUE(w.SeekWord(0, "BE", ','));
    EXPECT_EQ(w.CurrentRow(), 1);  // a blank also ends the word
    EXPECT_TRUE(w.SeekWord(0, "be,ta", 0));  // terminator 0: a plain Seek
    EXPECT_EQ(w.CurrentRow(), 2);
    EXPECT_EQ(w.FindFirstPrefix(0, "BE"), 0);
    // The search carries on from the match at position 0; the cursor itself stands on row 2 and
    // plays no part.
    EXPECT_EQ(w.FindNextPrefix(0, "BE"), 1);
}

TEST(cRow, SeekWhereSeekRowAndSeekNext) {
    cTable t("U,agency;T,abbr;D,scale");
    cRow row(&t);
    const struct {
        std::uint32_t agency;
        const char* abbr;
        double scale;
    } rows[] = {{1, "GB", 0.5}, {2, "NO", 1.0}, {1, "FR", 2.5}, {1, "gb", 4.0}};
    for (const auto& r : rows) {
        // Adding to the first column creates the row, and the returned index places the other two
        // values in that same row.
        const int i = row.AddValue(0, r.agency);
        row.SetValue(1, i, r.abbr);
        row.SetValue(2, i, r.scale);
    }
    // The seek takes an untyped pointer, so the variable has to have the column's own 32-bit
    // unsigned type.
    const std::uint32_t one = 1;
    EXPECT_EQ(row.SeekWhere(0, &one, 1, "fr"), 2);
    // With -1 the text is ignored and row 0 matches on the agency alone; a column that does not
    // exist, such as 7 below, fails instead.
    EXPECT_EQ(row.SeekWhere(0, &one, -1, "fr"), 0);
    EXPECT_EQ(row.SeekWhere(0, &one, 1, "NO"), -1);
    EXPECT_EQ(row.SeekWhere(0, &one, 7, "fr"), -1);
    EXPECT_EQ(row.SeekWhere(9, &one, -1, nullptr), -1);

    EXPECT_EQ(row.SeekRow("1;FR"), 2);
    // Row 0 also starts with 1 and GB, but its scale reads "0.5". Row 3 matches because 4.0
    // formatted with %g reads "4" and "gb" equals "GB" without regard to case.
    EXPECT_EQ(row.SeekRow("1;GB;4"), 3);
    EXPECT_EQ(row.SeekRow("2"), 1);
    EXPECT_EQ(row.SeekRow("1;GB;4;x"), -1);  // more values than columns
    EXPECT_EQ(row.SeekRow(""), -1);
    EXPECT_EQ(row.SeekRow(nullptr), -1);
    EXPECT_EQ(row.SeekRow("3"), -1);

    // Restarts the column's search at row 0, which SeekNext relies on: the value 1 then turns up
    // in rows 2 and 3, and the last, failing call leaves the cursor on row 3.
    EXPECT_EQ(row.SeekWhere(0, &one, -1, nullptr), 0);
    EXPECT_EQ(row.SeekNext(0, &one), 2);
    EXPECT_EQ(row.SeekNext(0, &one), 3);
    EXPECT_EQ(row.SeekNext(0, &one), -1);
    EXPECT_EQ(row.CurrentRow(), 3);
}

TEST(cRow, DeleteRowLeavesTheCursorNowhere) {
    auto t = TextTable({"a", "b", "c"});
    cRow row(t.get());
    row.Go(1);
    row.DeleteRow();
    EXPECT_EQ(row.RowCount(), 2);
    EXPECT_EQ(row.CurrentRow(), -1);
    EXPECT_EQ(row.Position(), -1);
    // "c" has moved up from row 2 to row 1.
    EXPECT_TRUE(row.Go(1));
    EXPECT_EQ(row.GetText(0).Str(), "c");
    row.Attach(t.get());
    row.DeleteRow();  // nowhere: nothing happens
    EXPECT_EQ(row.RowCount(), 2);
}

TEST(cRow, ConversionFromText) {
    cTable t("U,n;T,s;B,b;W,w;D,d;G,g;Tb,t;P,p;Wt,wide");
    cRow row(&t);
    struct Case {
        int column;
        const char* text;
        const char* readBack;
    };
    // Text is read up to the first character that does not fit, and narrow columns keep the low
    // bits: 300 - 256 = 44 for a byte, 65537 - 65536 = 1 for a word. "-1" reads back unchanged
    // because unsigned values are printed as signed.
    const Case cases[] = {
        {0, nullptr, "0"},     // a null text counts as "0"
        {1, nullptr, "0"},     {0, "42abc", "42"},  {0, "abc", "0"},     {0, "-1", "-1"},
        {0, " +17", "17"},     {2, "300", "44"},   {3, "65537", "1"},   {4, "2.5e3x", "2500"},
        {4, "junk", "0"},      {5, "{6B29FC40-CA47-1067-B31D-00DD010662DA}", "{6B29FC40-CA47-1067-B31D-00DD010662DA}"},
        {5, "not a guid", "{00000000-0000-0000-0000-000000000000}"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(row.SetFromText(c.column, 0, c.text)) << c.column;
        // The cursor was made over an empty table and stands nowhere, so it must move to row 0
        // before reading.
        row.Go(0);
        EXPECT_EQ(row.GetAsText(c.column).Str(), c.readBack) << c.column << " " << (c.text ? c.text : "null");
    }
    EXPECT_EQ(row.AddFromText(6, "1"), -1);  // a table column takes no text
    EXPECT_FALSE(row.SetFromText(7, 0, "1"));
    EXPECT_FALSE(row.SetFromText(8, 0, "x"));
    EXPECT_EQ(row.AddFromText(1, "second"), 1);
    EXPECT_EQ(row.CurrentRow(), 1);
    // Goes in at row 1, where the cursor stands, and pushes "second" to row 2.
    EXPECT_TRUE(row.InsertFromText(1, "inserted"));
    EXPECT_EQ(row.GetText(1).Str(), "inserted");
}

TEST(cRow, GetAsTextByType) {
    cTable t("U,n;B,b;W,w;D,d;P,p;Wt,wide;G,g;Tb,t");
    cRow row(&t);
    row.AddValue(0, std::uint32_t{0xFFFFFFFFu});
    row.SetValue(1, 0, std::uint8_t{255});
    row.SetValue(2, 0, std::uint16_t{65535});
    row.SetValue(3, 0, 0.1);
    row.SetValue(4, 0, cPoint{3, 4});
    row.SetValue(5, 0, u"Gr\u00FC\u00DFe");
    EXPECT_EQ(row.GetAsText(0).Str(), "-1");
    EXPECT_EQ(row.GetAsText(1).Str(), "255");
    EXPECT_EQ(row.GetAsText(2).Str(), "65535");
    EXPECT_EQ(row.GetAsText(3).Str(), "0.1");
    EXPECT_EQ(row.GetAsText(4).Str(), "");
    EXPECT_EQ(row.GetPoint(4), (cPoint{3, 4}));
    // The 16-bit text comes back as UTF-8. The literal is split because the "e" would otherwise be
    // read as a further digit of the hex escape.
    EXPECT_EQ(row.GetAsText(5).Str(), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(row.GetAsText(6).Str(), "{00000000-0000-0000-0000-000000000000}");  // no GUID in this row
    EXPECT_EQ(row.GetAsText(7).Str(), "0");  // no table
    EXPECT_EQ(row.GetAsText(8).Str(), "");
    EXPECT_FALSE(row.GetWideText(7).has_value());
    EXPECT_EQ(row.GetWideText(5).value(), u"Gr\u00FC\u00DFe");
}

TEST(cRow, TypedValuesMustFitTheColumn) {
    cTable t("T,s;B,b;U,u;Tb,t;G,g");
    cRow row(&t);
    // Numbers convert between the numeric columns; references and texts must match.
    EXPECT_EQ(row.AddValue(0, std::uint32_t{5}), -1);
    // The cast picks the table overload; a bare nullptr would fit several pointer overloads.
    EXPECT_EQ(row.AddValue(0, static_cast<cTable*>(nullptr)), -1);
    // The byte column keeps the low eight bits, so 0x1234 becomes 0x34.
    EXPECT_EQ(row.AddValue(1, std::uint32_t{0x1234}), 0);
    EXPECT_EQ(row.GetByte(1), 0x34);
    EXPECT_TRUE(row.SetValue(2, 0, std::uint8_t{200}));
    EXPECT_EQ(row.GetUint(2), 200u);
    EXPECT_EQ(row.GetByte(2), 200);
    EXPECT_TRUE(row.SetValue(2, 0, -2));
    EXPECT_EQ(row.GetUint(2), 0xFFFFFFFEu);
    EXPECT_FALSE(row.SetValue(1, 0, "text"));
    EXPECT_FALSE(row.SetValue(3, 0, GUID{}));
    EXPECT_EQ(row.GetTable(0), nullptr);  // wrong type reads as none
    EXPECT_EQ(row.GetText(1).Str(), "");
    GUID g{};
    g.data1 = 7;
    EXPECT_TRUE(row.SetValue(4, 0, g));
    EXPECT_EQ(row.GetGuid(4), g);
    EXPECT_EQ(row.FindGuid(4, &g), 0);
    EXPECT_TRUE(row.InsertValue(2, std::uint32_t{9}));
    EXPECT_EQ(row.GetUint(2), 9u);
    row.Attach(&t);
    EXPECT_FALSE(row.InsertValue(2, std::uint32_t{9}));  // standing nowhere
}

TEST(cRow, SortByOrdersThePositions) {
    auto t = TextTable({"pear", "apple", "Banana"});
    cRow row(t.get());
    row.SortBy(0);
    ASSERT_NE(row.Order(), nullptr);
    const std::vector<int> rows = {row.Order()->Map(0), row.Order()->Map(1), row.Order()->Map(2)};
    // Sorting ignores case: by character code "Banana" would come before "apple".
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(row.Go(0));
    EXPECT_EQ(row.CurrentRow(), 1);
    EXPECT_EQ(row.GetText(0).Str(), "apple");

    // Searches that give row indexes move to that row's position.
    EXPECT_TRUE(row.Seek(0, "PEAR"));
    EXPECT_EQ(row.Position(), 2);
    EXPECT_EQ(row.CurrentRow(), 0);
    EXPECT_EQ(row.FindFirstPrefix(0, "b"), 1);  // a position

    // Removing row 0 moves apple from row 1 to 0 and Banana from 2 to 1, so the order has to be
    // renumbered from {1, 2, 0} to {0, 1}.
    row.DeleteRow();  // pear: position 2, row 0
    EXPECT_EQ(row.RowCount(), 2);
    EXPECT_EQ(t->ColumnCount(), 1);
    row.Go(0);
    EXPECT_EQ(row.GetText(0).Str(), "apple");
    EXPECT_EQ(row.CurrentRow(), 0);
    EXPECT_EQ(row.Order()->Map(1), 1);
    EXPECT_EQ(row.Order()->Order()->Count(), 2u);

    row.SortBy(5);
    EXPECT_EQ(row.Order(), nullptr);
}

TEST(cRow, SortByNumbersAndMissingTexts) {
    cTable t("U,n;T,s;B,b");
    cRow row(&t);
    for (std::uint32_t v : {30u, 10u, 20u}) row.AddValue(0, v);
    // Set before any sorting, while positions still equal rows; after SortBy(0), position 0 would
    // mean row 1.
    row.SetValue(1, 0, "x");
    row.SetValue(1, 2, "a");  // row 1 holds no text
    row.SortBy(0);
    EXPECT_EQ(row.Order()->Map(0), 1);
    EXPECT_EQ(row.Order()->Map(2), 0);
    row.SortBy(1);
    const std::vector<int> rows = {row.Order()->Map(0), row.Order()->Map(1), row.Order()->Map(2)};
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 0}));  // the row without text first
    row.SortBy(2);  // byte values give no order: positions are rows
    ASSERT_NE(row.Order(), nullptr);
    EXPECT_EQ(row.Order()->Order(), nullptr);
    EXPECT_EQ(row.Order()->Map(2), 2);
}

}  // namespace
}  // namespace korvan::core
