/*
 * Sorts a scale denominator into a band by table, and gives the usage that serves a band.
 */
#include "outside/chartengine/view/ScaleBands.h"

namespace ce {

namespace {

struct BandRow {
    uint32_t from;
    int32_t band;
};

// Lower bounds must fall from row to row, as the first one reached wins: 20000 gives band 4.
constexpr BandRow kBands[] = {{5000001, 7}, {1500001, 8}, {500001, 1}, {150001, 2},
                              {50001, 3},   {15001, 4},   {5001, 5},   {0, 6}};

}  // namespace

int32_t scaleBandOf(uint32_t scale)
{
    for (const BandRow& row : kBands)
        if (scale >= row.from) return row.band;
    return 6;
}

int32_t usageOfBand(int32_t band)
{
    if (band >= 1 && band <= 6) return band;
    if (band == 7 || band == 8) return 1;
    return 0;
}

}  // namespace ce
