/*
 * Moves a cursor over a table and reads, writes and searches values at it. The cursor is a pair:
 * the position the caller counts in, and the table row it stands for, which differ once SortBy has
 * built an order. Moves go through Go or GoToRow, and the getters read the current row. Typed
 * writes are first converted or checked against the column type, then passed as a pointer to the
 * untyped AddValue, SetValue or InsertValue, which call the table. The row count is a cached copy,
 * refreshed before moves and updated by writes.
 */
#include "core/table/cRow.h"

#include "core/table/WideText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace korvan::core {

namespace {

// The decimal value of the text's leading digits after blanks and a sign; 0 when none.
// Saturates at the 32-bit range.
std::int32_t LeadingInteger(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    // from_chars accepts a minus sign but no plus, so the plus is skipped here.
    if (*text == '+') ++text;
    std::int64_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [p, ec] = std::from_chars(text, end, value);
    (void)p;
    // On overflow from_chars leaves value unchanged, so the sign has to be read from the text.
    if (ec == std::errc::result_out_of_range)
        return *text == '-' ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    if (ec != std::errc()) return 0;
    // Parsing in 64 bits makes the clamp possible: "3000000000" gives 2147483647.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The floating value of the text's leading number after blanks (the point is the decimal
// separator whatever the locale); 0.0 when none.
double LeadingDouble(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    if (*text == '+') ++text;
    double value = 0.0;
    const auto [p, ec] = std::from_chars(text, text + std::strlen(text), value);
    (void)p;
    // A number outside the range of double, such as "1e999", also gives 0.0.
    return ec == std::errc() ? value : 0.0;
}

}  // namespace

// Holds a converted value together with the pointer that the untyped calls expect. ptr points into
// this object or at the caller's text, so the object must stay in place until the call is done; a
// copy would still point at the original.
struct cRow::Converted {
    union {
        std::uint8_t byte;
        std::uint16_t word;
        std::uint32_t uint;
        double number;
        GUID guid;
    };
    const void* ptr = nullptr;
    Converted() : guid() {}
};

// On an empty or null table First fails and the current row stays -1.
cRow::cRow(cTable* table) {
    Attach(table);
    First();
}

cRow::~cRow() = default;

// The order belongs to the former table and is dropped with it. No row is current afterwards; Next
// then leads to position 0.
void cRow::Attach(cTable* table) {
    order_.reset();
    currentRow_ = -1;
    position_ = -1;
    table_ = table;
    rows_ = table ? table->Rows() : 0;
}

// The table can change without this cursor, so the cached count is renewed before it is relied on.
void cRow::RefreshRows() {
    if (table_) rows_ = table_->Rows();
}

cTableColumn* cRow::ColumnOf(int column) const { return table_ ? table_->Column(column) : nullptr; }

int cRow::ColumnCount() const { return table_ ? table_->ColumnCount() : 0; }
// Without a table the answer is kTypeUint, so a type alone does not prove that the column exists;
// the conversions therefore check ColumnOf first.
std::uint32_t cRow::ColumnType(int column) const { return table_ ? table_->ColumnType(column) : kTypeUint; }
cText cRow::ColumnName(int column) const { return table_ ? table_->ColumnName(column) : cText(""); }
cText cRow::ColumnAlias(int column) const { return table_ ? table_->ColumnAlias(column) : cText(""); }

// Compares with case; of columns with the same name the first one wins.
int cRow::ColumnIndex(const char* name) const {
    if (!table_ || !name) return -1;
    for (int i = 0; i < table_->ColumnCount(); ++i)
        if (std::strcmp(table_->ColumnName(i).c_str(), name) == 0) return i;
    return -1;
}

int cRow::ColumnIndexByAlias(const char* alias) const {
    if (!table_ || !alias) return -1;
    for (int i = 0; i < table_->ColumnCount(); ++i)
        if (std::strcmp(table_->ColumnAlias(i).c_str(), alias) == 0) return i;
    return -1;
}

// 0 can mean a missing column as well as a tag of 0.
std::int32_t cRow::GetColumnTag(int column) const {
    const cTableColumn* c = ColumnOf(column);
    return c ? c->Tag() : 0;
}

bool cRow::SetColumnTag(int column, std::int32_t tag) {
    cTableColumn* c = ColumnOf(column);
    if (!c) return false;
    c->SetTag(tag);
    return true;
}

void cRow::RemoveColumn(int column) {
    if (!table_) return;
    table_->RemoveColumn(column);
    RefreshRows();
}

// The order is a snapshot: values written later do not move their rows in it. The cursor is not
// moved either, so call First or another move to follow the new order. For a column type that
// Build cannot sort, the order object maps each position to itself.
void cRow::SortBy(int column) {
    order_.reset();
    const cTableColumn* c = ColumnOf(column);
    if (!c || !c->Values()) return;
    order_ = std::make_unique<cAssortment>();
    order_->Build(c->Values());
}

// ---- moving -----------------------------------------------------------------------------------

bool cRow::Go(int position) {
    if (position < 0) return false;
    // Stored before the range check: a move past the end returns false with the position already
    // changed, while the current row stays where it was.
    position_ = position;
    RefreshRows();
    if (position >= rows_) return false;
    if (order_) {
        const int row = order_->Map(position);
        // The order may be older than the table and name a row that no longer exists; the position
        // then serves as the row.
        currentRow_ = row < rows_ ? row : position;
    } else {
        currentRow_ = position;
    }
    return true;
}

// Takes a table row and finds its position, the inverse of what Go does. With the order 2, 1, 0,
// 3, row 0 is reached as position 2.
bool cRow::GoToRow(int row) {
    if (row < 0) return false;
    const int position = order_ ? order_->PositionOf(row) : row;
    if (position >= 0) return Go(position);
    // A row the order does not know (added after SortBy): stand on it directly.
    RefreshRows();
    if (row >= rows_) return false;
    // Position and row are set alike here, so a following Next continues from this number in the
    // order.
    position_ = row;
    currentRow_ = row;
    return true;
}

bool cRow::First() { return Go(0); }
bool cRow::Next() { return Go(position_ + 1); }
bool cRow::Last() {
    // The count must be fresh here, because the target position is computed from it before Go
    // refreshes it.
    RefreshRows();
    return rows_ > 0 && Go(rows_ - 1);
}

// The Find methods only look and leave the cursor alone; the Seek methods also move it. Find
// ignores the order and gives a row.
int cRow::Find(int column, const void* value) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnFind(column, value) : -1;
}

