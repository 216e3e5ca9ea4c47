#pragma once
// The name of every sentence kind code a sensor source slot can hold (the value of
// sensor_id_%d), as the setup program offers it and the main program shows it back.

#include <cstdint>
#include <string_view>

namespace korvan::core {

inline constexpr int kSentenceKindCodes = 58;  // codes 0..57

// The kind's name; empty for a code without one (33, 44 and codes outside 0..57).
std::string_view SentenceKindName(int code);

}  // namespace korvan::core
