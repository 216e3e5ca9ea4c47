#pragma once
// Where a view keeps a chart database in its list, and the scale band form of a query.

#include <cstdint>
#include <string>
#include <vector>

namespace korvan::chartview {

// The index at which a database of that name goes into a list holding `present` (the names of
// the list after an entry of the same name was removed): the product databases "World",
// "Professional+", "JeppesenPRIMAR", "ENC+" and "CAES" stay at the end in that order; any other
// database goes to the front.
size_t databaseInsertIndex(const std::string& name, const std::vector<std::string>& present);

// The band form (band, lowest band, highest band) of a draw-scale limit.
struct BandForm {
    int32_t band, low, high;
    friend bool operator==(const BandForm&, const BandForm&) = default;
};
BandForm bandFormOf(uint32_t drawScaleLimit);

}  // namespace korvan::chartview
