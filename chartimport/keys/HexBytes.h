#pragma once
// Hexadecimal text of the S-63 key and signature files and the bytes it stands for.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::chartimport {

using ByteString = std::vector<uint8_t>;

// Replaces `bytes` by the bytes of `text`. The length of `text` as given must be even; blanks and
// "." are then removed and each two characters give one byte (the second only when it is a
// hexadecimal digit). 0; kInvalidArgument for a text of odd length; kExceptionOccurred for a pair
// that does not begin with a hexadecimal digit (the bytes before it are kept).
int32_t HexToBytes(std::string_view text, ByteString& bytes);

// Replaces `text` by two upper-case hexadecimal digits per byte; `grouped` puts a blank after
// every second byte (also after the last one of an even count). An empty byte string leaves
// `text` as it was. Always 0.
int32_t BytesToHex(const ByteString& bytes, std::string& text, bool grouped);

}  // namespace korvan::chartimport
