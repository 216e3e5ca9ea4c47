#pragma once
// Eight bytes of text at a time: a word loaded from memory (the first byte in the lowest
// bits), and masks with bit 7 of each byte set where that byte equals a given character, so
// that a scan over a sentence takes one step per eight characters instead of one per byte.

#include <bit>
#include <cstdint>
#include <cstring>

namespace korvan::sentences {

constexpr uint64_t kEveryByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The eight bytes at `p`, the byte at p[0] lowest.
inline uint64_t LoadWord(const char* p) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

inline void StoreWord(char* p, uint64_t w) {
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    std::memcpy(p, &w, sizeof w);
}

// Bit 7 of each byte of `w` that is zero, exactly (no borrow from a neighbouring byte).
inline uint64_t ZeroBytes(uint64_t w) {
    const uint64_t low7 = ~kHighBits;
    return ~(((w & low7) + low7) | w | low7);
}

// Bit 7 of each byte of `w` that equals `c`.
inline uint64_t BytesEqual(uint64_t w, char c) {
    return ZeroBytes(w ^ (kEveryByte * static_cast<unsigned char>(c)));
}

// The index (0..7) of the lowest byte flagged in a non-zero mask.
inline int FirstFlagged(uint64_t mask) { return std::countr_zero(mask) >> 3; }

// The flags of the bytes below byte `n` (0..8) of a word.
inline uint64_t BelowByte(int n) { return n >= 8 ? ~0ull : (1ull << (8 * n)) - 1; }

// The exclusive-or of the eight bytes of `w`.
inline uint8_t FoldXor(uint64_t w) {
    w ^= w >> 32;
    w ^= w >> 16;
    w ^= w >> 8;
    return static_cast<uint8_t>(w);
}

}  // namespace korvan::sentences
