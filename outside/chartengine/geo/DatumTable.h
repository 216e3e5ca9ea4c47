#pragma once
// The local datums of numbers 3..131 (see Datum.h); internal to the datum functions.

#include <array>

namespace ce::geo::detail {

struct LocalDatum {
    const char* name;
    double a;           // semi-major axis, metres
    double invFlattening;
    double dx, dy, dz;  // geocentric translation to WGS 84, metres
};

inline constexpr int kLocalDatumCount = 129;
extern const std::array<LocalDatum, kLocalDatumCount> kLocalDatums;

}  // namespace ce::geo::detail
