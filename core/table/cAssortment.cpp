/*
 * Keeps a list of row numbers sorted by one column's values and translates between positions in
 * that list and rows. Building runs an insertion sort on a scratch copy of the values and repeats
 * each insertion in the row list.
 */
#include "core/table/cAssortment.h"

#include "core/table/TextArrays.h"

namespace korvan::core {

cAssortment::cAssortment() = default;
cAssortment::~cAssortment() = default;

int cAssortment::Map(int position) const {
    if (!order_ || position < 0 || position >= static_cast<int>(order_->Count())) return position;
    return static_cast<int>(order_->GetAt(position));
}

// Scans the order from its start, so the cost grows with the number of rows.
int cAssortment::PositionOf(int row) const {
    if (!order_) return row;
    const std::uint32_t key = static_cast<std::uint32_t>(row);
    return order_->FindFrom(&key, 0);
}

void cAssortment::Build(const cArray* values) {
    if (order_) order_->Reset();
    else order_ = std::make_unique<cUintArray>();
    // Null values leave an empty order, not a missing one; Map then still gives back the position.
    if (!values) return;
    std::unique_ptr<cArray> sorted;
    switch (values->TypeCode()) {
    case kTypeText: sorted = std::make_unique<cTextArray>(); break;
    case kTypeWideText: sorted = std::make_unique<cWTextArray>(); break;
    case kTypeUint: sorted = std::make_unique<cUintArray>(); break;
    default: order_.reset(); return;
    }
    for (int i = 0; i < static_cast<int>(values->Count()); ++i) {
        const void* value = values->At(i);
        std::uint32_t zero = 0;
        if (!value && values->TypeCode() == kTypeUint) value = &zero;
        const int at = sorted->InsertSorted(value);
        if (at < 0) {
            order_.reset();  // a partial order would not be a permutation of the rows
            return;
        }
        const std::uint32_t row = static_cast<std::uint32_t>(i);
        // The same index keeps both lists in step: values 7, 5, 5, 9 give the rows 2, 1, 0, 3.
        order_->InsertAt(&row, at);
    }
}

void cAssortment::RemoveRow(int row) {
    if (!order_) return;
    const int position = PositionOf(row);
    if (position >= 0) order_->RemoveAt(position);
    // Rows 2, 1, 0, 3 without row 1 are 2, 0, 3, and the decrement makes them 1, 0, 2. Removing
    // the highest row leaves no number to lower.
    if (row < static_cast<int>(order_->Count())) {
        const std::uint32_t limit = static_cast<std::uint32_t>(row);
        order_->DecrementAbove(&limit, 1);
    }
}

}  // namespace korvan::core
