/*
 * Tests the catalogue parser on small HTML texts given as chunks or as files in a temporary
 * folder. The fixture loads one catalogue of two groups and three entries, and its tests look
 * entries up, read their value rules, match them against an object and fill choice lists from
 * them. The tests without the fixture feed the parser single chunks, broken nesting and oversized
 * input. Results are read through cRow cursors, going down from the root table by the table
 * columns of each row.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "manualupdates/catalogue/HtmlParser.h"
#include "manualupdates/model/FeatureEntry.h"
#include "outside/chartengine/store/Dictionary.h"
#include "tests/TestSupport.h"

namespace korvan::manualupdates {
namespace {

using korvan::win::Variant;

// A combo box or list box of value choices.
class Choices : public ValueChoices {
public:
    explicit Choices(bool combo) : combo_(combo) {}
    // The selection goes with the items, so an index from an earlier fill cannot outlast them.
    void Clear() override { items.clear(), selected = -1; }
    int Add(const std::string& text, int32_t value) override
    {
        items.emplace_back(text, value);
        // The index of the item just added, in the numbering that Select takes.
        return int(items.size()) - 1;
    }
    void Select(int index) override { selected = index; }
    bool IsCombo() const override { return combo_; }
    std::vector<std::pair<std::string, int32_t>> items;
    int selected = -1;

private:
    bool combo_;
};

// A missing row and a missing column give different texts, so a failed comparison shows which of
// the two was absent.
std::string textAt(cTable* table, int row, const char* column)
{
    cRow r(table);
    if (!r.Go(row)) return "<no row>";
    const int at = r.ColumnIndex(column);
    return at < 0 ? "<no column>" : r.GetText(at).Str();
}

// The table held in a cell, or null when the row does not exist; chained calls walk down the
// nested lists.
cTable* tableAt(cTable* table, int row, int column)
{
    cRow r(table);
    return r.Go(row) ? r.GetTable(column) : nullptr;
}

// Columns of a list's row that hold tables: the nested list of a group, and the attribute table of
// an entry.
constexpr int kChild = 2, kTable = 3;

// In an attribute row the third cell marks a key attribute with a plus, and the fourth holds the
// permitted values, then # and the default. The lower-case tags, the lower-case acronym and the
// blank before Port hand buoy are there to be tolerated by the lookups.
const char* kCatalogue = R"(<html><body>
<UL><LI>Buoys<UL>
<LI>Lateral buoy
<TABLE><TR><TD>acronim</TD><TD>BOYLAT</TD></TR>
<TR><TD>Category of lateral mark</TD><TD>CATLAM</TD><TD> +</TD><TD>1,2,3,4#0</TD></TR>
<TR><TD>Colour</TD><TD>COLOUR</TD><TD></TD><TD>1,2,3#2</TD></TR>
<TR><TD>Value of sounding</TD><TD>VALSOU</TD><TD></TD><TD></TD></TR>
</TABLE>
<LI> Port hand buoy
<table><tr><td>acronim</td><td>boylat</td></tr><tr><td>Category</td><td>CATLAM</td><td>+</td><td>1#1</td></tr></table>
</UL>
<LI>Dangers<UL><LI>Wreck<table><tr><td>acronim</td><td>WRECKS</td></tr>
<tr><td>Category</td><td>CATWRK</td><td>+</td><td>0-9#0</td></tr></table></UL>
</UL></body></html>
)";

class HtmlParserTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dictionary);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before LoadFile opens it.
        std::ofstream(home / "ManUpdate.htm") << kCatalogue;
        ASSERT_TRUE(parser.LoadFile(home / "ManUpdate.htm"));
    }
    korvan::test::TempProgramFolder home;
    std::shared_ptr<const ce::Dictionary> dictionary = ce::Dictionary::standard();
    cHtmlParser parser;
};

TEST(HtmlParser, TheOneLineCatalogueOfThePart)
{
    cHtmlParser p;
    p.ParseChunk("<UL><LI>Buoys<UL><LI>Lateral buoy<TABLE><TR><TD>acronim<TD>BOYLAT</TABLE></UL></UL>");
    cTable* root = p.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(textAt(root, 0, "name"), "Buoys");
    cRow r(root);
    ASSERT_TRUE(r.Go(0));
    // The byte in column 1 tells the kinds of item apart: 1 here for a group with a nested list, 2
    // below for an entry with an attribute table.
    EXPECT_EQ(r.GetByte(1), 1);
    cTable* child = tableAt(root, 0, kChild);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(textAt(child, 0, "name"), "Lateral buoy");
    cRow c(child);
    ASSERT_TRUE(c.Go(0));
    EXPECT_EQ(c.GetByte(1), 2);
    cTable* attributes = tableAt(child, 0, kTable);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(textAt(attributes, 0, "name"), "acronim");
    EXPECT_EQ(textAt(attributes, 0, "Value1"), "BOYLAT");
    // An item text ends at the line end; a second table under the item replaces the first.
    p.Reset();
    // The item stays open between the two calls, so the tables of the next chunk belong to Wreck.
    p.ParseChunk("<ul><li>Wreck");
    p.ParseChunk("<table><tr><td>acronim</td><td>X</td></tr></table><table><tr><td>acronim</td><td>WRECKS</td></tr></table></ul>");
    EXPECT_EQ(textAt(p.Root(), 0, "name"), "Wreck");
    EXPECT_EQ(textAt(tableAt(p.Root(), 0, kTable), 0, "Value1"), "WRECKS");
}

TEST_F(HtmlParserTest, FindsEntriesAndTellsTheirValues)
{
    int32_t row = -1;
    // The acronym is found whatever its case. The result is the table holding the entry, and the
    // row counts within that table: Wreck is row 0 of its own group.
    EXPECT_NE(parser.FindByAcronym("wrecks", &row), nullptr);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(parser.FindByAcronym("UNSARE", &row), nullptr);
    // The name matches despite the other case and the leading blank in the catalogue; the entry is
    // the second under Buoys, hence row 1.
    cTable* in = parser.FindByName("port hand buoy", &row);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(parser.FindByName("Anchorage", &row), nullptr);
    // A failed search resets the row instead of leaving the 1 from the search before.
    EXPECT_EQ(row, -1);

    cRow cursor;
    ASSERT_TRUE(parser.LocateAttributes(cursor, "Buoys", "Lateral buoy"));
    EXPECT_FALSE(parser.LocateAttributes(cursor, "Buoys", "Cardinal buoy"));
    EXPECT_FALSE(parser.LocateAttributes(cursor, "Buoys", ""));  // a group has no table
    // With an empty second name the first one may name the entry itself, without its group.
    ASSERT_TRUE(parser.LocateAttributes(cursor, "Lateral buoy", ""));
    // Row 0 is the acronym row, so the attributes start at row 1 with CATLAM.
    ASSERT_TRUE(cursor.Go(2));  // COLOUR, '1,2,3#2'
    int32_t fallback = 0;
    EXPECT_TRUE(cHtmlParser::GetDefaultValue(cursor, &fallback));
    EXPECT_EQ(fallback, 2);
    std::vector<uint32_t> list;
    EXPECT_TRUE(cHtmlParser::GetValueList(cursor, &list));
    EXPECT_EQ(list, (std::vector<uint32_t>{1, 2, 3}));
    uint32_t lo = 0, hi = 0;
    // A list with commas is not a range, even when its numbers follow one another.
    EXPECT_FALSE(cHtmlParser::GetValueRange(cursor, &lo, &hi));
    // The default decides this: #2 demands a value, while the rows ending in #0 may stay empty.
    EXPECT_FALSE(cHtmlParser::AllowsEmpty(cursor));
    EXPECT_FALSE(cHtmlParser::ValueMatches(Variant(int32_t(4)), cursor));
    EXPECT_TRUE(cHtmlParser::ValueMatches(Variant(int32_t(2)), cursor));
    // A text is not held against the numbers, so it matches although the list has only 1, 2 and 3.
    EXPECT_TRUE(cHtmlParser::ValueMatches(Variant("text"), cursor));
    // The lambda moves the same cursor back to CATLAM, the row with the plus, before it is passed
    // on.
    EXPECT_TRUE(cHtmlParser::IsKeyAttribute(*[&] { cursor.Go(1); return &cursor; }()));
    ASSERT_TRUE(parser.LocateAttributes(cursor, "Wreck", ""));
    ASSERT_TRUE(cursor.Go(1));  // '0-9#0'
    EXPECT_TRUE(cHtmlParser::AllowsEmpty(cursor));
    EXPECT_TRUE(cHtmlParser::GetValueRange(cursor, &lo, &hi));
    EXPECT_EQ(std::pair(lo, hi), std::pair(0u, 9u));
    // No value at all matches here because the row may stay empty.
    EXPECT_TRUE(cHtmlParser::ValueMatches(Variant(), cursor));
    EXPECT_FALSE(cHtmlParser::ValueMatches(Variant(int32_t(10)), cursor));

    std::vector<std::unique_ptr<TMUTreeItem>> tree;
    parser.BuildTree(tree);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0]->kind, TMUTreeItem::kGroup);
    ASSERT_EQ(tree[0]->children.size(), 2u);
    // The tree keeps the name as written, with the blank that FindByName overlooks.
    EXPECT_EQ(tree[0]->children[1]->name.Str(), " Port hand buoy");
    EXPECT_EQ(tree[0]->children[1]->kind, TMUTreeItem::kEntry);
}

TEST_F(HtmlParserTest, ChoosesTheEntryWhoseKeysTheObjectMatches)
{
    CFeatureEntry buoy;
    buoy.classCode = dictionary->objectClassByAcronym("BOYLAT")->code;
    SetAttribute(buoy.attributes, dictionary->attributeByAcronym("CATLAM")->code, Variant(int32_t(1)));
    std::string name;
    EXPECT_NE(parser.ChooseEntry(&name, buoy, *dictionary), nullptr);
    EXPECT_EQ(name, "Lateral buoy");  // both match one key: the first wins
    // Now only the first entry matches: 4 is in its list 1,2,3,4 but not in the 1 of Port hand
    // buoy.
    FindAttribute(buoy.attributes, dictionary->attributeByAcronym("CATLAM")->code)->value = Variant(int32_t(4));
    EXPECT_NE(parser.ChooseEntry(&name, buoy, *dictionary), nullptr);
    EXPECT_EQ(name, "Lateral buoy");
    EXPECT_EQ(parser.bestCount(), 1);
    // Dangers has only a WRECKS entry, so no candidate has the class of the buoy, and the name
    // left by the last call is emptied.
    EXPECT_EQ(parser.ChooseEntryInGroup(&name, "Dangers", buoy, *dictionary), nullptr);
    EXPECT_TRUE(name.empty());

    CFeatureEntry made;
    ASSERT_TRUE(parser.AddDefaultAttributes("Lateral buoy", "", &made, dictionary.get()));
    // The class comes from the acronym row of the entry, looked up in the dictionary.
    EXPECT_EQ(made.classCode, buoy.classCode);
    const CAttributeEntry* colour = FindAttribute(made.attributes, dictionary->attributeByAcronym("COLOUR")->code);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->value, Variant(std::vector<int32_t>{2}));  // a list attribute
    // '1,2,3,4#0': a key attribute that may stay empty is added without a value, not as 0.
    const CAttributeEntry* category = FindAttribute(made.attributes, dictionary->attributeByAcronym("CATLAM")->code);
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->value.IsEmpty());
    // VALSOU is neither a key nor given a default, so it is left out at this stage.
    EXPECT_EQ(FindAttribute(made.attributes, dictionary->attributeByAcronym("VALSOU")->code), nullptr);
    ASSERT_TRUE(parser.SetEmptyAttributes("Lateral buoy", "", &made, dictionary.get()));
    // The missing VALSOU has joined CATLAM and COLOUR, which are not added twice.
    EXPECT_EQ(made.attributes.Count(), 3u);
    EXPECT_FALSE(parser.SetEmptyAttributes("", "", &made, dictionary.get()));
}

TEST_F(HtmlParserTest, FillsTheValueChoicesOfAnAttribute)
{
    Choices combo(true);
    ASSERT_TRUE(parser.FillValueList("Lateral buoy", "", "CATLAM", combo, -1, *dictionary));
    // The four values of CATLAM follow a first item that stands for no value, with -1 as its
    // number.
    ASSERT_EQ(combo.items.size(), 5u);
    EXPECT_EQ(combo.items[0], std::pair(std::string("not defined"), -1));
    // The attribute may stay empty and no current value is given, so the item for no value is
    // chosen.
    EXPECT_EQ(combo.selected, 0);
    EXPECT_EQ(combo.items[1].second, 1);
    EXPECT_EQ(combo.items[1].first, dictionary->enumText(dictionary->attributeByAcronym("CATLAM")->code, 1));
    Choices list(false);
    ASSERT_TRUE(parser.FillValueList("Lateral buoy", "", "COLOUR", list, -1, *dictionary));
    // COLOUR must have a value, and its list holds just the three numbers.
    EXPECT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.selected, 1);  // the default, 2
    EXPECT_FALSE(parser.FillValueList("Lateral buoy", "", "NOSUCH", list, -1, *dictionary));
    // A failed fill also removes the three items of the call before.
    EXPECT_TRUE(list.items.empty());
}

// Broken nesting, unknown tags and a table far larger than a catalogue: read within the
// parser's bounds, without a failure; a text without a list is no catalogue, and a file larger
// than a catalogue ever is is not read at all.
TEST(HtmlParser, BadCataloguesAreReadWithinBounds)
{
    korvan::test::TempProgramFolder home;
    // Each text comes with the result expected of LoadFile: whether a list was found in it.
    const std::vector<std::pair<std::string, bool>> broken{
        {"</ul></ul></table></tr><td>stray</td><li>stray", false},
        {"<ul><li>A<ul><li>B<table><tr><td>acronim<td>X<blink><td>Y</blink></ul></ul></ul></ul><li>after", true},
        {"<ul><li>unclosed<ul><li>deeper<table><tr><td>acronim", true},
        {"<ul" "<li" "<table>" "</", true},  // a tag named by its first letters: a list
        {std::string(200, '<') + "ul>", false},
    };
    for (const auto& [text, aList] : broken) {
        std::ofstream(home / "broken.htm") << text;
        cHtmlParser p;
        EXPECT_EQ(p.LoadFile(home / "broken.htm"), aList) << text;
        // The results are not compared; the search and the tree only have to get through whatever
        // tables the broken text left.
        int32_t row = -1;
        p.FindByAcronym("X", &row);
        std::vector<std::unique_ptr<TMUTreeItem>> tree;
        p.BuildTree(tree);
    }
    // Lists nested deeper than the bound stay in the deepest list.
    cHtmlParser deep;
    std::string nested;
    for (int i = 0; i < 500; ++i) nested += "<ul><li>level";
    deep.ParseChunk(nested);
    int32_t depth = 0;
    // Follows the nested list of the first row down and counts the tables, the root included.
    for (cTable* t = deep.Root(); t; t = tableAt(t, 0, kChild)) ++depth;
    EXPECT_EQ(depth, cHtmlParser::kMaxDepth);

    // A 15 MB table in lines of 50 rows: no more rows than the bound, and wide rows cut.
    {
        std::ofstream out(home / "huge.htm");
        out << "<ul><li>Huge<table>\n";
        std::string line;
        for (int i = 0; i < 50; ++i) line += "<tr><td>name</td><td>ACR</td><td>+</td><td>1,2,3#0</td></tr>";
        line += '\n';
        // A line is 3001 bytes, 50 rows of 60 and the line end, so the loop writes 5242 lines or
        // 262100 rows.
        for (size_t written = 0; written < (size_t(15) << 20); written += line.size()) out << line;
        // Ends the table with a long run of stray text and a row of 200 cells, to meet the column
        // bound.
        out << std::string(5000, 'x') << "<tr>" << [] {
            std::string wide;
            for (int i = 0; i < 200; ++i) wide += "<td>c</td>";
            return wide;
        }() << "\n</table></ul>\n";
    }
    cHtmlParser huge;
    ASSERT_TRUE(huge.LoadFile(home / "huge.htm"));
    cTable* table = tableAt(huge.Root(), 0, kTable);
    ASSERT_NE(table, nullptr);
    cRow r(table);
    EXPECT_LE(r.RowCount(), cHtmlParser::kMaxRows);
    EXPECT_LE(r.ColumnCount(), 4 + cHtmlParser::kMaxColumns);
    int32_t row = -1;
    // ACR stands in rows whose first cell is name, not acronim, so it is no entry's acronym.
    EXPECT_EQ(huge.FindByAcronym("ACR", &row), nullptr);
    EXPECT_FALSE(huge.LoadFile(home / "missing.htm"));
    // A failed load drops the catalogue read before it, so no stale root remains.
    EXPECT_EQ(huge.Root(), nullptr);
    // Extends the file to one byte past the limit; only its size has to cause the refusal.
    std::filesystem::resize_file(home / "huge.htm", cHtmlParser::kMaxFileBytes + 1);
    EXPECT_FALSE(huge.LoadFile(home / "huge.htm")) << "larger than a catalogue";
    EXPECT_EQ(huge.Root(), nullptr);
}

}  // namespace
}  // namespace korvan::manualupdates
