#pragma once
// The object catalogue (ManUpdate.htm): nested lists of object groups and entries, each entry
// with a table of its class acronym and attributes, read from a small subset of HTML (ul, li,
// table, tr, th, td; every other tag is passed over) into a tree of tables, and the questions
// the manual update screens ask of it.
//
// Every catalogue table has the columns "name" (text), "layer" (byte: a list item's nesting
// depth, 255 for the rows of an attribute table), "child" (the table of the list nested under
// the item) and "table" (the item's attribute table), and an attribute table the text columns
// "Value1", "Value2", ... as its cells arrive. An attribute table's first row is ("acronim",
// class acronym); each further row an attribute: Value1 its acronym, Value2 "+" for a key
// attribute, Value3 its values ("1,2,3" or "0-9", then "#" and the default; "#0" allows empty).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/cRow.h"
#include "core/table/cTable.h"
#include "core/table/cText.h"
#include "platform/win/Com.h"

namespace ce {
class Dictionary;
}

namespace korvan::manualupdates {

class CFeatureEntry;
using korvan::core::cRow;
using korvan::core::cTable;
using korvan::core::cText;

// One node of the tree of object types.
struct TMUTreeItem {
    static constexpr int32_t kGroup = 0;
    static constexpr int32_t kEntry = 2;  // with an attribute table
    cText name;
    cTable* attributes = nullptr;  // of the catalogue, not owned; null for a group
    int32_t kind = kGroup;         // the image of the node
    std::vector<std::unique_ptr<TMUTreeItem>> children;
};

// Where FillValueList puts the value choices of an attribute (a combo box or a list box).
class ValueChoices {
public:
    virtual ~ValueChoices() = default;
    virtual void Clear() = 0;
    // Adds a choice; gives its index.
    virtual int Add(const std::string& text, int32_t value) = 0;
    virtual void Select(int index) = 0;
    // A combo box lists "not defined" as -1, a list box as 0.
    virtual bool IsCombo() const = 0;
};

// Tag codes of ReadTag.
enum HtmlTag : int32_t {
    kTagNone = 0,
    kTagLi = 1,
    kTagUl = 2,
    kTagTable = 4,
    kTagTr = 8,
    kTagCell = 16,
    kTagCellEnd = 32,
    kTagTrEnd = 64,
    kTagTableEnd = 128,
    kTagUlEnd = 256,
    kTagLiEnd = 512,
    kTagOther = 4096,
};

class cHtmlParser {
public:
    // The catalogue's bounds: a line is read up to kMaxLine characters (the rest of a longer
    // line is read as the next one), lists nest at most kMaxDepth deep (deeper lists are read as
    // their parent's items), a table holds at most kMaxColumns columns and the catalogue at most
    // kMaxRows rows; what lies beyond a bound is passed over.
    static constexpr size_t kMaxLine = 1023;
    static constexpr int32_t kMaxDepth = 64;
    static constexpr int32_t kMaxColumns = 64;
    static constexpr int32_t kMaxRows = 20000;

    cHtmlParser();
    ~cHtmlParser();
    cHtmlParser(const cHtmlParser&) = delete;
    cHtmlParser& operator=(const cHtmlParser&) = delete;

    void Reset();
    // The largest catalogue read: some twenty times the chart engine's own.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    // True when the file was read to its end and held a list; false when it could not be opened
    // or read (what was read stays), is larger than kMaxFileBytes (nothing is read) or holds no
    // list, so that it is no catalogue.
    bool LoadFile(const std::filesystem::path& path);
    // One line of the catalogue.
    void ParseChunk(std::string_view line);
    cTable* Root() const { return root_.get(); }

    cTable* FindByAcronym(std::string_view acronym, int32_t* rowIndex, cTable* table = nullptr) const;
    cTable* FindByName(std::string_view name, int32_t* rowIndex, cTable* table = nullptr) const;
    bool LocateAttributes(cRow& cursor, std::string_view name, std::string_view secondName) const;
    void BuildTree(std::vector<std::unique_ptr<TMUTreeItem>>& out, cTable* table = nullptr,
                   TMUTreeItem* parent = nullptr) const;
    cTable* ChooseEntry(std::string* name, const CFeatureEntry& feature, const ce::Dictionary& dictionary);
    cTable* ChooseEntryInGroup(std::string* name, std::string_view group, const CFeatureEntry& feature,
                               const ce::Dictionary& dictionary);
    bool SetEmptyAttributes(std::string_view name, std::string_view secondName, CFeatureEntry* feature,
                            const ce::Dictionary* dictionary) const;
    bool AddDefaultAttributes(std::string_view name, std::string_view secondName, CFeatureEntry* feature,
                              const ce::Dictionary* dictionary) const;
    bool FillValueList(std::string_view name, std::string_view secondName, std::string_view attribute,
                       ValueChoices& window, int32_t selected, const ce::Dictionary& dictionary) const;

    // On the current row of an attribute table.
    static bool IsKeyAttribute(cRow& row);
    static bool AllowsEmpty(cRow& row);
    static bool GetDefaultValue(cRow& row, int32_t* out);
    static bool GetValueRange(cRow& row, uint32_t* lo, uint32_t* hi);
    static bool GetValueList(cRow& row, std::vector<uint32_t>* out);
    static bool ValueMatches(const korvan::win::Variant& value, cRow& row);

    int32_t bestCount() const { return bestCount_; }
    cTable* bestTable() const { return bestTable_; }

private:
    HtmlTag ReadTag(std::string_view line, size_t& at) const;
    static std::string_view ReadText(std::string_view line, size_t& at);
    void OnListItem(std::string_view text);
    void OnListOpen();
    void OnListClose();
    void OnTableOpen();
    void OnRowOpen();
    void OnCell(std::string_view text);
    cTable* ChooseIn(cTable* table, std::string* name, const CFeatureEntry& feature, const ce::Dictionary& dictionary,
                     const std::string& acronym);

    int32_t bestCount_ = -1;
    cTable* bestTable_ = nullptr;
    std::unique_ptr<cTable> root_;
    int32_t depth_ = 0;
    int32_t ignoredDepth_ = 0;  // lists opened beyond kMaxDepth
    cTable* current_ = nullptr;
    cRow listCursor_;
    cTable* attributeTable_ = nullptr;
    cRow attributeCursor_;
    int32_t cellCount_ = 0;
    int32_t rows_ = 0;
    // The open nested lists: their parent table and the parent row.
    std::vector<std::pair<cTable*, int32_t>> stack_;
};

// Adds one value choice: "not defined" for the value -1 or 0, then the value's dictionary text;
// the last item added is selected when the value is the selected one.
void AddValueItem(ValueChoices& window, int32_t attributeCode, int32_t value, int32_t selected,
                  const ce::Dictionary& dictionary);

}  // namespace korvan::manualupdates
