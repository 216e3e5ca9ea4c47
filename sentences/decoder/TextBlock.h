#pragma once
// Sixteen bytes of text at a time: a block loaded from memory and masks with bit k set where its
// byte k equals a given character, so that a scan over a sentence takes one step per sixteen
// characters instead of one per byte. With SSE2 (every x86-64 processor) a step is a handful of
// vector instructions; elsewhere the same steps go byte by byte.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvan::sentences {

class TextBlock {
public:
    static constexpr int kBytes = 16;

    // The sixteen bytes at `p`, all of which must be readable.
    explicit TextBlock(const char* p) {
#if defined(__SSE2__)
        bytes_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
#else
        std::memcpy(bytes_, p, kBytes);
#endif
    }

    // Bit k set where byte k is `c`.
    uint32_t Equal(char c) const {
#if defined(__SSE2__)
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(c))));
#else
        uint32_t mask = 0;
        for (int k = 0; k < kBytes; ++k) mask |= static_cast<uint32_t>(bytes_[k] == c) << k;
        return mask;
#endif
    }

    // Bit k set where byte k is `a`, `b` or `c`.
    uint32_t EqualAny(char a, char b, char c) const {
#if defined(__SSE2__)
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(a)),
                                                       _mm_cmpeq_epi8(bytes_, _mm_set1_epi8(b))),
                                          _mm_cmpeq_epi8(bytes_, _mm_set1_epi8(c)));
        return static_cast<uint32_t>(_mm_movemask_epi8(hits));
#else
        return Equal(a) | Equal(b) | Equal(c);
#endif
    }

    // Sixteen zero bytes.
    TextBlock() {
#if defined(__SSE2__)
        bytes_ = _mm_setzero_si128();
#else
        std::memset(bytes_, 0, kBytes);
#endif
    }

    // The first `n` (0..16) bytes, and zero bytes after them.
    TextBlock FirstBytes(int n) const {
        TextBlock kept;
#if defined(__SSE2__)
        alignas(16) static constexpr uint8_t kKeep[2 * kBytes] = {
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        kept.bytes_ = _mm_and_si128(bytes_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + kBytes - n)));
#else
        std::memcpy(kept.bytes_, bytes_, static_cast<size_t>(n));
#endif
        return kept;
    }

    // Byte by byte the exclusive-or with `other`: blocks of a text gathered so, one XorOfBytes
    // gives the exclusive-or of all their bytes.
    TextBlock& operator^=(const TextBlock& other) {
#if defined(__SSE2__)
        bytes_ = _mm_xor_si128(bytes_, other.bytes_);
#else
        for (int k = 0; k < kBytes; ++k) bytes_[k] = static_cast<char>(bytes_[k] ^ other.bytes_[k]);
#endif
        return *this;
    }

    // The exclusive-or of the sixteen bytes.
    uint8_t XorOfBytes() const {
#if defined(__SSE2__)
        __m128i x = _mm_xor_si128(bytes_, _mm_srli_si128(bytes_, 8));
        x = _mm_xor_si128(x, _mm_srli_si128(x, 4));
        x = _mm_xor_si128(x, _mm_srli_si128(x, 2));
        x = _mm_xor_si128(x, _mm_srli_si128(x, 1));
        return static_cast<uint8_t>(_mm_cvtsi128_si32(x));
#else
        uint8_t sum = 0;
        for (int k = 0; k < kBytes; ++k) sum ^= static_cast<uint8_t>(bytes_[k]);
        return sum;
#endif
    }

    // Writes the sixteen bytes to `out`.
    void Store(char* out) const {
#if defined(__SSE2__)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes_);
#else
        std::memcpy(out, bytes_, kBytes);
#endif
    }

    // Writes the sixteen bytes to `out` with every `from` as `to`.
    void StoreReplacing(char* out, char from, char to) const {
#if defined(__SSE2__)
        const __m128i hits = _mm_cmpeq_epi8(bytes_, _mm_set1_epi8(from));
        const __m128i swapped = _mm_xor_si128(bytes_, _mm_and_si128(hits, _mm_set1_epi8(static_cast<char>(from ^ to))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), swapped);
#else
        for (int k = 0; k < kBytes; ++k) out[k] = bytes_[k] == from ? to : bytes_[k];
#endif
    }

private:
#if defined(__SSE2__)
    __m128i bytes_;
#else
    char bytes_[kBytes];
#endif
};

// The lowest set bit's index in a non-zero mask.
inline int FirstSet(uint32_t mask) { return std::countr_zero(mask); }

// The bits below bit `n` (0..16).
inline uint32_t BelowBit(int n) { return (uint32_t{1} << n) - 1; }

}  // namespace korvan::sentences
