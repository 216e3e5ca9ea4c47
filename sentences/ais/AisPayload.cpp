#include "sentences/ais/AisPayload.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

}  // namespace

uint8_t SixBitValue(char c) { return kSixBit[static_cast<unsigned char>(c)]; }

bool AisPayload::Assign(std::string_view chars) {
    Clear();
    return Append(chars);
}

void AisPayload::Clear() {
    std::memset(bits_, 0, static_cast<size_t>((count_ * 6 + 7) / 8));
    count_ = 0;
}

bool AisPayload::Append(std::string_view chars) {
    if (chars.size() > static_cast<size_t>(kMaxChars - count_)) return false;
    // A missing payload field is an empty view whose data may be null: nothing to copy.
    if (chars.empty()) return true;
    std::memcpy(chars_ + count_, chars.data(), chars.size());
    // Six bits at a time into the packed bits, which are 0 from the current end on: the bits
    // gather in an accumulator, from the part of the last byte already taken, and go out a
    // byte at a time.
    const int bit = count_ * 6;
    int at = bit / 8, held = bit % 8;
    std::string_view rest = chars;
    if (held == 0) {
        // From a whole byte on, eight characters make six bytes, written as one big-endian word
        // whose last two bytes are zero (the bits past the end are zero already).
        for (; rest.size() >= 8; rest.remove_prefix(8)) {
            uint64_t v = 0;
            for (int c = 0; c < 8; ++c) v = v << 6 | kSixBit[static_cast<unsigned char>(rest[static_cast<size_t>(c)])];
            v <<= 16;
            if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
            std::memcpy(bits_ + at, &v, sizeof v);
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
    const int n = std::min<int>(count, static_cast<int>(width) - 1);
    // '@' (six-bit 0) ends the text: what follows it is padding, whatever it holds.
    int last = -1;
    for (int i = 0; i < n; ++i) {
        uint32_t v = ReadPayloadBits(bitOffset + i * 6, 6);
        if (v == 0) break;
        if (v < 32) v += 64;
        field[i] = static_cast<char>(v);
        if (field[i] != ' ') last = i;
    }
    std::memset(field + last + 1, 0, width - static_cast<size_t>(last + 1));
}

std::string AisPayload::ReadPayloadText(int bitOffset, int count) const {
    char buffer[kMaxChars + 1];
    ReadPayloadText(bitOffset, std::min(count, kMaxChars), buffer, sizeof buffer);
    return buffer;
}

}  // namespace korvan::sentences
