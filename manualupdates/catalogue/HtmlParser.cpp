/*
 * Reads a catalogue of nested HTML lists, with attribute tables under the items, into a tree of
 * tables and answers queries on it. LoadFile feeds lines to ParseChunk, whose tag handlers move
 * two cursors and a stack so that the next item, list or cell lands under its owner. Lookups
 * descend from root_ through the child column. In an attribute table the first row names the
 * object class and later rows its attributes, with permitted values and default in a spec such as
 * "1,2,5#2". On top of this, entries are matched to a feature, and features and choice lists are
 * filled.
 */
#include "manualupdates/catalogue/HtmlParser.h"

#include "manualupdates/model/FeatureEntry.h"
#include "outside/chartengine/store/Dictionary.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace korvan::manualupdates {

namespace {

// Lists and attribute tables share this layout, so one set of queries reads both. The Column
// numbers must follow its order; the "Value" columns are added while reading and found by name.
constexpr const char* kSchema = "T,name;B,layer;Tb,child;Tb,table";
enum Column : int { kName = 0, kLayer = 1, kChild = 2, kTable = 3 };
constexpr uint8_t kAttributeRowLayer = 255;

// Lowers the letters of `name` alone, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view name, std::string_view prefix)
{
    if (name.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Removes spaces but not tabs. The result points into the argument's text and must not outlive it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A number of the catalogue: digits and points, read as a whole number.
bool number(std::string_view s, uint32_t& out)
{
    // "12.7" is read as 12 and ".5" as 0, while an empty text, a sign or a space is refused.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c == '.') break;
        // Caps at the largest 32-bit value; the 64-bit sum cannot overflow, because v is capped
        // before the next digit.
        v = std::min<uint64_t>(v * 10 + uint64_t(c - '0'), 0xFFFFFFFFu);
    }
    out = uint32_t(v);
    return true;
}

std::string textOf(cRow& row, const char* column)
{
    // A "Value" column exists only once some row of the table was wide enough, so a missing one
    // reads as empty text.
    const int at = row.ColumnIndex(column);
    return at < 0 ? std::string() : row.GetText(at).Str();
}

// Value3 of an attribute row: the part before the first "#" (the values), and after it (the default).
std::string_view valuesPart(std::string_view spec)
{
    const size_t hash = spec.find('#');
    return hash == std::string_view::npos ? spec : spec.substr(0, hash);
}

std::vector<std::string_view> split(std::string_view s, char at)
{
    // Empty pieces are kept: "1,,2" gives three, and an empty text gives one empty piece, so the
    // result has at least one element.
    std::vector<std::string_view> out;
    for (size_t from = 0;;) {
        const size_t next = s.find(at, from);
        out.push_back(s.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from));
        if (next == std::string_view::npos) return out;
        from = next + 1;
    }
}

// The most values FillValueList lists of a range.
constexpr uint32_t kMaxRangeChoices = 1000;

}  // namespace

cHtmlParser::cHtmlParser() = default;

cHtmlParser::~cHtmlParser() { Reset(); }

// The cursors let go of their tables before root_ frees them; the destructor relies on the same
// order.
void cHtmlParser::Reset()
{
    stack_.clear();
    listCursor_.Attach(nullptr);
    attributeCursor_.Attach(nullptr);
    root_.reset();
    depth_ = 0;
    ignoredDepth_ = 0;
    current_ = nullptr;
    attributeTable_ = nullptr;
    cellCount_ = 0;
    rows_ = 0;
}

bool cHtmlParser::LoadFile(const std::filesystem::path& path)
{
    // The former catalogue is gone even if the load fails, and pointers to its tables no longer
    // hold.
    Reset();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try {
        for (std::string line; std::getline(in, line);) {
            // A longer line is read as several, as a reader of kMaxLine characters at a time does.
            for (size_t at = 0; at < line.size() || at == 0; at += kMaxLine) {
                // ParseChunk keeps no text between calls, so a tag cut by a line or chunk end is
                // not joined up. The list and table position does carry over.
                ParseChunk(std::string_view(line).substr(at, kMaxLine));
                if (line.empty()) break;
            }
        }
        // The end of the file is no error, but a read fault is, and so is a file in which no list
        // was opened.
        return !in.bad() && root_ != nullptr;
    } catch (const std::exception&) {
        return false;  // what was read stays
    }
}

