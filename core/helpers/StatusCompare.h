#pragma once
// Equality tests with which the main window's 100-ms timer notices changes of the integrity and
// status indications; it refreshes them and stores new copies only on a difference.

#include <array>
#include <cstdint>

namespace korvan::core {

// The 13 integrity letters of the INS ('N' = no information).
inline constexpr int kIntegrityLetters = 13;
using IntegrityLetters = std::array<char, kIntegrityLetters>;

// The status snapshot the 100-ms timer builds on every pass.
struct StatusSnapshot {
    uint8_t mode = 0;
    double value = 0;
    std::array<uint8_t, 7> values{};
};

// All 13 letters equal, position by position.
bool IntegrityFlagsEqual(const IntegrityLetters& a, const IntegrityLetters& b);
bool IntegrityFlagsEqual(const char (&a)[kIntegrityLetters], const char (&b)[kIntegrityLetters]);
// Mode bytes, floating values (compared as values) and the seven bytes equal.
bool StatusSnapshotEqual(const StatusSnapshot& a, const StatusSnapshot& b);

}  // namespace korvan::core
