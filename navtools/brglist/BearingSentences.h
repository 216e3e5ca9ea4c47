#pragma once
// The selected bearings as one message of proprietary $PZRVL sentences for outside equipment:
//   $PZRVL,<count>,<number>,<sequence 1-9>,1,<entry>,dd,mm,yy,hhmmss,<brg>,<range>,<letter>,<position>
//   $PZRVL,<count>,<number>,<sequence>,2,<entry>,<note>             (entries with a note)
//   $PZRVL,<count>,<number>,<sequence>,3,dd,mm,yy,hhmmss,O|E,<EP position or ",N,,E">
// The letter is R for a line of position with range, L another line of position, D bearing and
// range, O observed, B any other bearing; the position is the charted object of a line of
// position, else the near end.

#include <optional>
#include <string>
#include <vector>

#include "navtools/brglist/BearingEntries.h"

namespace korvan::navtools::brglist {

// The sequence number of the messages runs 1 to 9 and then starts again.
inline constexpr int kFirstMessageSequence = 1;
inline constexpr int kLastMessageSequence = 9;
// The note goes out cut to this many characters.
inline constexpr size_t kSentNoteCharacters = 57;

// An estimated position and its time (days, PC local time).
struct EstimatedPosition {
    ce::GeoPoint position{};
    double time = 0.0;
};

// The type-1 and type-2 records of the selected entries, in list order. Entry times are shifted
// by `timeZoneSteps` of 10 minutes.
std::vector<std::string> BuildBearingFields(const BearingList& entries, int timeZoneSteps);

// The whole message with its checksums; empty when no entry is selected. Without `ep` the last
// sentence carries `shipNow` (ship time, days), with it the EP's time shifted by the time zone.
std::vector<std::string> BuildBearingSentences(const BearingList& entries, int timeZoneSteps, int sequence,
                                               const std::optional<EstimatedPosition>& ep, double shipNow);

// The sequence number after `sequence`.
int NextMessageSequence(int sequence);

}  // namespace korvan::navtools::brglist
