#pragma once
// The table-driven CRC-32 step (reflected IEEE 802.3 polynomial 0xEDB88320). The step has no
// inversion of its own: each caller chooses its start value and uses the result as it is. The
// settings block starts from kSettingsBlockCrcStart; the route archive uses the same step.

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvan::core {

constexpr uint32_t kSettingsBlockCrcStart = 3145;

// One byte: (c >> 8) ^ T[(c ^ b) & 0xFF].
uint32_t Crc32Step(uint8_t b, uint32_t c);

// Feeds every byte of `bytes` through Crc32Step, starting from `start`.
uint32_t Crc32Run(std::span<const std::byte> bytes, uint32_t start);

}  // namespace korvan::core
