#pragma once
// CRC-16/X-25 (the HDLC frame check sequence): the CCITT polynomial 0x1021 with the bit order
// reflected (0x8408), the register started at 0xFFFF and finished with a ones' complement.
//
// Data that arrives in pieces: one kCrc16Start, one Crc16Ccitt per piece in order (each with
// the register the previous call returned), one Crc16Finish.

#include <cstddef>
#include <cstdint>

namespace korvan::targets {

inline constexpr uint16_t kCrc16Start = 0xFFFF;

// Runs the register over `length` bytes; a length of 0 returns it unchanged.
uint16_t Crc16Ccitt(uint16_t crcRegister, const uint8_t* bytes, size_t length);

// The checksum of a finished register: its ones' complement.
constexpr uint16_t Crc16Finish(uint16_t crcRegister) { return static_cast<uint16_t>(crcRegister ^ 0xFFFF); }

}  // namespace korvan::targets