// Finds the next tag from `at` and leaves `at` behind its ">". For "<li>Buoys</li>" it returns
// kTagLi with `at` on the "B", ready for ReadText.
HtmlTag cHtmlParser::ReadTag(std::string_view line, size_t& at) const
{
    at = line.find('<', at);
    if (at == std::string_view::npos) {
        at = line.size();
        return kTagNone;
    }
    size_t start = at + 1;
    const bool closing = start < line.size() && line[start] == '/';
    if (closing) ++start;
    const size_t end = line.find_first_of(" =>", start);
    // A tag whose name runs to the end of the chunk is dropped with the rest of it.
    if (end == std::string_view::npos) {
        at = line.size();
        return kTagNone;
    }
    const std::string_view name = line.substr(start, end - start);
    const size_t close = line.find('>', end);
    at = close == std::string_view::npos ? line.size() : close + 1;
    // Heading and data cells share their values, so both are stored alike.
    static constexpr struct {
        const char* prefix;
        HtmlTag open, close;
    } kTags[] = {{"li", kTagLi, kTagLiEnd}, {"ul", kTagUl, kTagUlEnd}, {"table", kTagTable, kTagTableEnd},
                 {"tr", kTagTr, kTagTrEnd}, {"th", kTagCell, kTagCellEnd}, {"td", kTagCell, kTagCellEnd}};
    for (const auto& tag : kTags)
        if (startsWithNoCase(name, tag.prefix)) return closing ? tag.close : tag.open;
    return kTagOther;
}

// The text ends at the next tag of any kind: "Buoy <b>red" yields "Buoy " with its trailing space.
// Names are stored untrimmed, which is why the name lookups trim both sides.
std::string_view cHtmlParser::ReadText(std::string_view line, size_t& at)
{
    const size_t end = std::min(line.find('<', at), line.size());
    const std::string_view text = line.substr(at, end - at);
    at = end;
    return text;
}

void cHtmlParser::ParseChunk(std::string_view line)
{
    for (size_t at = 0; at < line.size();) {
        switch (ReadTag(line, at)) {
        case kTagNone: return;
        case kTagLi: OnListItem(ReadText(line, at)); break;
        case kTagUl: OnListOpen(); break;
        case kTagUlEnd: OnListClose(); break;
        case kTagTable: OnTableOpen(); break;
        case kTagTableEnd:
            attributeTable_ = nullptr;
            attributeCursor_.Attach(nullptr);
            break;
        case kTagTr: OnRowOpen(); break;
        case kTagCell: OnCell(ReadText(line, at)); break;
        default: break;  // closing li, tr and cells, and other tags
        }
    }
}

void cHtmlParser::OnListItem(std::string_view text)
{
    if (!current_ || rows_ >= kMaxRows) {
        listCursor_.Attach(current_);  // stands on no row: a list under it is read as none
        return;
    }
    const std::string name(text);
    const int row = listCursor_.AddValue(kName, name.c_str());
    if (row < 0) return;
    ++rows_;
    // OnListOpen raises depth_ before the items come, so the outermost list's items have layer 1.
    listCursor_.SetValue(kLayer, row, uint8_t(std::clamp(depth_, 0, 255)));
    listCursor_.SetValue(kChild, row, static_cast<cTable*>(nullptr));
    listCursor_.SetValue(kTable, row, static_cast<cTable*>(nullptr));
}

