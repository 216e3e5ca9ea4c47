#include "sentences/ais/AisPayload.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace korvan::sentences {

namespace {

constexpr uint8_t SixBitOf(unsigned char u) {
    if (u >= '0' && u <= 'W') return static_cast<uint8_t>(u - '0');
    if (u >= '`' && u <= 'w') return static_cast<uint8_t>(u - '0' - 8);
    return 0;
}

constexpr std::array<uint8_t, 256> kSixBit = [] {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = SixBitOf(static_cast<unsigned char>(c));
    return table;
}();

// Writes 48 bits (the low ones of `bits`) at `out` most significant first, and two zero bytes
// after them.
void PutSixBytes(uint8_t* out, uint64_t bits) {
    bits <<= 16;
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    std::memcpy(out, &bits, sizeof bits);
}

#if defined(__SSE2__) && defined(__x86_64__)
// The first `count` (1..16) of the sixteen characters at `chars` (all sixteen readable) as their
// bits at `out`, and zero bits after them to the 112th: the six-bit values of all sixteen at
// once (kSixBit's, every other character and those past `count` 0), joined in pairs into 12
// bits and the pairs in pairs into 24.
void PutSixteen(const char* chars, size_t count, uint8_t* out) {
    alignas(16) static constexpr uint8_t kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
    auto within = [&c](char first, char last) {  // signed: characters from 128 on are in neither range
        return _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8(static_cast<char>(first - 1))),
                             _mm_cmplt_epi8(c, _mm_set1_epi8(static_cast<char>(last + 1))));
    };
    const __m128i digits = within('0', 'W'), letters = within('`', 'w');
    const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - count));
    __m128i v = _mm_sub_epi8(_mm_sub_epi8(c, _mm_set1_epi8('0')), _mm_and_si128(letters, _mm_set1_epi8(8)));
    v = _mm_and_si128(v, _mm_and_si128(_mm_or_si128(digits, letters), kept));
    // A 16-bit lane holds two characters, the first in its low byte: it goes on top.
    const __m128i pairs = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x00FF)), 6), _mm_srli_epi16(v, 8));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));  // first pair * 4096 + second
    const auto low = static_cast<uint64_t>(_mm_cvtsi128_si64(fours));
    const auto high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_srli_si128(fours, 8)));
    PutSixBytes(out, (low & 0xFFFFFF) << 24 | low >> 32);
    PutSixBytes(out + 6, (high & 0xFFFFFF) << 24 | high >> 32);
}
#endif

// Copies `n` bytes to `to` from `from` (which do not overlap). The lengths of a sentence's payload
// go as two copies of one fixed size that overlap in `to`, without a library call; neither
// reads or writes outside the n bytes.
void CopyPayloadChars(char* to, const char* from, size_t n) {
    auto pair = [&](auto width) {
        constexpr size_t kWidth = decltype(width)::value;
        std::memcpy(to, from, kWidth);
        std::memcpy(to + n - kWidth, from + n - kWidth, kWidth);
    };
    if (n > 32) std::memcpy(to, from, n);
    else if (n >= 16) pair(std::integral_constant<size_t, 16>{});
    else if (n >= 8) pair(std::integral_constant<size_t, 8>{});
    else if (n >= 4) pair(std::integral_constant<size_t, 4>{});
    else
        for (size_t k = 0; k < n; ++k) to[k] = from[k];
}

}  // namespace

uint8_t SixBitValue(char c) { return kSixBit[static_cast<unsigned char>(c)]; }

bool AisPayload::Assign(std::string_view chars) {
    Clear();
    return Append(chars);
}

void AisPayload::Clear() {
    // The bytes of a sentence's payload go as two blocks of 16 (those past the bits in use are 0
    // already), the longer ones as they stand.
    constexpr size_t kBlocks = 32;
    static_assert(kBlocks <= static_cast<size_t>(kBitBytes));
    const auto used = static_cast<size_t>((count_ * 6 + 7) / 8);
    if (used <= kBlocks) std::memset(bits_, 0, kBlocks);
    else std::memset(bits_, 0, used);
    count_ = 0;
}

