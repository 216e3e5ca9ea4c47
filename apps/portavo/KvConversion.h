#pragma once
// The text lines of a KV voyage data recorder turned into proprietary "$PZRVA" sentences.
//
// A KV line ("A" first, then the A part of records opened by "#" with up to 8 fields each,
// then the D part of records opened by "@" with 16 fields each, ended by "*" or the line's
// end) gives up to 8 A sentences numbered 3, 4, 5, 6, 9, 10, 11, 12 and up to 6 D sentences
// numbered 1, 2, 7, 8, 13, 14:
//   $PZRVA,<n>,A,<8 fields>\r\n      $PZRVA,<n>,D,<16 fields>\r\n
// without checksum. A D record goes out only when an "@" closes it.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::portavo {

// The sentences of one KV line (as assembled: from its "A" up to the carriage return), in the
// order they are sent.
std::vector<std::string> ConvertKvLine(std::string_view line);

}  // namespace korvan::portavo
