#pragma once
// Per chart object class: force its objects shown (+1), hidden (-1) or leave them to the normal
// presentation (0). A plain value record of 228 cells: cell 0 is a spare that takes writes for
// codes outside the class list, cells 1 to 227 are the classes in ascending code order.

#include <array>
#include <cstdint>

namespace korvan::viewinggroups {

inline constexpr int32_t kClassFilterHide = -1;
inline constexpr int32_t kClassFilterShow = 1;
inline constexpr int32_t kClassFilterDefault = 0;

struct TMapObjectClassFilter {
    static constexpr int kClassCells = 227;
    std::array<int32_t, kClassCells + 1> cells{};

    // Sets every class cell to 0; the spare cell keeps its content.
    static void Clear(TMapObjectClassFilter& filter);
    // The cell of `code`, or the spare cell for a code not in the list.
    static int32_t& SlotOf(TMapObjectClassFilter& filter, int32_t code);
    // The value of the class cell of `code`; 0 for a code not in the list.
    static int32_t Get(const TMapObjectClassFilter& filter, int32_t code);
    // Some class cell is non-zero.
    static bool IsAnySet(const TMapObjectClassFilter& filter);
};

// The cell of a class code (1..227), or 0 for a code not in the list.
int CellOfClass(int32_t code);

}  // namespace korvan::viewinggroups