// The order goes along with the search, and SeekSorted takes the result as a position, not as a
// row.
int cRow::FindSorted(int column, std::uint32_t value) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnFindValue(column, value, order_.get()) : -1;
}

int cRow::FindTable(int column, const cTable* table) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnFindTable(column, table) : -1;
}

int cRow::FindUnknown(int column, IUnknown* unknown) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnLookup(column, unknown) : -1;
}

int cRow::FindGuid(int column, const GUID* guid) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnLookup(column, guid) : -1;
}

int cRow::FindWord(int column, const char* text, char terminator) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnFindWord(column, text, terminator, order_.get()) : -1;
}

int cRow::FindFirstPrefix(int column, const char* text) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnFindFirstPrefix(column, text, order_.get()) : -1;
}

int cRow::FindNextPrefix(int column, const char* text) {
    cTableColumn* c = ColumnOf(column);
    return c ? c->ColumnFindNextPrefix(column, text, order_.get()) : -1;
}

bool cRow::Seek(int column, const void* value) {
    RefreshRows();
    // A miss gives -1, which GoToRow refuses without moving the cursor.
    return GoToRow(Find(column, value));
}

bool cRow::SeekSorted(int column, std::uint32_t value) {
    RefreshRows();
    const int position = FindSorted(column, value);
    // Uses Go, not GoToRow: the result is already a position, and translating it again would land
    // on another row.
    return position >= 0 && Go(position);
}

