#pragma once
// The keypad's keys as the keypad relay turns them into commands for the main program:
// virtual-key codes, the command code each posts, and which of them are kept from the
// outside navigation program while it is in front.

#include <cstdint>

namespace korvan::kavrun {

inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_1 = 0x31;
inline constexpr int VK_3 = 0x33;
inline constexpr int VK_5 = 0x35;
inline constexpr int VK_7 = 0x37;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F10 = 0x79;

inline constexpr std::uint32_t kNoCommand = 0xFFFFFFFFu;

struct KeypadKey {
    std::uint32_t command = kNoCommand;  // 0..10, or kNoCommand
    bool keep = false;                   // kept from the navigation program while it is in front
};

KeypadKey LookupKeypadKey(int virtualKey, bool shiftDown);

// The keys that are ever kept, for grabbing them ahead of time.
inline constexpr int kKeptKeys[] = {VK_F10, VK_1, VK_3, VK_5, VK_7};

}  // namespace korvan::kavrun
