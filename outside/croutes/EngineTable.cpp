/*
 * Gives a movable, sortable and filterable view of records that the engine owns. `order_` lists
 * row indexes and `current_` is a position in that list, so each access goes from position to row
 * to field. Sorting and filtering change only `order_`, while writes, additions and deletions go
 * straight into the shared rows. The records are held by reference and must outlive the table.
 * SaveChanges copies nothing; it just runs the callback, if there is one.
 */
#include "outside/croutes/EngineTable.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>

namespace korvan::croutes {
namespace {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

std::string Upper(std::string s)
{
    // std::toupper is undefined for negative values, which a plain char beyond ASCII can have,
    // hence the cast.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Text before numbers, text without regard to case.
bool Less(const Variant& a, const Variant& b)
{
    const auto* ta = a.Get<std::string>();
    const auto* tb = b.Get<std::string>();
    if (ta && tb) return Upper(*ta) < Upper(*tb);
    if (ta || tb) return ta != nullptr;
    double da = 0, db = 0;
    if (a.ToDouble(da) < 0 || b.ToDouble(db) < 0) return false;
    return da < db;
}

}  // namespace

EngineTable::EngineTable(TableRecords& records, bool writable, std::function<void()> saved)
    : records_(records), writable_(writable), saved_(std::move(saved)), order_(records.rows.size())
{
    // The view starts with all rows in stored order, on the first record, or at -1 when there are
    // none.
    std::iota(order_.begin(), order_.end(), std::size_t(0));
    current_ = order_.empty() ? -1 : 0;
}

int32_t EngineTable::FieldOf(const Variant& field) const
{
    const auto* f = field.Get<int32_t>();
    return f && *f >= 0 && *f < records_.fieldCount ? *f : -1;
}

HRESULT EngineTable::Move(int32_t position)
{
    int32_t to = position;
    if (position == kMoveFirst) to = 0;
    else if (position == kMoveNext) to = current_ + 1;
    else if (position < 0) return E_INVALIDARG;
    // A failed move leaves `current_` alone, so kMoveNext at the end stays on the last record. In
    // an empty table next is -1 + 1 = 0, which is already past the end.
    if (to < 0 || std::size_t(to) >= order_.size()) return S_FALSE;
    current_ = to;
    return S_OK;
}

HRESULT EngineTable::Find(int32_t, const Variant& field, const Variant& value)
{
    const int32_t f = FieldOf(field);
    if (f < 0) return E_INVALIDARG;
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (records_.rows[order_[i]][std::size_t(f)] == value) {
            // The position in the current order is kept, not the row index. A search without a
            // match leaves the current record as it was.
            current_ = int32_t(i);
            return S_OK;
        }
    return S_FALSE;
}

HRESULT EngineTable::Filter(const Variant& field, const Variant& value)
{
    const int32_t f = FieldOf(field);
    const auto* text = value.Get<std::string>();
    if (f < 0 || !text) return E_INVALIDARG;
    const std::string wanted = Upper(*text);
    // Rows drop out of the view but stay in the records. Filters add up, as nothing here puts a
    // dropped row back. A text shorter than the wanted one compares unequal, and a field without
    // text is dropped.
    std::erase_if(order_, [&](std::size_t row) {
        const auto* have = records_.rows[row][std::size_t(f)].Get<std::string>();
        return !have || Upper(*have).compare(0, wanted.size(), wanted) != 0;
    });
    current_ = order_.empty() ? -1 : 0;
    return S_OK;
}

HRESULT EngineTable::Sort(int32_t field, int32_t ascending)
{
    if (field < 0 || field >= records_.fieldCount) return E_INVALIDARG;
    const auto f = std::size_t(field);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        // Descending order swaps the arguments instead of negating the result, which would call
        // equal records less than each other. With the stable sort, equal records keep their
        // earlier order in both directions.
        return ascending ? Less(records_.rows[a][f], records_.rows[b][f]) : Less(records_.rows[b][f], records_.rows[a][f]);
    });
    current_ = order_.empty() ? -1 : 0;
    return S_OK;
}

HRESULT EngineTable::SaveChanges()
{
    if (saved_) saved_();
    return S_OK;
}

HRESULT EngineTable::AddRecord()
{
    if (!writable_) return E_FAIL;
    records_.rows.emplace_back(std::size_t(records_.fieldCount));
    // The new row goes to the end of the view whatever the sort order, with its fields still
    // default Variants.
    order_.push_back(records_.rows.size() - 1);
    current_ = int32_t(order_.size()) - 1;
    return S_OK;
}

HRESULT EngineTable::DeleteCurrent()
{
    if (!writable_) return E_FAIL;
    if (current_ < 0 || std::size_t(current_) >= order_.size()) return E_FAIL;
    const std::size_t row = order_[std::size_t(current_)];
    records_.rows.erase(records_.rows.begin() + std::ptrdiff_t(row));
    order_.erase(order_.begin() + current_);
    // Rows behind the erased one have moved up by one, so their indexes must follow: deleting row
    // 2 from the order 3, 2, 0 leaves 2, 0.
    for (std::size_t& r : order_)
        if (r > row) --r;
    // The position now holds the record that followed the deleted one. After deleting the last it
    // steps back by one, which gives -1 once the view is empty.
    if (std::size_t(current_) >= order_.size()) current_ = int32_t(order_.size()) - 1;
    return S_OK;
}

HRESULT EngineTable::ReadField(const Variant& field, Variant& out)
{
    const int32_t f = FieldOf(field);
    if (f < 0) return E_INVALIDARG;
    // A bad field number is E_INVALIDARG; a good one without a current record is E_FAIL.
    if (current_ < 0 || std::size_t(current_) >= order_.size()) return E_FAIL;
    out = records_.rows[order_[std::size_t(current_)]][std::size_t(f)];
    return S_OK;
}

HRESULT EngineTable::WriteField(const Variant& field, const Variant& value)
{
    const int32_t f = FieldOf(field);
    if (f < 0) return E_INVALIDARG;
    if (current_ < 0 || std::size_t(current_) >= order_.size()) return E_FAIL;
    records_.rows[order_[std::size_t(current_)]][std::size_t(f)] = value;
    return S_OK;
}

HRESULT EngineTable::RecordCount(int32_t& out)
{
    out = int32_t(order_.size());
    return S_OK;
}

HRESULT EngineTable::CurrentPosition(int32_t& out)
{
    out = current_;
    return S_OK;
}

}  // namespace korvan::croutes
