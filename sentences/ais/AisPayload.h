#pragma once
// One AIS message payload in the six-bit armouring of IEC 61162-1: bit 0 is the most
// significant bit of the first character's six-bit value; a field of n bits (at most 32) is
// read most significant bit first. Bits beyond the end of the payload read as 0, so a caller
// checks the payload's length against its message type before it trusts a field.
// Holds its characters in place, and their bits packed eight to a byte, so that a field is read
// with one load; allocates nothing.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvan::sentences {

// The six-bit value of an armoured character: '0'..'W' give 0..39, '`'..'w' give 40..63,
// every other character (the terminating zero included) gives 0.
uint8_t SixBitValue(char c);

class AisPayload {
public:
    static constexpr int kMaxChars = 200;

    AisPayload() = default;
    explicit AisPayload(std::string_view chars) { Assign(chars); }

    // Replaces the payload; false (and the payload emptied) beyond kMaxChars.
    bool Assign(std::string_view chars);
    // Appends a part; false (and the payload unchanged) when it would exceed kMaxChars.
    bool Append(std::string_view chars);
    void Clear();

    int CharCount() const { return count_; }
    int BitCount() const { return count_ * 6; }
    std::string_view Chars() const { return {chars_, static_cast<size_t>(count_)}; }

    // The message type: the six-bit value of the first character.
    int MessageType() const { return bits_[0] >> 2; }

    // The unsigned field of `width` bits (1..32) at `bitOffset`.
    uint32_t ReadPayloadBits(int bitOffset, int width) const {
        // Bits from the end on are 0 in bits_, so only the room is checked: a bound that folds
        // away for the constant offsets of the message tables.
        if (width <= 0 || width > 32 || static_cast<unsigned>(bitOffset) >= unsigned{kMaxChars * 6}) return 0;
        // Eight bytes from the field's first byte hold it whole: at most 7 + 32 bits are needed.
        uint64_t word = 0;
        std::memcpy(&word, bits_ + bitOffset / 8, sizeof word);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        return static_cast<uint32_t>((word << (bitOffset % 8)) >> (64 - width));
    }
    // The same field as a two's complement number of its width.
    int32_t ReadSignedBits(int bitOffset, int width) const {
        const uint32_t raw = ReadPayloadBits(bitOffset, width);
        if (width >= 32) return static_cast<int32_t>(raw);
        const uint32_t sign = 1u << (width - 1);
        return static_cast<int32_t>((raw ^ sign)) - static_cast<int32_t>(sign);
    }
    // `count` six-bit characters from `bitOffset` as text: values below 32 get 64 added
    // ('@'..'_'), 32..63 stay (' '..'?'); the text ends at its first '@' (the padding of
    // six-bit text) and trailing blanks are cut. A count of 0 or less gives the empty text.
    std::string ReadPayloadText(int bitOffset, int count) const;
    // The same into a fixed-width field (cut to width - 1, zero-filled); allocates nothing.
    void ReadPayloadText(int bitOffset, int count, char* field, size_t width) const;

private:
    // The bits of the characters, most significant first; every bit from count_ * 6 on is
    // 0, and sixteen bytes beyond the last character's let a field be loaded whole and a block
    // of characters be written whole. The characters have room for a block read past them.
    static constexpr int kBitBytes = kMaxChars * 6 / 8 + 16;
    char chars_[kMaxChars + 16] = {};
    uint8_t bits_[kBitBytes] = {};
    int count_ = 0;
};

}  // namespace korvan::sentences
