/*
 * Builds typed columns from a schema text and stores, reads, searches and removes their values.
 * Parse turns each entry's type letters into a type code, and the column made for it gets its
 * array from MakeValuesArray. The methods that change values find the column, leave the work to
 * its array and bring rows_ up to date under the table's lock. Searches run on the column objects,
 * which keep their last match as a cursor, so ColumnFindFirst has to run before ColumnFindNext.
 */
#include "core/table/cTable.h"

#include "core/table/CaseFold.h"
#include "core/table/cAssortment.h"
#include "platform/win/Trace.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace korvan::core {

namespace {

// Type letters of a schema entry: the first letter, and for T, U and W the second letter.
struct SchemaLetter {
    // Compared with the folded first character, so a new row must use the form FoldChar gives.
    char first;
    // Since 0 already means "any", a lone letter needs the separate marker 0x01.
    char second;  // 0: any second character
    std::uint32_t type;
};

// Checked in order: the rows with a second letter come before the row that takes the rest.
constexpr SchemaLetter kSchemaLetters[] = {
    {'T', 0x01, kTypeText},  // T alone (second character NUL, see SchemaColumnType)
    {'T', 'E', kTypeText},       {'T', 0, kTypeTable},     {'B', 0, kTypeByte},
    {'W', 'T', kTypeWideText},   {'W', 0, kTypeWord},      {'U', 'N', kTypeUnknown},
    {'U', 0, kTypeUint},         {'M', 0, kTypeMultitude}, {'P', 0, kTypePoint},
    {'G', 0, kTypeGuid},         {'D', 0, kTypeDouble},    {'A', 0, kTypeArray},
};

// Rethrows the exception being handled to learn its type. Call it only inside a catch block: with
// no active exception, the bare throw ends the program.
void LogCaught(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        korvan::win::LogError(where, e.what());
    } catch (...) {
        korvan::win::LogError(where, "unknown exception");
    }
}

}  // namespace

// The typed searches in cTableColumn check only the type code before they pass a pointer to the
// array, so code and array class must stay matched here.
std::unique_ptr<cArray> MakeValuesArray(std::uint32_t type) {
    switch (type) {
    case kTypeText: return std::make_unique<cTextArray>();
    case kTypeByte: return std::make_unique<cByteArray>();
    case kTypeWord: return std::make_unique<cWordArray>();
    case kTypeUint: return std::make_unique<cUintArray>();
    case kTypeTable: return std::make_unique<cTableArray>();
    case kTypeMultitude: return std::make_unique<cMultitudeArray>();
    case kTypePoint: return std::make_unique<cPointArray>();
    case kTypeWideText: return std::make_unique<cWTextArray>();
    case kTypeGuid: return std::make_unique<cGUIDArray>();
    case kTypeDouble: return std::make_unique<cDoubleArray>();
    case kTypeUnknown: return std::make_unique<cIUnknownArray>();
    case kTypeArray: return std::make_unique<cArrayArray>();
    default: return std::make_unique<cArray>();
    }
}

// Only the first two characters count. "Tb" fails the lone-T row and the T-E row and reaches the T
// row that takes the rest, so it is a table; "Text" stops at T-E.
int SchemaColumnType(const char* typeField) {
    if (!typeField || !*typeField) return -1;
    const std::uint8_t first = FoldChar(typeField[0]);
    // At worst this reads the terminating NUL, because an empty field has already returned.
    const std::uint8_t second = FoldChar(typeField[1]);
    for (const SchemaLetter& l : kSchemaLetters) {
        if (static_cast<std::uint8_t>(l.first) != first) continue;
        if (l.second == 0x01 ? second == 0 : (l.second == 0 || static_cast<std::uint8_t>(l.second) == second))
            return static_cast<int>(l.type);
    }
    // Reached only for an unlisted first letter, since each listed letter has a row that accepts
    // any second character.
    return -1;
}

// ---- cTable -----------------------------------------------------------------------------------

cTable::cTable() : name_(""), alias_("") {}

// During construction this runs cTable's own Parse, even if a derived class overrides it.
cTable::cTable(const char* schema) : cTable() { Parse(schema); }

cTable::~cTable() = default;

cTable& cTable::operator=(const cTable& source) {
    if (this != &source) CopyFrom(&source);
    return *this;
}