bool cRow::SeekWord(int column, const char* text, char terminator) {
    RefreshRows();
    // Terminator 0 asks for the whole text, which is the plain search and gives a row instead of a
    // position.
    if (terminator == 0) return Seek(column, text);
    const int position = FindWord(column, text, terminator);
    return position >= 0 && Go(position);
}

// Passes no start row, so the search does not continue from this cursor's current row. When
// nothing more is found the cursor stays.
int cRow::SeekNext(int column, const void* value) {
    cTableColumn* c = ColumnOf(column);
    if (!c) return -1;
    const int row = c->ColumnFindNext(column, value);
    return GoToRow(row) ? row : -1;
}

// Walks the rows whose first column equals the value until the second column also matches the
// text, ignoring case. After a miss the cursor remains on the last candidate, if there was one.
int cRow::SeekWhere(int column, const void* value, int secondColumn, const char* text) {
    cTableColumn* c = ColumnOf(column);
    if (!c) return -1;
    // A second column of -1 or a null text drops the second condition, and the first hit counts.
    const bool compare = secondColumn != -1 && text;
    // GetAsText gives empty text for a column that does not exist, which would match an empty
    // search text, so such a column is refused first.
    if (compare && (secondColumn < 0 || secondColumn >= ColumnCount())) return -1;
    int row = c->ColumnFindFirst(column, value);
    if (!GoToRow(row)) return -1;
    if (!compare) return row;
    // GetAsText reads the current row, so each candidate has to be made current before it is
    // compared.
    while (!GetAsText(secondColumn).EqualsNoCase(text)) {
        row = c->ColumnFindNext(column, value);
        if (!GoToRow(row)) return -1;
    }
    return row;
}

// Finds the row whose leading columns equal the values of a semicolon-separated list: "7;abc"
// needs 7 in column 0 and "abc" in column 1. Column 0 is searched by stored value, the others are
// compared as text without case.
int cRow::SeekRow(const char* list) {
    if (!list) return -1;
    std::vector<cText> values;
    cText split(list);
    split.SetSeparators(";");
    // The first empty token ends the list.
    for (cText v = split.Token(1); !v.IsEmpty(); v = split.Token(1)) values.push_back(v);
    // More values than columns can match no row.
    if (values.empty() || ColumnCount() < static_cast<int>(values.size())) return -1;
    cTableColumn* first = ColumnOf(0);
    // The first value is searched as the first column stores it.
    Converted key;
    // Fails for column types without a conversion from text, such as points and tables. key and
    // values must outlive the loop, since key.ptr points into one of them.
    if (!first || !ConvertText(0, values[0].c_str(), key)) return -1;
    int row = first->ColumnFindFirst(0, key.ptr);
    for (;;) {
        if (!GoToRow(row)) return -1;
        bool all = true;
        for (std::size_t i = 1; i < values.size() && all; ++i)
            all = GetAsText(static_cast<int>(i)).EqualsNoCase(values[i].c_str());
        if (all) return row;
        row = first->ColumnFindNext(0, key.ptr);
    }
}

// ---- conversions ------------------------------------------------------------------------------

bool cRow::ConvertNumber(int column, double number, Converted& out) const {
    if (!ColumnOf(column)) return false;
    // Drops the fraction and goes through a signed 64-bit integer, so negative numbers wrap in the
    // unsigned columns: -1 becomes 255 in a byte column. NaN and infinity become 0.
    const auto whole = static_cast<std::int64_t>(std::isfinite(number) ? std::trunc(number) : 0.0);
    switch (ColumnType(column)) {
    case kTypeByte: out.byte = static_cast<std::uint8_t>(whole); break;
    case kTypeWord: out.word = static_cast<std::uint16_t>(whole); break;
    case kTypeUint: out.uint = static_cast<std::uint32_t>(whole); break;
    // A double column takes the number itself, with its fraction and without the replacement of
    // NaN or infinity.
    case kTypeDouble: out.number = number; break;
    default: return false;
    }
    out.ptr = &out.guid;  // every member starts at the union's address
    return true;
}

