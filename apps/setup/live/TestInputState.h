#pragma once
// The state the test reader keeps for one test input (inside the reader only).

#include <array>
#include <cstdint>
#include <string>

#include "apps/setup/live/SerialTestReader.h"

namespace korvan::setup {

inline constexpr int kReceiveBytes = 1024;
inline constexpr int kMaxSentence = 159;   // a longer sentence is dropped
inline constexpr int kMaxLogLine = 120;

struct SerialTestReader::InputState {
    std::array<char, kReceiveBytes> receive{};  // the bytes of the last read
    int count = 0;
    std::string sentence;      // normalised: fields apart by blanks, empty fields read as 0
    bool inSentence = false;
    uint8_t checksum = 0;
    std::size_t starAt = 0;    // length at the "*", 0 while none was seen
    int kindCode = 0;          // 0 none
    bool proprietary = false;
    char previous = 0;
    std::string logLine;       // the selected input's current sentence for the log
};

}  // namespace korvan::setup