// rows_ needs no update because a new column starts empty.
int cTable::AddColumn(std::uint32_t type, const char* name, const char* alias, std::int32_t tag) {
    columns_.push_back(std::make_unique<cTableColumn>(type, name, alias, tag));
    return static_cast<int>(columns_.size()) - 1;
}

// Fields are taken from the front one by one: "T,name,nick,12" gives type, name, alias and tag.
// The result is 1 even when entries were skipped.
int cTable::Parse(const char* schema) {
    if (!schema) return 0;
    cText entries(schema);
    entries.SetSeparators(";");
    for (cText entry = entries.Token(1); !entry.IsEmpty(); entry = entries.Token(1)) {
        entry.SetSeparators(",");
        const cText typeField = entry.Token(1);
        const int type = SchemaColumnType(typeField.c_str());
        // Skipped entries use up no index: in "x,g;U,d" the column d gets index 0.
        if (type < 0) continue;
        const cText name = entry.Token(1);
        if (name.IsEmpty()) continue;
        cText alias = entry.Token(1);
        if (alias.IsEmpty()) alias = name;
        const cText tag = entry.Token(1);
        AddColumn(static_cast<std::uint32_t>(type), name.c_str(), alias.c_str(), tag.IsEmpty() ? 0 : tag.ToInt());
    }
    return 1;
}

int cTable::ColumnCount() const { return static_cast<int>(columns_.size()); }

// The table keeps ownership. Adding columns does not move the object, but RemoveColumn and
// CopyFrom can delete it.
cTableColumn* cTable::Column(int column) const { return IsBadColumn(column) ? nullptr : columns_[column].get(); }

int cTable::ColumnFind(int, const void*) { return -1; }
int cTable::ColumnFindValue(int, std::uint32_t, const cAssortment*) { return -1; }
int cTable::ColumnFindTable(int, const cTable*) { return -1; }
int cTable::ColumnFindWord(int, const char*, char, const cAssortment*) { return -1; }
int cTable::ColumnFindFirst(int, const void*) { return -1; }
int cTable::ColumnFindNext(int, const void*) { return -1; }
int cTable::ColumnFindFirstPrefix(int, const char*, const cAssortment*) { return -1; }
int cTable::ColumnFindNextPrefix(int, const char*, const cAssortment*) { return -1; }

// A binary search needs sorted values, and nothing in this class sorts them, so the caller has to
// keep the order.
int cTable::ColumnLookup(int column, const void* value) {
    const cTableColumn* c = Column(column);
    if (!c || !c->Values()) return -1;
    return c->Values()->BinarySearch(value);
}

cText cTable::ColumnName(int column) const {
    // Reads the column's name_ directly, because the column's own ColumnName gives a fixed text.
    const cTableColumn* c = Column(column);
    return c ? c->name_ : cText("");
}

cText cTable::ColumnAlias(int column) const {
    const cTableColumn* c = Column(column);
    return c ? c->alias_ : cText("");
}

// The name is set first so that a null alias copies the new one. An empty alias text is not null
// and leaves the alias empty.
void cTable::SetName(const char* name, const char* alias) {
    name_.Assign(name ? name : "");
    if (alias) alias_.Assign(alias);
    else alias_ = name_;
}

std::uint32_t cTable::ColumnType(int column) const {
    const cTableColumn* c = Column(column);
    return c ? c->Type() : kTypeUint;
}

// Needed wherever the count can shrink, since AddValue, SetValue and InsertValue only ever raise
// rows_.
void cTable::RecountRows() {
    int rows = 0;
    for (const auto& c : columns_)
        if (c->Values()) rows = std::max(rows, static_cast<int>(c->Values()->Count()));
    rows_ = rows;
}

// The name and alias end up empty rather than copied, and the table's own tag is left alone.
bool cTable::CopyFrom(const cTable* source) {
    // Must come before RemoveColumn, which would otherwise empty the source too.
    if (source == this) return true;
    RemoveColumn(-1);
    if (!source) return false;
    // All columns are added first, so that index i means the same column, with the same type, in
    // both tables below.
    for (const auto& c : source->columns_)
        AddColumn(c->Type(), c->name_.c_str(), c->alias_.c_str(), c->tag_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        cArray* mine = columns_[i]->Values();
        const cArray* theirs = source->columns_[i]->Values();
        if (!mine || !theirs) {
            RemoveColumn(-1);
            return false;
        }
        *mine = *theirs;
    }
    rows_ = source->rows_;
    return true;
}

