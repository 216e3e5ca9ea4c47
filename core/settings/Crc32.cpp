#include "core/settings/Crc32.h"

#include <array>

namespace korvan::core {

namespace {

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();
static_assert(kTable[1] == 0x77073096u);

}  // namespace

uint32_t Crc32Step(uint8_t b, uint32_t c)
{
    return (c >> 8) ^ kTable[(c ^ b) & 0xFFu];
}

uint32_t Crc32Run(std::span<const std::byte> bytes, uint32_t start)
{
    uint32_t c = start;
    for (std::byte b : bytes)
        c = Crc32Step(static_cast<uint8_t>(b), c);
    return c;
}

}  // namespace korvan::core