// The first list becomes the root. A list after an item goes into that item's child table, and one
// without an item before it sets current_ to null, so its items are skipped.
void cHtmlParser::OnListOpen()
{
    if (depth_ >= kMaxDepth) {
        ++ignoredDepth_;  // read as items of the list it stands in
        return;
    }
    ++depth_;
    if (!root_) {
        root_ = std::make_unique<cTable>(kSchema);
        current_ = root_.get();
    } else if (current_ && listCursor_.CurrentRow() >= 0) {
        const int row = listCursor_.CurrentRow();
        // A second list under the same item continues the child table that is already there.
        cTable* child = listCursor_.GetTable(kChild);
        if (!child) {
            child = new cTable(kSchema);
            // Once the column accepts the table it owns it; a refused one is deleted here and the
            // list is read as none.
            if (!listCursor_.SetValue(kChild, row, child)) {
                delete child;
                child = nullptr;
            }
        }
        // Parent table and row are kept together so that OnListClose can return to the very item;
        // -1 marks a list that had none.
        stack_.emplace_back(current_, row);
        current_ = child;
    } else {
        stack_.emplace_back(current_, -1);
        current_ = nullptr;
    }
    listCursor_.Attach(current_);
}

void cHtmlParser::OnListClose()
{
    // A table left open ends with its list, so later cells cannot land in it.
    attributeCursor_.Attach(nullptr);
    attributeTable_ = nullptr;
    // Lists beyond the depth limit pushed nothing. Their closing tags must be used up first, or
    // the stack would drop a list that is still open.
    if (ignoredDepth_ > 0) {
        --ignoredDepth_;
        return;
    }
    // The outermost list pushed nothing either: its end leaves current_ on the root and depth_ at
    // 1.
    if (stack_.empty()) return;
    const auto [table, row] = stack_.back();
    stack_.pop_back();
    current_ = table;
    listCursor_.Attach(current_);
    // Attaching leaves the cursor on no row. Going back to the item lets a table that follows the
    // inner list still belong to it.
    if (row >= 0) listCursor_.Go(row);
    --depth_;
}

void cHtmlParser::OnTableOpen()
{
    cellCount_ = 0;
    attributeTable_ = nullptr;
    if (current_ && listCursor_.CurrentRow() >= 0) {
        // The pointer keeps ownership until the column has taken the table. If that is refused the
        // table is freed, attributeTable_ stays null and the following rows are skipped.
        auto table = std::make_unique<cTable>(kSchema);
        // A table already under the item is replaced (the column deletes it).
        if (listCursor_.SetValue(kTable, listCursor_.CurrentRow(), table.get())) attributeTable_ = table.release();
    }
    attributeCursor_.Attach(attributeTable_);
}

void cHtmlParser::OnRowOpen()
{
    cellCount_ = 0;
    if (!attributeTable_) return;
    if (rows_ >= kMaxRows) {
        attributeCursor_.Attach(attributeTable_);  // no row: its cells go nowhere
        return;
    }
    // The row starts with an empty name, which its first cell replaces.
    const int row = attributeCursor_.AddValue(kName, "");
    if (row < 0) return;
    ++rows_;
    attributeCursor_.SetValue(kLayer, row, kAttributeRowLayer);
    attributeCursor_.SetValue(kChild, row, static_cast<cTable*>(nullptr));
    attributeCursor_.SetValue(kTable, row, static_cast<cTable*>(nullptr));
}

// The first cell goes to the name column, the second to "Value1", the third to "Value2" and so on.
// Cells without a row or beyond kMaxColumns are counted but not stored.
void cHtmlParser::OnCell(std::string_view text)
{
    const int row = attributeCursor_.CurrentRow();
    if (!attributeTable_ || row < 0 || cellCount_ >= kMaxColumns) {
        ++cellCount_;
        return;
    }
    const std::string value(text);
    if (cellCount_ == 0) {
        attributeCursor_.SetValue(kName, row, value.c_str());
    } else {
        const std::string column = "Value" + std::to_string(cellCount_);
        int at = attributeCursor_.ColumnIndex(column.c_str());
        if (at < 0) {
            attributeTable_->AddColumn(0, column.c_str(), nullptr, 0);
            // The columns have changed, so the cursor is attached afresh and then put back on the
            // row being filled.
            attributeCursor_.Attach(attributeTable_);
            attributeCursor_.Go(row);
            at = attributeCursor_.ColumnIndex(column.c_str());
        }
        if (at >= 0) attributeCursor_.SetValue(at, row, value.c_str());
    }
    ++cellCount_;
}

// ---- queries ----

