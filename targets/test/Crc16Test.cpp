/*
 * Checks the CRC-16 against known results and shows that its register can be carried from one
 * piece of data to the next.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "targets/Crc16.h"

namespace korvan::targets {
namespace {

uint16_t Checksum(std::string_view text) {
    return Crc16Finish(Crc16Ccitt(kCrc16Start, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(Crc16, PublishedCheckValuesOfX25) {
    EXPECT_EQ(Checksum(""), 0x0000);
    EXPECT_EQ(Checksum("123456789"), 0x906E);
    EXPECT_EQ(Checksum("abc"), 0x9E25);
}

TEST(Crc16, PiecesGiveTheSameChecksumAsOneRun) {
    const std::string_view digits = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(digits.data());
    uint16_t reg = Crc16Ccitt(kCrc16Start, bytes, 4);
    // A zero length leaves the register as it was, so 4, 0 and 5 bytes equal one run of 9.
    reg = Crc16Ccitt(reg, bytes + 4, 0);
    reg = Crc16Ccitt(reg, bytes + 4, 5);
    EXPECT_EQ(Crc16Finish(reg), Checksum(digits));
}

}  // namespace
}  // namespace korvan::targets
