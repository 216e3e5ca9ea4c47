#pragma once
// Row cursor over a cTable: stands on one row, moves between rows, finds rows by column
// values, adds, sets and inserts values (also converted from text), and reads typed values
// and whole values as text. An optional sort order (SortBy) lays positions over the rows.
//
// Every operation answers a missing table, a bad column or a missing row with a neutral value
// (-1, false, 0, null, an empty text or the zero value of its type). The typed adders, setters
// and getters check the column's type: numbers convert between the byte, word, unsigned and
// float columns; any other mismatch fails (getters give their zero value).
//
// With an order in place, positions are order positions: Go, First, Next, Last, SetValue and
// the prefix, sorted and word searches speak positions; Find, FindTable, FindUnknown and
// FindGuid give row indexes, and the Seek operations and AddValue move to the position of the
// row they found or added.
//
// A cursor takes no lock of its own and never deletes its table; its cached row count can lag
// behind changes made through another cursor until its next refreshing operation.

#include "core/table/cAssortment.h"
#include "core/table/cTable.h"

#include <memory>
#include <optional>
#include <string>

namespace korvan::core {

class cRow : public cObject {
public:
    // Attach, then First.
    explicit cRow(cTable* table = nullptr);
    ~cRow() override;
    cRow(const cRow&) = delete;
    cRow& operator=(const cRow&) = delete;

    // Drops the order, stands nowhere (-1) and reads the table's rows (0 for null).
    void Attach(cTable* table);
    cTable* Table() const { return table_; }

    // ---- adding: append to the column and move to the new row; the index, -1 on failure.
    int AddValue(int column, const void* value);
    int AddFromText(int column, const char* text);
    int AddValue(int column, std::uint8_t value);
    int AddValue(int column, std::uint16_t value);
    int AddValue(int column, std::uint32_t value);
    int AddValue(int column, std::int32_t value);
    int AddValue(int column, double value);
    int AddValue(int column, const char* text);
    int AddValue(int column, const char16_t* wide);
    int AddValue(int column, cPoint point);
    int AddValue(int column, const GUID& guid);
    int AddValue(int column, cTable* table);  // on success the column owns the table
    int AddValue(int column, cMultitude* multitude);
    int AddValue(int column, IUnknown* unknown);  // the caller's reference passes to the column
    int AddValue(int column, cArray* array);      // on success the column owns the array

    // ---- setting at a position (mapped through the order); false on failure.
    bool SetValue(int column, int position, const void* value);
    // A null text counts as "0".
    bool SetFromText(int column, int position, const char* text);
    bool SetValue(int column, int position, std::uint8_t value);
    bool SetValue(int column, int position, std::uint16_t value);
    bool SetValue(int column, int position, std::uint32_t value);
    bool SetValue(int column, int position, std::int32_t value);
    bool SetValue(int column, int position, double value);
    bool SetValue(int column, int position, const char* text);
    bool SetValue(int column, int position, const char16_t* wide);
    bool SetValue(int column, int position, cPoint point);
    bool SetValue(int column, int position, const GUID& guid);
    bool SetValue(int column, int position, cTable* table);
    bool SetValue(int column, int position, cMultitude* multitude);
    bool SetValue(int column, int position, IUnknown* unknown);
    bool SetValue(int column, int position, cArray* array);

    // ---- inserting at the current row (that column's later values move one row on).
    bool InsertValue(int column, const void* value);
    bool InsertFromText(int column, const char* text);
    bool InsertValue(int column, std::uint8_t value);
    bool InsertValue(int column, std::uint16_t value);
    bool InsertValue(int column, std::uint32_t value);
    bool InsertValue(int column, std::int32_t value);
    bool InsertValue(int column, double value);
    bool InsertValue(int column, const char* text);
    bool InsertValue(int column, const char16_t* wide);
    bool InsertValue(int column, cPoint point);
    bool InsertValue(int column, const GUID& guid);
    bool InsertValue(int column, cTable* table);
    bool InsertValue(int column, cMultitude* multitude);
    bool InsertValue(int column, IUnknown* unknown);
    bool InsertValue(int column, cArray* array);

    // Deletes the current row (and removes it from the order); the cursor then stands nowhere.
    void DeleteRow();
    // Empties the table; the current row and position stay.
    void DeleteAll();