namespace {

// Whether the attribute table's first row names the class by that acronym.
bool namesClass(cTable* table, std::string_view acronym)
{
    if (!table) return false;
    cRow row(table);
    if (!row.Go(0)) return false;
    // The marker is compared with the catalogue's own text, so its spelling has to stay as it is.
    return row.GetText(kName).EqualsNoCase("acronim") && equalsNoCase(textOf(row, "Value1"), acronym);
}

}  // namespace

// Searches depth first and takes the first entry of that class. The result is the list table
// holding the entry, not its attribute table; rowIndex gives the row and is left untouched when
// nothing is found.
cTable* cHtmlParser::FindByAcronym(std::string_view acronym, int32_t* rowIndex, cTable* table) const
{
    if (!table) table = root_.get();
    if (!table || acronym.empty()) return nullptr;
    cRow row(table);
    for (bool on = row.First(); on; on = row.Next()) {
        if (namesClass(row.GetTable(kTable), acronym)) {
            if (rowIndex) *rowIndex = row.CurrentRow();
            return table;
        }
        if (cTable* child = row.GetTable(kChild))
            if (cTable* found = FindByAcronym(acronym, rowIndex, child)) return found;
    }
    return nullptr;
}

// Same depth-first order as the acronym search, but rowIndex is set to -1 at the start, so a miss
// can be told from row 0.
cTable* cHtmlParser::FindByName(std::string_view name, int32_t* rowIndex, cTable* table) const
{
    if (rowIndex) *rowIndex = -1;
    if (!table) table = root_.get();
    if (!table) return nullptr;
    const std::string_view wanted = trimmed(name);
    cRow row(table);
    for (bool on = row.First(); on; on = row.Next()) {
        if (equalsNoCase(trimmed(row.GetText(kName).View()), wanted)) {
            if (rowIndex) *rowIndex = row.CurrentRow();
            return table;
        }
        if (cTable* child = row.GetTable(kChild))
            if (cTable* found = FindByName(name, rowIndex, child)) return found;
    }
    return nullptr;
}

// Looks for secondName among the direct children of the first item called `name`, no deeper. On
// success the cursor stands on the row naming the class, so callers go to row 1 for the
// attributes; on failure it is left as it was.
bool cHtmlParser::LocateAttributes(cRow& cursor, std::string_view name, std::string_view secondName) const
{
    int32_t index = -1;
    cTable* table = FindByName(name, &index, nullptr);
    if (!table) return false;
    cRow row(table);
    if (!row.Go(index)) return false;
    if (!secondName.empty()) {
        cTable* child = row.GetTable(kChild);
        if (!child) return false;
        const std::string_view wanted = trimmed(secondName);
        row.Attach(child);
        bool found = false;
        for (bool on = row.First(); on && !found; on = on && !found ? row.Next() : on)
            found = equalsNoCase(trimmed(row.GetText(kName).View()), wanted);
        if (!found) return false;
    }
    cTable* attributes = row.GetTable(kTable);
    if (!attributes) return false;
    cursor.Attach(attributes);
    cursor.First();
    return true;
}

void cHtmlParser::BuildTree(std::vector<std::unique_ptr<TMUTreeItem>>& out, cTable* table, TMUTreeItem* parent) const
{
    // A null table means the root only at the top level; under a parent it is simply empty.
    if (!table && !parent) table = root_.get();
    if (!table) return;
    cRow row(table);
    for (bool on = row.First(); on; on = row.Next()) {
        auto item = std::make_unique<TMUTreeItem>();
        item->name = row.GetText(kName);
        // Points into the catalogue, so the tree items must not be used after Reset or the next
        // LoadFile.
        item->attributes = row.GetTable(kTable);
        item->kind = item->attributes ? TMUTreeItem::kEntry : TMUTreeItem::kGroup;
        cTable* child = row.GetTable(kChild);
        // Taken before the move below; the item itself stays where it is because the vector holds
        // pointers.
        TMUTreeItem* made = item.get();
        (parent ? parent->children : out).push_back(std::move(item));
        // An item with attributes is a leaf here, and a list under it is not shown.
        if (child && !made->attributes) BuildTree(out, child, made);
    }
}