// Owned elements are destroyed while the lock is held; the columns themselves stay.
void cTable::ClearRows() {
    std::lock_guard guard(lock_);
    for (auto& c : columns_) c->ClearRows();
    rows_ = 0;
}

// Later columns move down one index. Any other index out of range removes nothing.
void cTable::RemoveColumn(int column) {
    std::lock_guard guard(lock_);
    if (column == -1) {
        columns_.clear();
        name_.Assign("");
        alias_.Assign("");
    } else if (!IsBadColumn(column)) {
        columns_.erase(columns_.begin() + column);
    }
    // The removed column may have been the longest: with counts 1 and 2, dropping the second
    // lowers rows_ to 1.
    RecountRows();
}

int cTable::DeleteRow(int row) {
    // A bad row gives the unchanged count, so the result alone does not tell whether a row was
    // removed.
    if (row < 0 || row >= rows_) return rows_;
    std::lock_guard guard(lock_);
    try {
        // The row was checked against the longest column only, so RemoveAt can get a row past the
        // end of a shorter one.
        for (auto& c : columns_)
            if (c->Values()) c->Values()->RemoveAt(row);
        RecountRows();
    } catch (...) {
        LogCaught("cTable::DeleteRow");
    }
    return rows_;
}

// Appends to this column's own end, not to the table's last row: a column with one value in a
// table of three rows gives index 1, and rows_ stays 3.
int cTable::AddValue(int column, const void* value, int* rows) {
    std::lock_guard guard(lock_);
    int index = -1;
    try {
        cTableColumn* c = Column(column);
        if (c && c->Values()) {
            index = c->Values()->Add(value);
            if (index >= 0) rows_ = std::max(rows_, index + 1);
        }
    } catch (...) {
        LogCaught("cTable::AddValue");
        index = -1;
    }
    // Stored on failure as well, and still under the lock, so the count belongs to this call.
    if (rows) *rows = rows_;
    return index;
}

bool cTable::SetValue(int column, int row, const void* value, int* rows) {
    std::lock_guard guard(lock_);
    bool done = false;
    try {
        cTableColumn* c = Column(column);
        if (c && c->Values() && row >= 0) {
            // Success means a result above the row: writing row 2 needs at least 3.
            done = c->Values()->SetAt(value, row) > row;
            rows_ = std::max(rows_, static_cast<int>(c->Values()->Count()));
        }
    } catch (...) {
        LogCaught("cTable::SetValue");
        done = false;
    }
    if (rows) *rows = rows_;
    return done;
}

// Other columns do not move, so a caller that wants whole rows to shift must insert into each
// column.
bool cTable::InsertValue(int column, int row, const void* value, int* rows) {
    std::lock_guard guard(lock_);
    bool done = false;
    try {
        cTableColumn* c = Column(column);
        if (c && c->Values()) {
            // A negative row, or an array that could not make room, inserts nothing.
            const std::uint32_t before = c->Values()->Count();
            c->Values()->InsertAt(value, row);
            rows_ = std::max(rows_, static_cast<int>(c->Values()->Count()));
            done = c->Values()->Count() > before;
        }
    } catch (...) {
        LogCaught("cTable::InsertValue");
        done = false;
    }
    if (rows) *rows = rows_;
    return done;
}

// The lock covers only the lookup, not the caller's later use of the pointer. A row below rows_
// may still lie past the end of this column, and At then gives the answer.
void* cTable::ValueAt(int column, int row) {
    std::lock_guard guard(lock_);
    cTableColumn* c = Column(column);
    if (!c || !c->Values() || row < 0 || row >= rows_) return nullptr;
    return c->Values()->At(row);
}

// ---- cTableColumn -----------------------------------------------------------------------------

cTableColumn::cTableColumn(std::uint32_t type, const char* name, const char* alias, std::int32_t tag)
    : type_(type), values_(MakeValuesArray(type)) {
    SetName(name, alias);
    // The tag and cursors are base class members, so they cannot stand in the initialiser list.
    tag_ = tag;
    prefixCursor_ = -1;
}

cTableColumn::~cTableColumn() { values_.reset(); }

int cTableColumn::ColumnFind(int, const void* value) { return values_ ? values_->FindFrom(value, 0) : -1; }