bool cRow::ConvertText(int column, const char* text, Converted& out) const {
    if (!ColumnOf(column) || !text) return false;
    switch (ColumnType(column)) {
    // No copy is made; the caller's text must live until the value has been used.
    case kTypeText: out.ptr = text; return true;
    case kTypeGuid:
        // Text that is no GUID is stored as the null GUID and does not count as a failure.
        out.guid = korvan::win::GuidFromString(text).value_or(GUID{});
        out.ptr = &out.guid;
        return true;
    case kTypeDouble: return ConvertNumber(column, LeadingDouble(text), out);
    case kTypeByte:
    case kTypeWord:
    // Only the leading integer counts, so "12.7" gives 12 and "abc" gives 0.
    case kTypeUint: return ConvertNumber(column, LeadingInteger(text), out);
    default: return false;
    }
}

// ---- writing ----------------------------------------------------------------------------------

int cRow::AddValue(int column, const void* value) {
    if (!table_) return -1;
    const int index = table_->AddValue(column, value, &rows_);
    if (index >= 0) GoToRow(index);
    return index;
}

// Takes a position and translates it through the order, unlike InsertValue, which works at the
// current row. The cursor does not move.
bool cRow::SetValue(int column, int position, const void* value) {
    if (!table_ || position < 0) return false;
    const int row = order_ ? order_->Map(position) : position;
    return table_->SetValue(column, row, value, &rows_);
}

bool cRow::InsertValue(int column, const void* value) {
    // Needs a current row; after DeleteRow there is none until the next successful move.
    if (!table_ || currentRow_ < 0) return false;
    return table_->InsertValue(column, currentRow_, value, &rows_);
}

// Null text stands for "0": a number column receives 0 and a text column the text "0".
int cRow::AddFromText(int column, const char* text) {
    Converted c;
    return ConvertText(column, text ? text : "0", c) ? AddValue(column, c.ptr) : -1;
}

bool cRow::SetFromText(int column, int position, const char* text) {
    Converted c;
    // The && keeps the write from happening when the conversion fails.
    return ConvertText(column, text ? text : "0", c) && SetValue(column, position, c.ptr);
}

bool cRow::InsertFromText(int column, const char* text) {
    Converted c;
    return ConvertText(column, text ? text : "0", c) && InsertValue(column, c.ptr);
}

// The number forms serve byte, word, unsigned and double columns; for the other types the
// conversion fails and nothing is added.
int cRow::AddNumber(int column, double number) {
    Converted c;
    return ConvertNumber(column, number, c) ? AddValue(column, c.ptr) : -1;
}

bool cRow::SetNumber(int column, int position, double number) {
    Converted c;
    return ConvertNumber(column, number, c) && SetValue(column, position, c.ptr);
}

bool cRow::InsertNumber(int column, double number) {
    Converted c;
    return ConvertNumber(column, number, c) && InsertValue(column, c.ptr);
}

// An untyped pointer does not tell what it points to, so the column type must equal the type the
// caller passed before the value goes on. Nothing is converted here.
int cRow::AddTyped(int column, std::uint32_t type, const void* value) {
    return HasType(column, type) ? AddValue(column, value) : -1;
}

bool cRow::SetTyped(int column, int position, std::uint32_t type, const void* value) {
    return HasType(column, type) && SetValue(column, position, value);
}

bool cRow::InsertTyped(int column, std::uint32_t type, const void* value) {
    return HasType(column, type) && InsertValue(column, value);
}

void cRow::DeleteRow() {
    if (!table_ || currentRow_ < 0 || currentRow_ >= rows_) return;
    rows_ = table_->DeleteRow(currentRow_);
    // The order must drop the same row and lower the numbers above it, or it would point one row
    // too far for all later rows.
    if (order_) order_->RemoveRow(currentRow_);
    // No row is current now and Next starts again at position 0. A loop that deletes while walking
    // has to keep its own position.
    currentRow_ = -1;
    position_ = -1;
}

