#pragma once
// In-memory table of the table library: a list of typed columns, each keeping its values in
// an array chosen by the column's type code, so that a row is the set of values at one index
// across the columns. Columns may differ in length; the row count is the longest column.
//
// A table is declared by a schema text of entries separated by ";", each "type,name[,alias
// [,tag]]" (fields separated by ","; runs of separators count as one, so an empty field
// vanishes). Type letters, without regard to case:
//   T or Te.. text (0), T with any other second letter table (4), B byte (1), W word (2),
//   Wt.. wide text (7), U unsigned (3), Un.. interface (10), M multitude (5), P point (6),
//   G GUID (8), D float (9), A array (11). An entry with any other letter is skipped.
// Example: "U,Agency;T,Abbr;T,Name;Tb,ds".
//
// Value pointers follow the column type: for text the NUL-terminated string, for wide text
// the 16-bit string, otherwise a pointer to the value itself (for tables, multitudes, arrays
// and interfaces a pointer to the pointer).
//
// Ownership: a table owns its columns, each column its values array, and the arrays of tables,
// multitudes and arrays their objects (interfaces hold one reference). Deleting a table
// deletes nested tables too.
//
// Locking: each table has its own recursive lock, held across ClearRows, RemoveColumn,
// DeleteRow, AddValue, SetValue, InsertValue and ValueAt. ValueAt's pointer stays valid only
// until the next change of that column.

#include "core/table/OwningArrays.h"
#include "core/table/TextArrays.h"
#include "core/table/TypedArrays.h"
#include "core/table/cText.h"

#include <memory>
#include <mutex>
#include <vector>

namespace korvan::core {

class cTableColumn;

// The values array for a column type (any unknown type gets a plain cArray of 32-bit values).
std::unique_ptr<cArray> MakeValuesArray(std::uint32_t type);

// The column type of a schema entry's type field, -1 when the entry is to be skipped.
int SchemaColumnType(const char* typeField);

class cTable : public cObject {
public:
    cTable();
    // An empty table, then Parse(schema).
    explicit cTable(const char* schema);
    ~cTable() override;
    cTable(const cTable&) = delete;
    // CopyFrom, then this table.
    cTable& operator=(const cTable& source);

    // Appends a column; gives its index.
    virtual int AddColumn(std::uint32_t type, const char* name, const char* alias, std::int32_t tag);
    // Appends the columns the schema declares (existing columns stay); 0 for a null text, else 1.
    virtual int Parse(const char* schema);
    virtual int ColumnCount() const;

    // Searches answered by a column; a table answers -1.
    virtual int ColumnFind(int column, const void* value);
    virtual int ColumnFindValue(int column, std::uint32_t value, const cAssortment* order);
    virtual int ColumnFindTable(int column, const cTable* table);
    virtual int ColumnFindWord(int column, const char* text, char terminator, const cAssortment* order);
    virtual int ColumnFindFirst(int column, const void* value);
    virtual int ColumnFindNext(int column, const void* value);
    virtual int ColumnFindFirstPrefix(int column, const char* text, const cAssortment* order);
    virtual int ColumnFindNextPrefix(int column, const char* text, const cAssortment* order);
    // In a table: the BinarySearch of that column's values; -1 when not found or no column.
    virtual int ColumnLookup(int column, const void* value);

    // Empty texts for an index out of range.
    virtual cText ColumnName(int column) const;
    virtual cText ColumnAlias(int column) const;
    cText Name() const { return name_; }
    cText Alias() const { return alias_; }
    // Name from the text (null: empty); alias from its text or else a copy of the name.
    void SetName(const char* name, const char* alias = nullptr);
    // The column's type; 3 for a bad index.
    std::uint32_t ColumnType(int column) const;
    // Rows = the largest value count over the columns.
    void RecountRows();
    // Replaces the columns by copies of the source's (name, alias, tag, values); false for a
    // null source or when a values array is missing (this table is then left without columns).
    bool CopyFrom(const cTable* source);
    // Every column empties its values; rows 0.
    virtual void ClearRows();
    // Deletes that column, or with -1 every column and the table's name and alias.
    void RemoveColumn(int column);
    // Removes the row from every column; gives the rows.
    int DeleteRow(int row);
    // Appends to the column; gives the index (-1 for a bad column) and stores the rows.
    int AddValue(int column, const void* value, int* rows = nullptr);
    // Overwrites the column's value at the row (inserting the gap when the row lies beyond the
    // column's count); false for row -1 or a bad column.
    bool SetValue(int column, int row, const void* value, int* rows = nullptr);
    // Inserts at the row, moving that column's later values one row further; false for a bad
    // column, a negative row or when nothing could be inserted.
    bool InsertValue(int column, int row, const void* value, int* rows = nullptr);
    // The element (the text for text columns); null for a bad column or a row not below Rows.
    void* ValueAt(int column, int row);

    int Rows() const { return rows_; }
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }
    // The column object, null for a bad index.
    cTableColumn* Column(int column) const;

protected:
    cText name_;
    cText alias_;
    std::int32_t tag_ = 0;
    int rows_ = 0;
    int prefixCursor_ = -1;
    int findCursor_ = -1;

private:
    bool IsBadColumn(int column) const { return column < 0 || column >= ColumnCount(); }

    std::vector<std::unique_ptr<cTableColumn>> columns_;
    std::recursive_mutex lock_;
};

// One column: its type, name, alias and tag, and its values. The column list and lock that
// it inherits stay empty and idle. The searches take the column's index as their first
// argument (as the table passes it) and do not use it.
class cTableColumn : public cTable {
public:
    cTableColumn(std::uint32_t type, const char* name, const char* alias, std::int32_t tag);
    ~cTableColumn() override;

    std::uint32_t Type() const { return type_; }
    cArray* Values() const { return values_.get(); }

    // FindFrom(value, 0): text columns compare without regard to case, others byte for byte.
    int ColumnFind(int column, const void* value) override;
    // Unsigned columns only: FindInOrder of the value through the order; a position.
    int ColumnFindValue(int column, std::uint32_t value, const cAssortment* order) override;
    // Table columns only: FindFrom of the table pointer.
    int ColumnFindTable(int column, const cTable* table) override;
    // FindWordInOrder(text, 0, -1, terminator, order); non-text columns give -1.
    int ColumnFindWord(int column, const char* text, char terminator, const cAssortment* order) override;
    // FindFrom(value, 0); the result becomes the find cursor.
    int ColumnFindFirst(int column, const void* value) override;
    // FindFrom(value, find cursor + 1); -1 when the cursor is -1.
    int ColumnFindNext(int column, const void* value) override;
    // Incremental search by typed text: a text column for a text that begins with it, an
    // unsigned column (when the text is all digits) for that number.
    int ColumnFindFirstPrefix(int column, const char* text, const cAssortment* order) override;
    // From the last match on; starts over at 0 when nothing more is found.
    int ColumnFindNextPrefix(int column, const char* text, const cAssortment* order) override;
    // Interface columns: FindFrom of the interface pointer (the argument itself); GUID columns:
    // FindFrom of the GUID the argument points to; other types -1.
    int ColumnLookup(int column, const void* value) override;
    int FindUnknown(int column, IUnknown* unknown);
    int FindGuid(int column, const GUID* guid);
    // "Column".
    cText ColumnName(int column) const override;
    cText ColumnAlias(int column) const override;
    // Reset of the values (owning arrays delete or release every element).
    void ClearRows() override;

private:
    int PrefixSearch(const char* text, int start, const cAssortment* order);

    std::uint32_t type_;
    std::unique_ptr<cArray> values_;
};

}  // namespace korvan::core
