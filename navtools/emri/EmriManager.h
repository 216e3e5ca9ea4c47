#pragma once
// The EMRI autopilot's two reports, $PESSA and $PESSD: each validated field by field, the last
// accepted values of each kept whole with a freshness counter (21 s after the last accepted
// sentence, counted down once a second; below 0 nothing fresh). Values are never cleared: a
// reader tests the counter. Active only while enabled ([Setup] tc_ap_type 4). Main thread only;
// the track-control output reads a copy published with the tick.

#include <array>
#include <cstdint>
#include <string_view>

namespace korvan::navtools {

inline constexpr double kEmriNoValue = -9999.0;
inline constexpr int kEmriFreshSeconds = 21;

// An autopilot status word (hexadecimal in the sentence) and the flags taken from it.
struct EmriStatusWord {
    int32_t word = 0;
    bool maskedBits = false;  // word & 0x8FDD
    bool bit1 = false;        // 0x0002
    bool bit12 = false;       // 0x1000
    bool bit13 = false;       // 0x2000
    static EmriStatusWord Of(int32_t word);
};

struct EmriPessa {
    // Numbers 1..7 of the sentence (fields 1, 2, 3, 4, 6, 8, 11); number 2 is the heading.
    std::array<double, 7> numbers{kEmriNoValue, kEmriNoValue, kEmriNoValue, kEmriNoValue,
                                  kEmriNoValue, kEmriNoValue, kEmriNoValue};
    // Fields 5, 7 and 9: true for "P" (port) in the first two, for "S" in the third; empty
    // fields read true.
    std::array<bool, 3> sides{true, true, true};
    EmriStatusWord status;
};

struct EmriPessd {
    // Numbers 1..4 (fields 1, 3, 5, 7); number 2 is the turn radius in NM.
    std::array<double, 4> numbers{kEmriNoValue, kEmriNoValue, kEmriNoValue, kEmriNoValue};
    // Fields 9..13: A/H, L/R, G/A/R, I/A, H/C/T.
    std::array<char, 5> modeLetters{' ', ' ', ' ', ' ', ' '};
    int32_t word1 = 0;
    EmriStatusWord status;
    int32_t word3 = 0;
};

class EmriManager {
public:
    bool enabled = false;

    // The sentence without its checksum; false when not enabled or refused (nothing stored).
    bool ParsePESSA(std::string_view sentence);
    bool ParsePESSD(std::string_view sentence);
    // Once a second: each counter at 0 or above goes down by one while enabled.
    void Tick();

    int pessaFreshness = -1;
    EmriPessa pessa;
    int pessdFreshness = -1;
    EmriPessd pessd;
};

// The program's EMRI link; null while the autopilot input is not connected.
EmriManager* TheEmriManager();
void SetTheEmriManager(EmriManager* manager);

}  // namespace korvan::navtools
