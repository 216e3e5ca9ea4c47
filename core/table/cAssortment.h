#pragma once
// A sort order over a table: the list of row indexes in ascending order of one column
// (texts by CompareNoCase, numbers by value). Position p of the order holds the row that
// stands at p.

#include "core/table/TypedArrays.h"

#include <memory>

namespace korvan::core {

class cAssortment {
public:
    cAssortment();
    ~cAssortment();
    cAssortment(const cAssortment&) = delete;
    cAssortment& operator=(const cAssortment&) = delete;

    // The row at the position; the position itself when there is no order or it is out of range.
    int Map(int position) const;
    // The position of the row (-1 when absent); the row itself when there is no order.
    int PositionOf(int row) const;
    // Builds the order from a column's values (text, wide-text and unsigned values; any other
    // type leaves no order). A row without text sorts before all texts; of equal values the
    // later row goes in front of the equal one the search meets.
    void Build(const cArray* values);
    // Removes the row from the order and closes the gap in the row numbers, so that the order
    // stays a permutation of the remaining rows.
    void RemoveRow(int row);

    // The order array; null when there is no order.
    const cUintArray* Order() const { return order_.get(); }

private:
    std::unique_ptr<cUintArray> order_;
};

}  // namespace korvan::core