void cRow::DeleteAll() {
    if (!table_) return;
    table_->ClearRows();
    rows_ = 0;
}

// ---- reading ----------------------------------------------------------------------------------

void* cRow::CurrentValue(int column) { return table_ ? table_->ValueAt(column, currentRow_) : nullptr; }

// The type check protects the getters below, which cast the pointer without looking at it.
void* cRow::CurrentValueOfType(int column, std::uint32_t type) {
    return HasType(column, type) ? CurrentValue(column) : nullptr;
}

// Brings each number type to double, which holds every 32-bit unsigned value exactly. A missing
// value and a column that is not numeric both read as 0.
double cRow::CurrentNumber(int column) {
    const void* p = CurrentValue(column);
    if (!p) return 0.0;
    switch (ColumnType(column)) {
    case kTypeByte: return *static_cast<const std::uint8_t*>(p);
    case kTypeWord: {
        std::uint16_t v;
        // Copied bytewise, so the element's address need not be aligned for its type.
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case kTypeUint: {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case kTypeDouble: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default: return 0.0;
    }
}

namespace {
// Wraps a value that does not fit: 300 read as a byte gives 44. NaN and infinity give 0.
template <typename T> T WholeOf(double number) {
    if (!std::isfinite(number)) return 0;
    // The signed 64-bit step is needed because converting a negative double directly to an
    // unsigned type is undefined; this way -1.0 becomes the type's highest value.
    return static_cast<T>(static_cast<std::int64_t>(std::trunc(number)));
}

// Without a value the result is a zero-initialized T: a null pointer, or a zero point or GUID.
template <typename T> T ReadAs(const void* p) {
    T value{};
    if (p) std::memcpy(&value, p, sizeof value);
    return value;
}
}  // namespace

// The number getters work on any numeric column and convert, whereas the getters below demand the
// exact column type.
std::uint8_t cRow::GetByte(int column) { return WholeOf<std::uint8_t>(CurrentNumber(column)); }
std::uint16_t cRow::GetWord(int column) { return WholeOf<std::uint16_t>(CurrentNumber(column)); }
std::uint32_t cRow::GetUint(int column) { return WholeOf<std::uint32_t>(CurrentNumber(column)); }
double cRow::GetDouble(int column) { return CurrentNumber(column); }

// An absent text and an empty one look the same here; GetWideText keeps them apart with nullopt.
cText cRow::GetText(int column) {
    const auto* text = static_cast<const char*>(CurrentValueOfType(column, kTypeText));
    return cText(text ? text : "");
}

std::optional<std::u16string> cRow::GetWideText(int column) {
    const auto* wide = static_cast<const char16_t*>(CurrentValueOfType(column, kTypeWideText));
    if (!wide) return std::nullopt;
    return std::u16string(wide);
}

// The element is itself a pointer, so the slot is read first and then tested; an empty slot comes
// back as null. The three getters below work the same way.
cTable* cRow::GetTable(int column) {
    auto* p = ReadAs<cTable*>(CurrentValueOfType(column, kTypeTable));
    return IsEmptySlot(p) ? nullptr : p;
}

IUnknown* cRow::GetUnknown(int column) {
    auto* p = ReadAs<IUnknown*>(CurrentValueOfType(column, kTypeUnknown));
    return IsEmptySlot(p) ? nullptr : p;
}

cMultitude* cRow::GetMultitude(int column) {
    auto* p = ReadAs<cMultitude*>(CurrentValueOfType(column, kTypeMultitude));
    return IsEmptySlot(p) ? nullptr : p;
}

cArray* cRow::GetArray(int column) {
    auto* p = ReadAs<cArray*>(CurrentValueOfType(column, kTypeArray));
    return IsEmptySlot(p) ? nullptr : p;
}

// The zero point or the null GUID can be a stored value or stand for a missing one.
cPoint cRow::GetPoint(int column) { return ReadAs<cPoint>(CurrentValueOfType(column, kTypePoint)); }
GUID cRow::GetGuid(int column) { return ReadAs<GUID>(CurrentValueOfType(column, kTypeGuid)); }

// Gives the text form that SeekWhere and SeekRow compare with, so a change of format here changes
// what they find.
cText cRow::GetAsText(int column) {
    cText text("");
    if (!ColumnOf(column)) return text;
    switch (ColumnType(column)) {
    case kTypeText: return GetText(column);
    case kTypeByte: return text.Format("%u", static_cast<unsigned>(GetByte(column)));
    case kTypeWord: return text.Format("%u", static_cast<unsigned>(GetWord(column)));
    // Printed as signed, unlike byte and word: 4294967295 reads "-1", and ConvertText turns "-1"
    // back into the same value.
    case kTypeUint: return text.Format("%d", static_cast<std::int32_t>(GetUint(column)));
    case kTypeTable:
    case kTypeMultitude:
    case kTypeUnknown:
    case kTypeArray: {
        // For references the text is the address stored in the slot, in decimal, not the content
        // of the object.
        const void* p = ReadAs<const void*>(CurrentValue(column));
        return text.Format("%lld", static_cast<long long>(reinterpret_cast<std::intptr_t>(p)));
    }
    case kTypeWideText: {
        const auto wide = GetWideText(column);
        // A missing wide text leaves the result empty.
        if (wide) text.Assign(WideToText(*wide).c_str());
        return text;
    }
    case kTypeGuid:
        // A row without a value reads as the null GUID, as GetGuid gives it.
        text.Assign(korvan::win::GuidToString(GetGuid(column)).c_str());
        return text;
    case kTypeDouble: {
        // %g, with the point whatever the locale.
        char digits[64];
        // Six significant digits, so 0.1234567 reads 0.123457 and close values can share one text.
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, GetDouble(column),
                                             std::chars_format::general, 6);
        // to_chars writes no terminating null, so the length is passed along.
        if (ec == std::errc()) text.Assign(digits, static_cast<int>(end - digits));
        return text;
    }
    default: return text;
    }
}

// ---- AddValue overloads: numbers convert to the column type, references must match it.
int cRow::AddValue(int column, std::uint8_t value) { return AddNumber(column, static_cast<double>(value)); }
// Passing through double loses nothing, because each of these integer types fits in it exactly.
int cRow::AddValue(int column, std::uint16_t value) { return AddNumber(column, static_cast<double>(value)); }
int cRow::AddValue(int column, std::uint32_t value) { return AddNumber(column, static_cast<double>(value)); }
int cRow::AddValue(int column, std::int32_t value) { return AddNumber(column, static_cast<double>(value)); }
int cRow::AddValue(int column, double value) { return AddNumber(column, static_cast<double>(value)); }
// Texts pass the pointer itself, as the text is the value; the two forms with a character pointer
// differ only in the column type they require.
int cRow::AddValue(int column, const char* text) { return AddTyped(column, kTypeText, text); }
int cRow::AddValue(int column, const char16_t* wide) { return AddTyped(column, kTypeWideText, wide); }
// Points to the parameter, which exists only until this call returns.
int cRow::AddValue(int column, cPoint point) { return AddTyped(column, kTypePoint, &point); }
int cRow::AddValue(int column, const GUID& guid) { return AddTyped(column, kTypeGuid, &guid); }
// Passes the address of the pointer, because the column's element is the pointer. Passing table
// itself would make the column read the object's first bytes as an address.
int cRow::AddValue(int column, cTable* table) { return AddTyped(column, kTypeTable, &table); }
int cRow::AddValue(int column, cMultitude* multitude) { return AddTyped(column, kTypeMultitude, &multitude); }
int cRow::AddValue(int column, IUnknown* unknown) { return AddTyped(column, kTypeUnknown, &unknown); }
int cRow::AddValue(int column, cArray* array) { return AddTyped(column, kTypeArray, &array); }

// ---- SetValue overloads: numbers convert to the column type, references must match it.
bool cRow::SetValue(int column, int position, std::uint8_t value) { return SetNumber(column, position, static_cast<double>(value)); }
// The position counts in the sort order when there is one. The number is converted to the column's
// type, so setting 300 in a byte column stores 44.
bool cRow::SetValue(int column, int position, std::uint16_t value) { return SetNumber(column, position, static_cast<double>(value)); }
bool cRow::SetValue(int column, int position, std::uint32_t value) { return SetNumber(column, position, static_cast<double>(value)); }
bool cRow::SetValue(int column, int position, std::int32_t value) { return SetNumber(column, position, static_cast<double>(value)); }
bool cRow::SetValue(int column, int position, double value) { return SetNumber(column, position, static_cast<double>(value)); }
// Requires a text column; a number column refuses the text here, whereas SetFromText would convert
// it.
bool cRow::SetValue(int column, int position, const char* text) { return SetTyped(column, position, kTypeText, text); }
bool cRow::SetValue(int column, int position, const char16_t* wide) { return SetTyped(column, position, kTypeWideText, wide); }
bool cRow::SetValue(int column, int position, cPoint point) { return SetTyped(column, position, kTypePoint, &point); }
bool cRow::SetValue(int column, int position, const GUID& guid) { return SetTyped(column, position, kTypeGuid, &guid); }
// As in AddValue, the reference forms hand over the address of the pointer, not the object.
bool cRow::SetValue(int column, int position, cTable* table) { return SetTyped(column, position, kTypeTable, &table); }
bool cRow::SetValue(int column, int position, cMultitude* multitude) { return SetTyped(column, position, kTypeMultitude, &multitude); }
bool cRow::SetValue(int column, int position, IUnknown* unknown) { return SetTyped(column, position, kTypeUnknown, &unknown); }
bool cRow::SetValue(int column, int position, cArray* array) { return SetTyped(column, position, kTypeArray, &array); }

// ---- InsertValue overloads: numbers convert to the column type, references must match it.
bool cRow::InsertValue(int column, std::uint8_t value) { return InsertNumber(column, static_cast<double>(value)); }
// The insert forms take no position: the current row decides, so move the cursor first.
bool cRow::InsertValue(int column, std::uint16_t value) { return InsertNumber(column, static_cast<double>(value)); }
bool cRow::InsertValue(int column, std::uint32_t value) { return InsertNumber(column, static_cast<double>(value)); }
bool cRow::InsertValue(int column, std::int32_t value) { return InsertNumber(column, static_cast<double>(value)); }
bool cRow::InsertValue(int column, double value) { return InsertNumber(column, static_cast<double>(value)); }
// Fails both for a column of another type and when no row is current; the result does not tell
// which.
bool cRow::InsertValue(int column, const char* text) { return InsertTyped(column, kTypeText, text); }
bool cRow::InsertValue(int column, const char16_t* wide) { return InsertTyped(column, kTypeWideText, wide); }
bool cRow::InsertValue(int column, cPoint point) { return InsertTyped(column, kTypePoint, &point); }
bool cRow::InsertValue(int column, const GUID& guid) { return InsertTyped(column, kTypeGuid, &guid); }
// A null table is passed on like any other, since the address of the parameter is never null.
bool cRow::InsertValue(int column, cTable* table) { return InsertTyped(column, kTypeTable, &table); }
bool cRow::InsertValue(int column, cMultitude* multitude) { return InsertTyped(column, kTypeMultitude, &multitude); }
bool cRow::InsertValue(int column, IUnknown* unknown) { return InsertTyped(column, kTypeUnknown, &unknown); }
bool cRow::InsertValue(int column, cArray* array) { return InsertTyped(column, kTypeArray, &array); }

}  // namespace korvan::core
