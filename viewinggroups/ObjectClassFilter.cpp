#include "viewinggroups/ObjectClassFilter.h"

#include <algorithm>

namespace korvan::viewinggroups {

namespace {

// The class codes in ranges, each with the cell of its first code.
struct ClassRange {
    int32_t first;
    int32_t last;
    int firstCell;
};
constexpr std::array<ClassRange, 9> kClassRanges{{
    {1, 163, 1},          // S-57 feature classes ADMARE .. NEWOBJ
    {300, 312, 164},      // meta classes M_ACCY .. M_VDAT
    {400, 402, 177},      // collection classes C_AGGR, C_ASSO, C_STAC
    {500, 504, 180},      // cartographic classes $AREAS .. $TEXTS
    {17000, 17018, 185},  // Inland ENC achbrt .. m_nsys
    {17050, 17065, 204},  // Inland ENC notmrk .. trnbsn
    {53351, 53355, 220},  // engine classes region, _water, _tapoi, _texto, sl_cov
    {53357, 53358, 225},  // engine classes rivcnt, rivadm
    {54000, 54000, 227},  // engine class unkobj
}};

}  // namespace

int CellOfClass(int32_t code)
{
    for (const auto& range : kClassRanges)
        if (code >= range.first && code <= range.last) return range.firstCell + (code - range.first);
    return 0;
}

void TMapObjectClassFilter::Clear(TMapObjectClassFilter& filter)
{
    std::fill(filter.cells.begin() + 1, filter.cells.end(), 0);
}

int32_t& TMapObjectClassFilter::SlotOf(TMapObjectClassFilter& filter, int32_t code)
{
    return filter.cells[CellOfClass(code)];
}

int32_t TMapObjectClassFilter::Get(const TMapObjectClassFilter& filter, int32_t code)
{
    const int cell = CellOfClass(code);
    return cell == 0 ? 0 : filter.cells[cell];
}

bool TMapObjectClassFilter::IsAnySet(const TMapObjectClassFilter& filter)
{
    return std::any_of(filter.cells.begin() + 1, filter.cells.end(), [](int32_t v) { return v != 0; });
}

}  // namespace korvan::viewinggroups
