/*
 * Folds a sentence into one checksum byte and appends it as text; the copying variant reuses the
 * appending one.
 */
#include "sentences/NmeaChecksum.h"

namespace korvan::sentences {

std::uint8_t NmeaChecksumOf(std::string_view body) {
    std::uint8_t sum = 0;
    // An empty or one-character body skips the loop and gives 0.
    for (std::size_t i = 1; i < body.size(); ++i) sum ^= static_cast<std::uint8_t>(body[i]);
    return sum;
}

int AppendNmeaChecksum(std::string& sentence) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Taken before '*' is appended, which must not enter the sum.
    const std::uint8_t sum = NmeaChecksumOf(sentence);
    sentence += '*';
    sentence += kHex[sum >> 4];
    sentence += kHex[sum & 0x0F];
    sentence += "\r\n";
    return static_cast<int>(sentence.size());
}

std::string WithNmeaChecksum(std::string_view sentence) {
    std::string out(sentence);
    AppendNmeaChecksum(out);
    return out;
}

}  // namespace korvan::sentences
