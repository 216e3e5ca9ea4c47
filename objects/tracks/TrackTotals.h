#pragma once
// The number and total length of the past tracks the last drawing showed.

namespace korvan::objects {

struct TrackTotals {
    int count = 0;
    double lengthNm = 0;
};

}  // namespace korvan::objects