bool cHtmlParser::IsKeyAttribute(cRow& row)
{
    const std::string v = textOf(row, "Value2");
    const std::string_view s = trimmed(v);
    return !s.empty() && s.front() == '+';
}

bool cHtmlParser::AllowsEmpty(cRow& row)
{
    const std::string spec = textOf(row, "Value3");
    const size_t hash = spec.find('#');
    // The first character after the hash decides: "1,2,3#0" may stay empty, "1-5#3" may not.
    return hash != std::string::npos && hash + 1 < spec.size() && spec[hash + 1] == '0';
}

// "1,2#2" gives 2 and "1-9#" gives none. Without a hash the whole spec must be a number, so "7" is
// its own default while "1,2" has none. `out` is written only on success.
bool cHtmlParser::GetDefaultValue(cRow& row, int32_t* out)
{
    const std::string spec = textOf(row, "Value3");
    const size_t hash = spec.find('#');
    uint32_t v = 0;
    if (!number(hash == std::string::npos ? std::string_view(spec) : std::string_view(spec).substr(hash + 1), v)) return false;
    if (out) *out = int32_t(v);
    return true;
}

bool cHtmlParser::GetValueRange(cRow& row, uint32_t* lo, uint32_t* hi)
{
    const std::string spec = textOf(row, "Value3");
    // "1-12#3" gives 1 and 12; anything after a second dash is ignored.
    const std::vector<std::string_view> ends = split(valuesPart(spec), '-');
    uint32_t a = 0, b = 0;
    if (ends.size() < 2 || !number(ends[0], a) || !number(ends[1], b)) return false;
    if (lo) *lo = a;
    if (hi) *hi = b;
    return true;
}

bool cHtmlParser::GetValueList(cRow& row, std::vector<uint32_t>* out)
{
    const std::string spec = textOf(row, "Value3");
    std::vector<uint32_t> values;
    for (std::string_view piece : split(valuesPart(spec), ',')) {
        uint32_t v = 0;
        // Reading stops at the first piece that is no number: "1,2,x,4" gives 1 and 2. A range
        // such as "1-12" fails at once, so it is not mistaken for a list.
        if (!number(piece, v)) break;
        values.push_back(v);
    }
    if (out) *out = values;
    return !values.empty();
}

bool cHtmlParser::ValueMatches(const korvan::win::Variant& value, cRow& row)
{
    uint32_t v = 0;
    bool empty = false;
    if (value.IsEmpty()) {
        empty = true;
    } else if (const int32_t* i = value.Get<int32_t>()) {
        // A negative number wraps to a large one, -1 to 4294967295, and so lies beyond ordinary
        // ranges.
        v = uint32_t(*i);
    } else if (const double* d = value.Get<double>()) {
        // The fraction is cut off: 2.9 is compared as 2.
        v = uint32_t(int64_t(*d));
    } else if (const std::vector<int32_t>* list = value.Get<std::vector<int32_t>>()) {
        // The first element stands for the whole list; an empty list or a leading 0 counts as no
        // value.
        v = list->empty() ? 0 : uint32_t(list->front());
        empty = v == 0;
    } else {
        return true;  // texts, dates and truth values are not held against a value list
    }
    // An empty value that is not allowed goes on as 0 and still passes where 0 is the default or
    // permitted.
    if (AllowsEmpty(row) && empty) return true;
    int32_t fallback = 0;
    // The default passes even if the range or list does not contain it.
    if (GetDefaultValue(row, &fallback) && uint32_t(fallback) == v) return true;
    uint32_t lo = 0, hi = 0;
    if (GetValueRange(row, &lo, &hi)) return lo <= v && v <= hi;
    std::vector<uint32_t> list;
    if (GetValueList(row, &list)) return std::find(list.begin(), list.end(), v) != list.end();
    // A spec that gives neither a range nor a list sets no limit.
    return true;
}

