#pragma once
// The bearing list's block in the day's dead-reckoning log when an estimated position is saved:
//   Estimated position (EP) added 18.12.26 07:41
//   EP       59° 00.000' N   010° 30.000' E
//   EBL 1    59° 01.000' N   010° 31.000' E   033.2°      (one per selected bearing, at most 3)
//   VRM 1    59° 01.000' N   010° 31.000' E   2.50 NM     (only with a single selected entry)
//   <check value>
// The check value is the CRC-32 of the first line, the EP's position texts, the course and
// speed over ground and the position texts of the EBL and VRM lines.

#include <filesystem>
#include <string>
#include <vector>

#include "navtools/brglist/BearingEntries.h"
#include "navtools/brglist/BearingSentences.h"

namespace korvan::navtools::brglist {

inline constexpr size_t kEpLogBearings = 3;

// The block (UTF-8, "\n" line ends) for the selected entries in list order.
std::string BearingEpBlock(const EstimatedPosition& ep, const std::vector<const TBearings*>& selected, double cogDeg,
                           double sogKnots);
// Appends the block to the log of the day of `now` (days, local time).
bool AppendBearingEpBlock(const std::filesystem::path& programFolder, double now, const std::string& block);

}  // namespace korvan::navtools::brglist