int cTableColumn::ColumnFindValue(int, std::uint32_t value, const cAssortment* order) {
    if (type_ != kTypeUint || !values_) return -1;
    return values_->FindInOrder(&value, 0, -1, order);
}

int cTableColumn::ColumnFindTable(int, const cTable* table) {
    if (type_ != kTypeTable || !values_) return -1;
    // The array holds pointers, so the address of the argument is passed. This finds the same
    // table object, not one with equal contents.
    return values_->FindFrom(&table, 0);
}

int cTableColumn::ColumnFindWord(int, const char* text, char terminator, const cAssortment* order) {
    if (type_ != kTypeText || !values_) return -1;
    return values_->FindWordInOrder(text, 0, -1, terminator, order);
}

// Each column has one find cursor, so two interleaved searches on it disturb each other.
int cTableColumn::ColumnFindFirst(int, const void* value) {
    findCursor_ = values_ ? values_->FindFrom(value, 0) : -1;
    return findCursor_;
}

// The value is not remembered and must be passed again. Once the cursor is -1 it stays there until
// the next ColumnFindFirst.
int cTableColumn::ColumnFindNext(int, const void* value) {
    if (findCursor_ == -1) return -1;
    findCursor_ = values_ ? values_->FindFrom(value, findCursor_ + 1) : -1;
    return findCursor_;
}

// Both callers have already ruled out a missing array and a null or empty text, which this relies
// on.
int cTableColumn::PrefixSearch(const char* text, int start, const cAssortment* order) {
    if (type_ == kTypeText) return values_->FindInOrder(text, start, static_cast<int>(std::strlen(text)), order);
    // Typed digits are a number, which only an unsigned column holds (any other array would
    // read the 32-bit value as its own kind of element).
    if (type_ != kTypeUint || !IsAllDigits(text)) return -1;
    std::uint64_t number = 0;
    // Stopping once the number passes 32 bits keeps the 64-bit sum from overflowing: "99999999999"
    // stops after ten digits and gives -1.
    for (const char* p = text; *p && number <= 0xFFFFFFFFu; ++p) number = number * 10 + (*p - '0');
    if (number > 0xFFFFFFFFu) return -1;
    const auto value = static_cast<std::uint32_t>(number);
    return values_->FindInOrder(&value, start, -1, order);
}

int cTableColumn::ColumnFindFirstPrefix(int, const char* text, const cAssortment* order) {
    if (!values_) return -1;
    if (!text || !*text) {
        // Resets the cursor so that the next search starts at 0.
        prefixCursor_ = -1;
        return -1;
    }
    prefixCursor_ = PrefixSearch(text, 0, order);
    return prefixCursor_;
}

int cTableColumn::ColumnFindNextPrefix(int column, const char* text, const cAssortment* order) {
    if (!values_) return -1;
    if (!text || !*text) {
        prefixCursor_ = -1;
        return -1;
    }
    const int start = prefixCursor_ + 1;
    prefixCursor_ = PrefixSearch(text, start, order);
    // Wraps round only if the search began past 0; a failed search from 0 has already covered
    // everything.
    if (prefixCursor_ < 0 && start != 0) return ColumnFindFirstPrefix(column, text, order);
    return prefixCursor_;
}

int cTableColumn::ColumnLookup(int, const void* value) {
    if (!values_) return -1;
    // Interface elements are pointers, so the argument's own address is passed; a GUID argument
    // already points to the value.
    if (type_ == kTypeUnknown) return values_->FindFrom(&value, 0);
    if (type_ == kTypeGuid) return value ? values_->FindFrom(value, 0) : -1;
    return -1;
}

int cTableColumn::FindUnknown(int column, IUnknown* unknown) {
    // Without the type check, a GUID column would read the interface pointer as the address of a
    // GUID.
    return type_ == kTypeUnknown ? ColumnLookup(column, unknown) : -1;
}

int cTableColumn::FindGuid(int column, const GUID* guid) {
    return type_ == kTypeGuid ? ColumnLookup(column, guid) : -1;
}

cText cTableColumn::ColumnName(int) const { return cText("Column"); }
cText cTableColumn::ColumnAlias(int) const { return cText("Column"); }

// Called directly on a column, this leaves the owning table's row count as it was until
// RecountRows runs.
void cTableColumn::ClearRows() {
    if (values_) values_->Reset();
    rows_ = 0;
}

}  // namespace korvan::core