// Walks the entries of the class and keeps the best one in bestTable_, bestCount_ and `name`,
// which the recursive calls share. The caller must reset them first.
cTable* cHtmlParser::ChooseIn(cTable* table, std::string* name, const CFeatureEntry& feature, const ce::Dictionary& dictionary,
                              const std::string& acronym)
{
    if (!table) return bestTable_;
    cRow row(table);
    for (bool on = row.First(); on; on = row.Next()) {
        cTable* attributes = row.GetTable(kTable);
        if (namesClass(attributes, acronym)) {
            cRow attribute(attributes);
            int32_t keys = 0, matched = 0;
            // Starts at row 1, since row 0 names the class.
            for (bool more = attribute.Go(1); more; more = attribute.Next()) {
                if (!IsKeyAttribute(attribute)) continue;
                ++keys;
                const ce::AttributeInfo* info = dictionary.attributeByAcronym(textOf(attribute, "Value1"));
                const CAttributeEntry* held = info ? FindAttribute(feature.attributes, info->code) : nullptr;
                if (held && ValueMatches(held->value, attribute)) ++matched;
            }
            // An entry qualifies only if each of its key attributes matches, and more keys beat
            // fewer: two of two wins over one of one, while two of three does not qualify. An
            // entry without keys counts as 0 and still beats the starting -1. On a tie the earlier
            // entry stays.
            if (matched == keys && matched > bestCount_) {
                bestCount_ = matched;
                bestTable_ = attributes;
                *name = std::string(trimmed(row.GetText(kName).View()));
            } else if (name->empty() && !bestTable_) {
                bestTable_ = attributes;  // until a full match
                *name = std::string(trimmed(row.GetText(kName).View()));
            }
        }
        // The result is ignored because the members already carry it.
        ChooseIn(row.GetTable(kChild), name, feature, dictionary, acronym);
    }
    return bestTable_;
}

cTable* cHtmlParser::ChooseEntry(std::string* name, const CFeatureEntry& feature, const ce::Dictionary& dictionary)
{
    // Clears what the last search left behind; otherwise an old table could be returned.
    bestCount_ = -1;
    bestTable_ = nullptr;
    std::string ignored;
    std::string& out = name ? *name : ignored;
    out.clear();
    const ce::ObjectClassInfo* c = dictionary.objectClass(feature.classCode);
    if (!c) return nullptr;
    return ChooseIn(root_.get(), &out, feature, dictionary, c->acronym);
}

// Like ChooseEntry, but confined to the list under the first item named `group`; without such an
// item or list the result is null.
cTable* cHtmlParser::ChooseEntryInGroup(std::string* name, std::string_view group, const CFeatureEntry& feature,
                                        const ce::Dictionary& dictionary)
{
    bestCount_ = -1;
    bestTable_ = nullptr;
    std::string ignored;
    std::string& out = name ? *name : ignored;
    out.clear();
    int32_t index = -1;
    cTable* table = FindByName(group, &index, nullptr);
    if (!table) return nullptr;
    cRow row(table);
    if (!row.Go(index) || !row.GetTable(kChild)) return nullptr;
    const ce::ObjectClassInfo* c = dictionary.objectClass(feature.classCode);
    if (!c) return nullptr;
    return ChooseIn(row.GetTable(kChild), &out, feature, dictionary, c->acronym);
}

bool cHtmlParser::SetEmptyAttributes(std::string_view name, std::string_view secondName, CFeatureEntry* feature,
                                     const ce::Dictionary* dictionary) const
{
    if (name.empty() || !feature || !dictionary) return false;
    // Cleared before the lookup, so the feature loses its attributes even when false is returned.
    feature->attributes.Clear();
    cRow row;
    if (!LocateAttributes(row, name, secondName)) return false;
    const ce::ObjectClassInfo* c = dictionary->objectClassByAcronym(textOf(row, "Value1"));
    // A class the dictionary lacks still returns true, with classCode unchanged and no attributes.
    if (!c) return true;
    feature->classCode = c->code;
    for (bool more = row.Go(1); more; more = row.Next())
        if (const ce::AttributeInfo* a = dictionary->attributeByAcronym(textOf(row, "Value1")))
            SetAttribute(feature->attributes, a->code, korvan::win::Variant());
    return true;
}

