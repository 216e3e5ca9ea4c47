/*
 * Collects fields as single bits in one growing vector and turns them into characters only on
 * request. Fields follow one another without gaps, so the order of the Put calls is the message
 * layout. Armouring leaves the bits as they are and can be repeated.
 */
#include "tools/sensorsim/SixBitWriter.h"

#include <cctype>

namespace korvan::sensorsim {

void SixBitWriter::Put(uint32_t value, int width)
{
    for (int bit = width - 1; bit >= 0; --bit) bits_.push_back(((value >> bit) & 1u) != 0);
}

void SixBitWriter::PutSigned(int32_t value, int width)
{
    // The cast wraps modulo 2^32, so the low bits are already two's complement: -1 in 8 bits is
    // 11111111.
    Put(static_cast<uint32_t>(value), width);
}

void SixBitWriter::PutText(std::string_view text, int chars)
{
    for (int i = 0; i < chars; ++i) {
        const int c = i < static_cast<int>(text.size()) ? std::toupper(static_cast<unsigned char>(text[size_t(i)])) : '@';
        uint32_t value = 32;  // blank
        // 'A' (65) becomes 1 and '@' becomes 0, while digits and punctuation keep their codes.
        if (c >= 64 && c <= 95) value = static_cast<uint32_t>(c - 64);
        else if (c >= 32 && c <= 63) value = static_cast<uint32_t>(c);
        Put(value, 6);
    }
}

std::string SixBitWriter::Armoured(int& fillBits) const
{
    // The outer % 6 turns 6 into 0: 168 bits need no fill, 424 need 2.
    fillBits = (6 - BitCount() % 6) % 6;
    std::string out;
    out.reserve(bits_.size() / 6 + 1);
    for (size_t i = 0; i < bits_.size(); i += 6) {
        uint32_t value = 0;
        for (size_t b = i; b < i + 6; ++b) value = (value << 1) | (b < bits_.size() && bits_[b] ? 1u : 0u);
        // The codes skip 88 to 95: 39 gives 'W' (87), 40 gives '`' (96).
        out.push_back(static_cast<char>(value < 40 ? value + 48 : value + 56));
    }
    return out;
}

}  // namespace korvan::sensorsim
