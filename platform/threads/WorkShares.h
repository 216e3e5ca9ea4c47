#pragma once
// Where a sequence of work is cut into parts of given shares, for threads that take the parts:
// the rows of a frame into bands, the rows of a store's read into runs.

#include <cstddef>
#include <span>
#include <vector>

namespace korvan::threads {

// Where a part ends: before the first item that would take its work past the shares so far
// (Whole), or before the first item whose middle lies past them (Middle: a large item goes to
// whichever part holds more of it).
enum class ItemCut { Whole, Middle };

// The edges of parts over the items of `work` (the work each item costs, in any unit, none
// negative), one part for each of `shares` (each part's share of the whole work, in any unit,
// all positive), each about its share: 0, the index where each further part begins, then the
// number of items. A part ends where the work reaches the shares so far, as `cut` says, holding
// at least `least` items (at least 1); fewer parts, the first shares, when a part would hold fewer.
std::vector<size_t> shareEdges(std::span<const float> work, std::span<const double> shares, size_t least, ItemCut cut);
std::vector<size_t> shareEdges(std::span<const double> work, std::span<const double> shares, size_t least, ItemCut cut);

}  // namespace korvan::threads