bool AisPayload::Append(std::string_view chars) {
    if (chars.size() > static_cast<size_t>(kMaxChars - count_)) return false;
    // A missing payload field is an empty view whose data may be null: nothing to copy.
    if (chars.empty()) return true;
    CopyPayloadChars(chars_ + count_, chars.data(), chars.size());
    // Six bits at a time into the packed bits, which are 0 from the current end on: the bits
    // gather in an accumulator, from the part of the last byte already taken, and go out a
    // byte at a time.
    const int bit = count_ * 6;
    int at = bit / 8, held = bit % 8;
    std::string_view rest = chars;
#if defined(__SSE2__) && defined(__x86_64__)
    // From a whole byte on, sixteen characters at a time make twelve bytes, read from the copy
    // (whose room goes a block past its end) and written with zeros after the last character
    // (the bits past the end are zero already).
    if (held == 0) {
        const char* const copied = chars_ + count_;
        for (size_t k = 0; k < chars.size(); k += 16, at += 12)
            PutSixteen(copied + k, std::min<size_t>(16, chars.size() - k), bits_ + at);
        count_ += static_cast<int>(chars.size());
        return true;
    }
#else
    if (held == 0) {
        // From a whole byte on, eight characters make six bytes, written as one big-endian word
        // whose last two bytes are zero (the bits past the end are zero already).
        for (; rest.size() >= 8; rest.remove_prefix(8)) {
            uint64_t v = 0;
            for (int c = 0; c < 8; ++c) v = v << 6 | kSixBit[static_cast<unsigned char>(rest[static_cast<size_t>(c)])];
            PutSixBytes(bits_ + at, v);
            at += 6;
        }
        // Four characters make three bytes.
        for (; rest.size() >= 4; rest.remove_prefix(4)) {
            const uint32_t v = uint32_t(kSixBit[static_cast<unsigned char>(rest[0])]) << 18 |
                               uint32_t(kSixBit[static_cast<unsigned char>(rest[1])]) << 12 |
                               uint32_t(kSixBit[static_cast<unsigned char>(rest[2])]) << 6 |
                               kSixBit[static_cast<unsigned char>(rest[3])];
            bits_[at++] = static_cast<uint8_t>(v >> 16);
            bits_[at++] = static_cast<uint8_t>(v >> 8);
            bits_[at++] = static_cast<uint8_t>(v);
        }
    }
#endif
    uint64_t acc = held ? bits_[at] >> (8 - held) : 0;
    for (const char c : rest) {
        acc = (acc << 6) | kSixBit[static_cast<unsigned char>(c)];
        held += 6;
        if (held >= 8) {
            held -= 8;
            bits_[at++] = static_cast<uint8_t>(acc >> held);
        }
    }
    if (held > 0) bits_[at] = static_cast<uint8_t>(acc << (8 - held));
    count_ += static_cast<int>(chars.size());
    return true;
}

void AisPayload::ReadPayloadText(int bitOffset, int count, char* field, size_t width) const {
    if (width == 0) return;
    std::memset(field, 0, width);
    if (count <= 0) return;
    // A character from bit kMaxChars * 6 on reads as 0, as ReadPayloadBits reads it: it ends the
    // text.
    constexpr int kRoom = kMaxChars * 6;
    int n = std::min<int>(count, static_cast<int>(width) - 1);
    n = bitOffset < 0 || bitOffset >= kRoom ? 0 : std::min(n, (kRoom - bitOffset + 5) / 6);
    // Eight characters from one load: their 48 bits lie within the eight bytes from the first
    // one's byte on, which bits_ holds for every offset within the room.
    static_assert(kRoom / 8 + 8 <= kBitBytes);
    int last = -1;
    bool ended = false;
    for (int i = 0; i < n && !ended; i += 8) {
        const int bit = bitOffset + i * 6;
        uint64_t word = 0;
        std::memcpy(&word, bits_ + bit / 8, sizeof word);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        word <<= bit % 8;
        for (int c = i; c < std::min(n, i + 8); ++c, word <<= 6) {
            auto v = static_cast<uint32_t>(word >> 58);
            // '@' (six-bit 0) ends the text: what follows it is padding, whatever it holds.
            if (v == 0) {
                ended = true;
                break;
            }
            if (v < 32) v += 64;
            field[c] = static_cast<char>(v);
            if (field[c] != ' ') last = c;
        }
    }
    std::memset(field + last + 1, 0, width - static_cast<size_t>(last + 1));
}

std::string AisPayload::ReadPayloadText(int bitOffset, int count) const {
    char buffer[kMaxChars + 1];
    ReadPayloadText(bitOffset, std::min(count, kMaxChars), buffer, sizeof buffer);
    return buffer;
}

}  // namespace korvan::sentences
