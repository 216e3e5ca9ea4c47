#pragma once
// Builds an AIS message payload bit by bit and armours it into the six-bit characters of
// IEC 61162-1: fields are written most significant bit first, text in the six-bit ASCII of
// ITU-R M.1371 (upper case, '@' padding), and the bit string is padded with fill bits to a
// whole number of characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::sensorsim {

class SixBitWriter {
public:
    // An unsigned field of `width` bits (1..32); higher bits of `value` are dropped.
    void Put(uint32_t value, int width);
    // A two's complement field of `width` bits.
    void PutSigned(int32_t value, int width);
    // `chars` six-bit characters: the text in upper case, cut or padded with '@'; characters
    // outside the six-bit set go as blanks.
    void PutText(std::string_view text, int chars);

    int BitCount() const { return static_cast<int>(bits_.size()); }

    // The armoured payload; `fillBits` receives the number of padding bits (0..5) at its end.
    std::string Armoured(int& fillBits) const;

private:
    std::vector<bool> bits_;
};

}  // namespace korvan::sensorsim
