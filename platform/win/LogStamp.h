#pragma once
// The time stamp that begins a line of the programs' own text logs: the local time as
// "dd.mm.yy hh:nn" (14 characters).

#include <ctime>
#include <string>

namespace korvan::win {

std::string LogStamp(std::time_t now);
inline std::string LogStampNow() { return LogStamp(std::time(nullptr)); }

}  // namespace korvan::win
