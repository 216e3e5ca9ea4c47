/*
 * Computes the CRC register a byte at a time from a 256-entry table built at compile time.
 */
#include "targets/Crc16.h"

#include <array>

namespace korvan::targets {

namespace {

constexpr uint16_t kReflectedPolynomial = 0x8408;

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        unsigned value = i;
        // For entry 1 the first step gives 0x8408, three shifts give 0x1081, the fifth step
        // 0x8C48, and three more shifts 0x1189.
        for (int bit = 0; bit < 8; ++bit) value = (value & 1U) != 0 ? (value >> 1) ^ kReflectedPolynomial : value >> 1;
        table[i] = static_cast<uint16_t>(value);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();
static_assert(kTable[1] == 0x1189 && kTable[2] == 0x2312 && kTable[3] == 0x329B);

}  // namespace

// The start value and the final complement are left to the caller.
uint16_t Crc16Ccitt(uint16_t crcRegister, const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i)
        crcRegister = static_cast<uint16_t>(kTable[(crcRegister ^ bytes[i]) & 0xFFU] ^ (crcRegister >> 8));
    return crcRegister;
}

}  // namespace korvan::targets