    // ---- moving
    // Stands on the position; false (current row kept) for a negative position or one not
    // below the rows. A non-negative position is stored even when the move fails.
    bool Go(int position);
    bool First();
    bool Next();
    bool Last();
    // Find, then move there.
    bool Seek(int column, const void* value);
    bool SeekSorted(int column, std::uint32_t value);
    // Terminator 0: Seek; else FindWord, then move there.
    bool SeekWord(int column, const char* text, char terminator);
    // The first row whose column holds the value and whose second column, read as text,
    // equals the text without regard to case (no second column (-1) or no text: the first row
    // holding the value). Moves there; gives the row or -1.
    int SeekWhere(int column, const void* value, int secondColumn, const char* text);
    // Values separated by ";": the first row whose columns 0, 1, ... read (as text, without
    // regard to case) as the values. Moves there; gives the row or -1.
    int SeekRow(const char* list);
    // The next row holding the value after the column's last FindFirst / FindNext result.
    int SeekNext(int column, const void* value);

    // ---- finding (no move)
    // The first row holding the value (texts without regard to case).
    int Find(int column, const void* value);
    // Unsigned columns: the position of the value through the order.
    int FindSorted(int column, std::uint32_t value);
    int FindTable(int column, const cTable* table);
    int FindUnknown(int column, IUnknown* unknown);
    int FindGuid(int column, const GUID* guid);
    // Text columns: the position of the first text made of the text followed by a blank or the
    // terminator.
    int FindWord(int column, const char* text, char terminator);
    // Incremental search by typed text, through the order; positions.
    int FindFirstPrefix(int column, const char* text);
    int FindNextPrefix(int column, const char* text);

    // ---- reading the current row
    std::uint8_t GetByte(int column);
    std::uint16_t GetWord(int column);
    std::uint32_t GetUint(int column);
    double GetDouble(int column);
    cText GetText(int column);
    // A copy of the 16-bit text; nullopt when none.
    std::optional<std::u16string> GetWideText(int column);
    // The nested table; ownership stays with the column.
    cTable* GetTable(int column);
    // No reference is added.
    IUnknown* GetUnknown(int column);
    cMultitude* GetMultitude(int column);
    cArray* GetArray(int column);
    cPoint GetPoint(int column);
    GUID GetGuid(int column);
    // The value as text by the column type: numbers in decimal (an unsigned value as a signed
    // one), floats with %g, references as their address in decimal, GUIDs in braced upper-case
    // form, points and unknown types as an empty text.
    cText GetAsText(int column);

    // ---- state and columns
    int CurrentRow() const { return currentRow_; }
    int Position() const { return position_; }
    int RowCount() const { return rows_; }
    int Count() const { return rows_; }
    int ColumnCount() const;
    // The first column whose name (alias) equals the text exactly, case-sensitive; -1 when none.
    int ColumnIndex(const char* name) const;
    int ColumnIndexByAlias(const char* alias) const;
    cText ColumnName(int column) const;
    cText ColumnAlias(int column) const;
    std::uint32_t ColumnType(int column) const;
    std::int32_t GetColumnTag(int column) const;
    bool SetColumnTag(int column, std::int32_t tag);
    void RemoveColumn(int column);
    // Orders the positions by the column's values; a bad column leaves no order.
    void SortBy(int column);
    const cAssortment* Order() const { return order_.get(); }

private:
    cTableColumn* ColumnOf(int column) const;
    void RefreshRows();
    // Moves to the position of a row index.
    bool GoToRow(int row);
    // The value of the current row, null when none.
    void* CurrentValue(int column);
    // The current value when the column has that type, else null.
    void* CurrentValueOfType(int column, std::uint32_t type);
    double CurrentNumber(int column);

    // A value converted for the column: a number for byte, word, unsigned and float columns,
    // or a text converted by the column type; false when the column does not take it.
    struct Converted;
    bool ConvertNumber(int column, double number, Converted& out) const;
    bool ConvertText(int column, const char* text, Converted& out) const;
    bool HasType(int column, std::uint32_t type) const { return ColumnOf(column) && ColumnType(column) == type; }
    int AddNumber(int column, double number);
    bool SetNumber(int column, int position, double number);
    bool InsertNumber(int column, double number);
    int AddTyped(int column, std::uint32_t type, const void* value);
    bool SetTyped(int column, int position, std::uint32_t type, const void* value);
    bool InsertTyped(int column, std::uint32_t type, const void* value);

    std::unique_ptr<cAssortment> order_;
    int currentRow_ = -1;
    int position_ = -1;
    int rows_ = 0;
    cTable* table_ = nullptr;
};

}  // namespace korvan::core