bool cHtmlParser::AddDefaultAttributes(std::string_view name, std::string_view secondName, CFeatureEntry* feature,
                                       const ce::Dictionary* dictionary) const
{
    if (name.empty() || !feature || !dictionary) return false;
    cRow row;
    if (!LocateAttributes(row, name, secondName)) return false;
    const ce::ObjectClassInfo* c = dictionary->objectClassByAcronym(textOf(row, "Value1"));
    if (!c) return true;
    feature->classCode = c->code;
    for (bool more = row.Go(1); more; more = row.Next()) {
        const ce::AttributeInfo* a = dictionary->attributeByAcronym(textOf(row, "Value1"));
        // Values the feature already holds are kept; only missing attributes are added.
        if (!a || FindAttribute(feature->attributes, a->code)) continue;
        int32_t fallback = 0;
        const bool allowsEmpty = AllowsEmpty(row);
        // "#0" says that the attribute may stay empty, not that it is 0: S-57 numbers the values
        // of an enumeration or a list from 1, and an empty attribute is one the object has not.
        const bool hasDefault = GetDefaultValue(row, &fallback) && !(allowsEmpty && fallback == 0);
        // "1,2#2" adds 2 and "1,2#0" an empty attribute. A plain "1,2" adds an empty one for a key
        // attribute and is otherwise skipped.
        if (!hasDefault && !allowsEmpty && !IsKeyAttribute(row)) continue;
        korvan::win::Variant value;
        switch (a->type) {
        case 'E': case 'I': if (hasDefault) value = korvan::win::Variant(fallback); break;
        case 'L': if (hasDefault) value = korvan::win::Variant(std::vector<int32_t>{fallback}); break;
        default: if (hasDefault) value = korvan::win::Variant(double(fallback)); break;  // reals, and any other type
        }
        SetAttribute(feature->attributes, a->code, value);
    }
    return true;
}

bool cHtmlParser::FillValueList(std::string_view name, std::string_view secondName, std::string_view attribute,
                                ValueChoices& window, int32_t selected, const ce::Dictionary& dictionary) const
{
    window.Clear();
    cRow row;
    if (!LocateAttributes(row, name, secondName)) return false;
    const ce::AttributeInfo* a = dictionary.attributeByAcronym(attribute);
    if (!a) return false;
    bool found = false;
    for (bool more = row.First(); more && !found;) {
        // Row 0 is excluded because its Value1 is the class acronym, not an attribute.
        found = equalsNoCase(textOf(row, "Value1"), attribute) && row.CurrentRow() > 0;
        if (!found) more = row.Next();
    }
    if (!found) return false;
    // A selection of -1 asks for the catalogue's default, or 0 where there is none.
    if (selected == -1 && !GetDefaultValue(row, &selected)) selected = 0;
    if (AllowsEmpty(row)) {
        const int32_t none = window.IsCombo() ? -1 : 0;
        // Passing the value as its own selection selects this entry at first; a later entry equal
        // to `selected` takes over.
        AddValueItem(window, a->code, none, none, dictionary);
    }
    std::vector<uint32_t> list;
    uint32_t lo = 0, hi = 0;
    if (GetValueList(row, &list)) {
        for (uint32_t v : list) AddValueItem(window, a->code, int32_t(v), selected, dictionary);
    } else if (GetValueRange(row, &lo, &hi)) {
        // The 64-bit counter lets a range ending at the largest 32-bit value finish. A range of 1
        // to 5000 is cut after 1000 choices.
        for (uint64_t v = lo; v <= hi && v < uint64_t(lo) + kMaxRangeChoices; ++v)
            AddValueItem(window, a->code, int32_t(v), selected, dictionary);
    }
    return true;
}

void AddValueItem(ValueChoices& window, int32_t attributeCode, int32_t value, int32_t selected, const ce::Dictionary& dictionary)
{
    int index = -1;
    // If the dictionary also has a text for -1 or 0, a second entry is added and that one is
    // selected. Other values without a text are left out.
    if (value == -1 || value == 0) index = window.Add("not defined", value);
    const std::string text = dictionary.enumText(attributeCode, value);
    if (!text.empty()) index = window.Add(text, value);
    if (value == selected && index >= 0) window.Select(index);
}

}  // namespace korvan::manualupdates
