#include "sentences/ais/AisPayload.h"

#include <algorithm>
#include <array>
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
    count_ = 0;
    return Append(chars);
}

bool AisPayload::Append(std::string_view chars) {
    if (chars.size() > static_cast<size_t>(kMaxChars - count_)) return false;
    // A missing payload field is an empty view whose data may be null: nothing to copy.
    if (chars.empty()) return true;
    std::memcpy(chars_ + count_, chars.data(), chars.size());
    for (const char c : chars) values_[count_++] = kSixBit[static_cast<unsigned char>(c)];
    return true;
}

uint32_t AisPayload::ReadPayloadBits(int bitOffset, int width) const {
    if (width <= 0 || width > 32 || bitOffset < 0) return 0;
    uint64_t acc = 0;
    int index = bitOffset / 6;
    const int skip = bitOffset % 6;
    int have = 0;
    // Gather whole characters until the field's bits are in the accumulator.
    while (have < skip + width) {
        const uint8_t v = index < count_ ? values_[index] : 0;
        acc = (acc << 6) | v;
        have += 6;
        ++index;
    }
    acc >>= (have - skip - width);
    return static_cast<uint32_t>(acc & ((width == 32) ? 0xFFFFFFFFull : ((1ull << width) - 1)));
}

int32_t AisPayload::ReadSignedBits(int bitOffset, int width) const {
    const uint32_t raw = ReadPayloadBits(bitOffset, width);
    if (width >= 32) return static_cast<int32_t>(raw);
    const uint32_t sign = 1u << (width - 1);
    return static_cast<int32_t>((raw ^ sign)) - static_cast<int32_t>(sign);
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
