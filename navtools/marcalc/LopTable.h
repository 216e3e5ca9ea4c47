#pragma once
// The six lines of position (LOPs) of the maritime calculations window and their placing state,
// program-wide because the main loop ages and carries them forward, the chart mouse places and
// moves them and the overlay painter draws them. Slots 0..2 are bearing lines (the segment
// Anchor-FarPoint), slots 3..5 range circles (around Anchor through FarPoint). Anchor is the
// landmark or observed object, FarPoint lies on own ship's side. Index 6..11 of Anchor and
// FarPoint hold each slot's transferred copy: the LOP carried forward with own ship's run since
// the observation (a running fix). A slot is empty while its Anchor latitude is 0.
//
// Main thread only.

#include <array>
#include <cstdint>

#include "core/state/GlobalState.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

inline constexpr int kLopSlotCount = 6;
inline constexpr int kLopBearingSlots = 3;       // slots 0..2; 3..5 are ranges
inline constexpr int kLopCopyOffset = 6;         // index of slot s's transferred copy: s + 6
inline constexpr int32_t kLopMaxAgeSeconds = 86400;

struct LopTable_typ {
    std::array<ce::GeoPoint, 2 * kLopSlotCount> Anchor{};
    std::array<ce::GeoPoint, 2 * kLopSlotCount> FarPoint{};
    std::array<int32_t, kLopSlotCount> Age{};       // seconds since the observation
    std::array<uint8_t, kLopSlotCount> Manual{};    // 1 placed or moved on the chart, 0 from data
    std::array<float, kLopSlotCount> Bearing{};     // radians, observed bearing of the data-driven adds
    // The screen points the overlay painter wrote when it last drew each slot (0..5 as placed,
    // 6..11 the copies): the painter's picking points.
    std::array<core::ScreenPoint, core::kLopPoints>& ScreenAnchor = core::LopStartPoints;
    std::array<core::ScreenPoint, core::kLopPoints>& ScreenFarPoint = core::LopEndPoints;

    bool Empty(int slot) const { return Anchor[size_t(slot)].lat == 0; }
    // Both ends set: the slot ages and is drawn.
    bool InUse(int slot) const { return Anchor[size_t(slot)].lat != 0 && FarPoint[size_t(slot)].lat != 0; }
    // Every slot and copy empty, ages and flags zero.
    void Clear();
};

extern LopTable_typ LopTable;

// The text of an empty row.
inline constexpr std::array<const char*, kLopSlotCount> kLopDefaultTexts{"Brg.1", "Brg.2", "Brg.3",
                                                                          "Rng.1", "Rng.2", "Rng.3"};

// 0 idle; 1..6 the "*" of slot n (1-based) is down and the landmark click is awaited; 7..12 the
// landmark of slot n - 6 is set and the second click is awaited.
extern uint8_t LopPickMode;
inline constexpr uint8_t kLopSecondClick = 6;  // added to the mode by the landmark click

// The slot (0..5) a pick mode places; -1 while idle.
inline int LopSlotOfMode(int mode) { return mode >= 1 && mode <= 12 ? (mode - 1) % kLopSlotCount : -1; }
inline bool LopAwaitsSecondClick(int mode) { return mode > kLopSecondClick && mode <= 2 * kLopSlotCount; }

}  // namespace korvan::navtools
