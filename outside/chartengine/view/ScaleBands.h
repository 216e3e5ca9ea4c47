#pragma once
// Scale bands of the chart queries. Bands 1..6 are the S-57 intended usages (1 overview ..
// 6 berthing); bands 7 and 8 are the world bands of the smallest scales, which the usage-1
// data serves.

#include <cstdint>

namespace ce {

// The band of a draw-scale limit or display scale (first row whose lower bound it reaches):
// >= 5000001: 7, >= 1500001: 8, >= 500001: 1, >= 150001: 2, >= 50001: 3, >= 15001: 4,
// >= 5001: 5, else 6.
int32_t scaleBandOf(uint32_t scale);
// The intended usage (1..6) that serves a band (7 and 8 give 1; anything else outside 1..6
// gives 0).
int32_t usageOfBand(int32_t band);

}  // namespace ce
