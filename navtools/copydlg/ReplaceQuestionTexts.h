#pragma once
// The texts of the replace question: its caption by the stored object's kind and number, and
// the times of the two records.

#include <cstdint>
#include <string>

namespace korvan::navtools {

// "Replace " + the kind word + the number: kind 1 "track ", 2 "route ", 3 "line ", 5 "symbol ",
// 6 and 7 "area ", any other "object ".
std::string ReplaceCaption(int kind, int32_t number);

// A record time (seconds since 1970) in local time as "%02d/%02d-%02d %02d:%02d": day, month,
// year - 2000, hour, minute. Time 0 (a record without a time) gives an empty text.
std::string ReplaceTimeText(uint32_t secondsSince1970);

}  // namespace korvan::navtools
